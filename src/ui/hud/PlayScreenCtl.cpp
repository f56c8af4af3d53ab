#include "ui/hud/PlayScreenCtl.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/ui/UiTweens.h"
#include "foundation/save/GameRes.h"
#include "gameplay/flow/Constant.h"
#include "ui/hud/UiLinks.h"
#include "ui/popups/SettingPopupCtl.h"

namespace Drevak {

namespace {
void show(eng::UiImage* img, bool on) {
    if (img) img->object().setActive(on);
}
void show(eng::SceneObject* obj, bool on) {
    if (obj) obj->setActive(on);
}
}  // namespace

// ---- StarBar ---------------------------------------------------------------------------

void StarBar::describe(eng::Fields& f) {
    f("ImgStarActive", ImgStarActive);
}

void StarBar::Initialize() {
    if (UiLinks::get().setStar) UiLinks::get().setStar(0);
    for (auto& s : ImgStarActive)
        show(s.get(), false);
}

void StarBar::UpdateUI(int star) {
    const int n = std::min<int>(star, int(ImgStarActive.size()));
    for (int i = 0; i < n; ++i)
        show(ImgStarActive[size_t(i)].get(), true);
}

// ---- KeyBar ----------------------------------------------------------------------------

void KeyBar::describe(eng::Fields& f) {
    f("ImgKeyActive", ImgKeyActive);
    f("ImgKeyDeactive", ImgKeyDeactive);
    f("ease", ease);
}

void KeyBar::Initialize(int keyCount) {
    const int n = std::min({keyCount, int(ImgKeyActive.size()), int(ImgKeyDeactive.size())});
    for (int i = 0; i < n; ++i) {
        show(ImgKeyActive[size_t(i)].get(), false);
        show(ImgKeyDeactive[size_t(i)].get(), true);
    }
}

void KeyBar::KeyMove(int keyColor) {
    const int slot = keyColor - 1;
    if (keyColor < 1 || keyColor > 3 || slot >= int(ImgKeyActive.size())) return;
    show(ImgKeyActive[size_t(slot)].get(), true);
}

// ---- HealBar ---------------------------------------------------------------------------

void HealBar::describe(eng::Fields& f) {
    f("imgHeal", imgHeal);
    f("imgHealEffect", imgHealEffect);
    f("timeDelay", timeDelay);
    f("timeDuration", timeDuration);
    f("typeEaseHeal", typeEaseHeal);
    f("typeEaseHealEffect", typeEaseHealEffect);
    f("fillAmountPerHeal", fillAmountPerHeal);
    f("testDamageTake", testDamageTake);
}

void HealBar::ResetHealBar() {
    fillAmountPerHeal = std::numeric_limits<float>::infinity();
    tweenerHeal.kill();
    tweenerHealEffect.kill();
    if (imgHeal) imgHeal->fillAmount = 1;
    if (imgHealEffect) imgHealEffect->fillAmount = 1;
}

void HealBar::TakeDamge(float heal) {
    const float to = fillAmountPerHeal * heal;
    if (imgHeal)
        tweenerHeal = eng::tween::fill(imgHeal.get(), to, timeDuration).ease(eng::Ease(typeEaseHeal));
    if (imgHealEffect)
        tweenerHealEffect = eng::tween::fill(imgHealEffect.get(), to, timeDuration)
                                .ease(eng::Ease(typeEaseHealEffect))
                                .delay(timeDelay);
}

void HealBar::OnHealing(float heal) {
    const float to = fillAmountPerHeal * heal;
    if (imgHeal)
        tweenerHeal = eng::tween::fill(imgHeal.get(), to, timeDuration).ease(eng::Ease(typeEaseHeal));
    if (imgHealEffect)
        tweenerHealEffect = eng::tween::fill(imgHealEffect.get(), to, timeDuration * 0.5f)
                                .ease(eng::Ease(typeEaseHealEffect));
}

// ---- FillBar ---------------------------------------------------------------------------

void FillBar::describe(eng::Fields& f) {
    f("fillbar", fillbar);
    f("shrinkBar", shrinkBar);
    f("shrinkTime", shrinkTime);
}

void FillBar::InitializeBar(bool isAnimated) {
    shrinkTimer = 0;
    if (isAnimated) {
        object().setActive(true);
        if (fillbar) {
            fillbar->fillAmount = 0;
            eng::tween::fill(fillbar.get(), 1, 1);
        }
        if (shrinkBar) {
            shrinkBar->fillAmount = 0;
            eng::tween::fill(shrinkBar.get(), 1, 1);
        }
    } else {
        if (fillbar) fillbar->fillAmount = 1;
        if (shrinkBar) shrinkBar->fillAmount = 1;
    }
}

void FillBar::UpdateFillBar(float normalizeAmount) {
    if (fillbar) fillbar->fillAmount = normalizeAmount;
    shrinkTimer = shrinkTime;
}

void FillBar::Deactive() {
    object().setActive(false);
}

void FillBar::onFrame() {
    if (!shrinkBar || !fillbar) return;
    if (shrinkTimer > 0) {
        shrinkTimer -= time().delta;
        return;
    }
    shrinkBar->fillAmount += 0.1f * (fillbar->fillAmount - shrinkBar->fillAmount);
}

// ---- SpriteBar -------------------------------------------------------------------------

void SpriteBar::describe(eng::Fields& f) {
    f("fillbar", fillbar);
    f("shrinkBar", shrinkBar);
    f("shrinkTime", shrinkTime);
}

void SpriteBar::UpdateBar(float normalizeAmount) {
    const float x = std::max(normalizeAmount, 0.0f);
    object().setActive(true);
    if (fillbar) {
        glm::vec3 s = fillbar->localScale();
        s.x = x;
        fillbar->setLocalScale(s);
    }
    shrinkTimer = shrinkTime;
    deactiveTimer = 3;
}

void SpriteBar::Deactive() {
    object().setActive(false);
}

void SpriteBar::onFrame() {
    if (deactiveTimer > 0) {
        deactiveTimer -= time().delta;
        if (deactiveTimer <= 0) {
            Deactive();
            return;
        }
    }
    if (!shrinkBar || !fillbar) return;
    if (shrinkTimer > 0) {
        shrinkTimer -= time().delta;
        return;
    }
    glm::vec3 s = shrinkBar->localScale();
    s.x += 0.1f * (fillbar->localScale().x - s.x);
    shrinkBar->setLocalScale(s);
}

// ---- PlayScreenCtl ---------------------------------------------------------------------

void PlayScreenCtl::describe(eng::Fields& f) {
    BaseScreen::describe(f);
    f("ButtonSetting", ButtonSetting);
    f("healBar", healBar);
    f("jumpButton", jumpButton);
    f("comboButton", comboButton);
    f("skillButton", skillButton);
    f("dashButton", dashButton);
    f("staticThumb", staticThumb);
    f("thumbStick", thumbStick);
    f("txtHeart", txtHeart);
    f("txtEnemyCount", txtEnemyCount);
    f("zoomButton", zoomButton);
    f("listUIVisible", listUIVisible);
    f("starBar", starBar);
    f("keyBar", keyBar);
    f("bossHealthBar", bossHealthBar);
    f("ButtonTestNextLevel", ButtonTestNextLevel);
    f("ButtonTestBackLevel", ButtonTestBackLevel);
    f("ButtonTestAddHeart", ButtonTestAddHeart);
    f("touchControls", touchControls);
    f("keyHint", keyHint);
}

void PlayScreenCtl::onCreate() {
    BaseScreen::onCreate();
    if (ButtonTestNextLevel)
        ButtonTestNextLevel->addListener([] { UiLinks::call(UiLinks::get().TestNextLevel); });
    if (ButtonTestBackLevel)
        ButtonTestBackLevel->addListener([] { UiLinks::call(UiLinks::get().TestBackLevel); });
    if (ButtonTestAddHeart) ButtonTestAddHeart->addListener([this] { TestAddHeart(); });
}

void PlayScreenCtl::onEnable() {
    BaseScreen::onEnable();
    if (bossHealthBar) bossHealthBar->InitializeBar(true);
    applyInputMode();
}

void PlayScreenCtl::onStart() {
    BaseScreen::onStart();
    if (ButtonSetting) ButtonSetting->addListener([this] { ClickButtonSetting(); });
    InitEventButton();
}

void PlayScreenCtl::applyInputMode() {
    // A keyboard plays through keys, so the pads would be dead controls: the hint of the
    // keys takes their place.
    const bool touch = UiLinks::get().touchMode && UiLinks::get().touchMode();
    show(touchControls.get(), touch);
    show(keyHint.get(), !touch);
}

void PlayScreenCtl::InitEventButton() {
    if (UiLinks::get().bindInput) UiLinks::get().bindInput(*this);
}

void PlayScreenCtl::TestAddHeart() {
    orvex::sdk::GameRes::AddHeart(3, "", true, 0);
    if (txtHeart) txtHeart->text = std::to_string(orvex::sdk::GameRes::Heart());
}

void PlayScreenCtl::ResetUI() {
    const bool boss = UiLinks::get().isLevelBoss && UiLinks::get().isLevelBoss();
    if (boss) {
        show(zoomButton.get(), false);
        if (starBar) starBar->object().setActive(false);
        if (keyBar) {
            keyBar->object().setActive(true);
            keyBar->Initialize(UiLinks::get().mapKeyCount ? UiLinks::get().mapKeyCount() : 0);
        }
    } else {
        if (bossHealthBar) bossHealthBar->Deactive();
        show(zoomButton.get(), true);
        if (starBar) starBar->object().setActive(true);
        if (keyBar) keyBar->object().setActive(false);
    }
    if (healBar) healBar->ResetHealBar();
    show(skillButton.get(), false);
    setItemVisible(true);
}

void PlayScreenCtl::ResetStarBar(LevelData*) {
    if (starBar) starBar->Initialize();
}

void PlayScreenCtl::UpdateStarBar(int star) {
    if (starBar) starBar->UpdateUI(star);
}

void PlayScreenCtl::SetHeart(int value) {
    if (txtHeart) txtHeart->text = std::to_string(value + 1);
}

void PlayScreenCtl::SetEnemyCount(int enemyCount, int enemyKill) {
    if (txtEnemyCount) txtEnemyCount->text = std::to_string(enemyKill) + "/" + std::to_string(enemyCount);
}

void PlayScreenCtl::KeyMoving(int keyColor, glm::vec3) {
    if (keyBar) keyBar->KeyMove(keyColor);
}

void PlayScreenCtl::setItemVisible(bool visible) {
    for (auto& o : listUIVisible)
        show(o.get(), visible);
}

void PlayScreenCtl::Healing(float heal) {
    if (healBar) healBar->OnHealing(heal);
}

void PlayScreenCtl::ClickButtonSetting() {
    if (UiLinks::state() == GS_GAMEOVER) return;
    UiLinks::click();
    UiLinks::call(UiLinks::get().PauseGame);
    UiLinks::call(UiLinks::get().clearInputs);
    if (auto* p = SettingPopupCtl::Instance()) p->Show();
}

}  // namespace Drevak
