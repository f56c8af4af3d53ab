/*
 * Runs the pause menu: each button plays a click and then calls its handler. The three switches
 * change a setting held elsewhere and redraw their mark from it, so the popup keeps no copy of its
 * own. Close, home and restart hand control back to the level through UiLinks and then hide the
 * popup.
 */
#include "ui/popups/SettingPopupCtl.h"

#include "foundation/audio/SoundManager.h"
#include "foundation/save/PlayerPrefsUtil.h"
#include "ui/hud/UiLinks.h"

namespace Drevak {

void SettingPopupCtl::describe(eng::Fields& f) {
    BasePopup::describe(f);
    f("buttonClose", buttonClose);
    f("buttonMusic", buttonMusic);
    f("buttonSoundFx", buttonSoundFx);
    f("buttonVibration", buttonVibration);
    f("buttonHome", buttonHome);
    f("buttonRestart", buttonRestart);
    f("checkMusic", checkMusic);
    f("checkSoundFx", checkSoundFx);
    f("checkVibration", checkVibration);
}

void SettingPopupCtl::onCreate() {
    BasePopup::onCreate();
}

void SettingPopupCtl::onStart() {
    // One helper serves the six buttons by taking the handler as a member pointer; a button that
    // is not set is skipped.
    auto wire = [this](eng::Ref<eng::UiButton>& b, void (SettingPopupCtl::*fn)()) {
        if (b)
            b->addListener([this, fn] {
                UiLinks::click();
                (this->*fn)();
            });
    };
    wire(buttonClose, &SettingPopupCtl::OnClose);
    wire(buttonMusic, &SettingPopupCtl::OnMusic);
    wire(buttonSoundFx, &SettingPopupCtl::OnSoundFx);
    wire(buttonVibration, &SettingPopupCtl::OnVibration);
    wire(buttonHome, &SettingPopupCtl::OnHome);
    wire(buttonRestart, &SettingPopupCtl::OnRestart);
    SoundManager* s = SoundManager::Instance();
    // With no SoundManager the test stops at `!s`, so both sound marks show as on.
    CheckStatus(checkMusic.get(), !s || s->IsEnableMusic());
    CheckStatus(checkSoundFx.get(), !s || s->IsEnableEffect());
    CheckStatus(checkVibration.get(), orvex::sdk::PlayerPrefsUtil::VibrateSetting() > 0);
}

void SettingPopupCtl::OnClose() {
    UiLinks::call(UiLinks::get().ResumeGame);
    Hide();
}

void SettingPopupCtl::OnMusic() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->musicOn_Off();
        // The mark is read back after the toggle, so it shows what the manager now holds.
        CheckStatus(checkMusic.get(), s->IsEnableMusic());
    }
}

void SettingPopupCtl::OnSoundFx() {
    if (SoundManager* s = SoundManager::Instance()) {
        s->effectOn_Off();
        CheckStatus(checkSoundFx.get(), s->IsEnableEffect());
    }
}

void SettingPopupCtl::OnVibration() {
    // Zero or below counts as off and becomes 1; a positive value becomes 0.
    orvex::sdk::PlayerPrefsUtil::setVibrateSetting(orvex::sdk::PlayerPrefsUtil::VibrateSetting() <= 0 ? 1
                                                                                                      : 0);
    CheckStatus(checkVibration.get(), orvex::sdk::PlayerPrefsUtil::VibrateSetting() > 0);
}

void SettingPopupCtl::OnHome() {
    // The link may be unset; the popup hides either way.
    if (UiLinks::get().BackMenu) UiLinks::get().BackMenu(true);
    Hide();
}

void SettingPopupCtl::OnRestart() {
    UiLinks::call(UiLinks::get().Restart);
    Hide();
}

void SettingPopupCtl::CheckStatus(eng::SceneObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

}  // namespace Drevak
