/*
 * Drives the popups that end a level: the win result with its stars and rescued-skin offer, the
 * loss, and the timed chance to revive. The win and lose buttons go through `behindInterstitial`,
 * which logs, asks for an interstitial and then runs a `UiLinks` slot. The skin offer and the
 * revive use rewarded adverts instead: `RewardOffer::ask` requests one, its states come back
 * through `OnAdState`, and `RewardOffer::step` turns them into an outcome. Both offers set
 * `stateShowAds` back to 0 when they open.
 */
#include "ui/popups/LevelEndPopups.h"

#include <string>

#include "ads/mediation/AdState.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/Tween.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "gameplay/flow/Constant.h"
#include "ui/hud/UiLinks.h"
#include "ui/popups/RewardOffer.h"
#include "ui/progression/ProgressionUi.h"

namespace Drevak {

using orvex::sdk::AD_State;

using progression::popIn;
using progression::wire;

namespace {
/// A level-end button: its event with the level reached appended, then, behind the
/// interstitial at `placement`, the popup hides and the action runs (in that order with
/// `hideFirst`, else the action first).
void behindInterstitial(eng::SceneObject& popup, const std::string& event, std::string_view placement,
                        bool hideFirst, std::function<void()> action) {
    const int L = orvex::sdk::GameRes::Level();
    UiLinks::log(event + std::to_string(L));
    // The gate may run the callback only after an advert closes, when the popup could be gone. The
    // action then still runs; only the hiding is skipped.
    eng::Ref<eng::SceneObject> self(&popup);
    UiLinks::gate(L - 1, placement, [self, hideFirst, action] {
        if (hideFirst && self) self->setActive(false);
        action();
        if (!hideFirst && self) self->setActive(false);
    });
}
}  // namespace

// ---- StarUI ----------------------------------------------------------------------------

void StarUI::describe(eng::Fields& f) {
    f("imgStar", imgStar);
}

void StarUI::ActiveStar() {
    if (!imgStar) return;
    eng::SceneObject* o = &imgStar->object();
    // Scaled to zero before it is activated, so the star does not flash at full size. It then goes
    // to 1.2, 0.8 and 1.0 in 0.3 + 0.2 + 0.1 = 0.6 s, each step starting when the one before
    // completes.
    o->setLocalScale(glm::vec3(0));
    o->setActive(true);
    eng::Ref<eng::SceneObject> ref(o);
    eng::tween::scale(o, 1.2f, 0.3f).ease(eng::Ease::Linear).onComplete([ref] {
        if (!ref) return;
        eng::tween::scale(ref.get(), 0.8f, 0.2f).ease(eng::Ease::Linear).onComplete([ref] {
            if (ref) eng::tween::scale(ref.get(), 1.0f, 0.1f).ease(eng::Ease::Linear);
        });
    });
}

void StarUI::DeactiveStar() {
    if (imgStar) imgStar->object().setActive(false);
}

// ---- WinPopupCrl -----------------------------------------------------------------------

void WinPopupCrl::describe(eng::Fields& f) {
    f("ButtonHome", ButtonHome);
    f("ButtonRestart", ButtonRestart);
    f("ButtonNextLevel", ButtonNextLevel);
    f("txtCoinEarn", txtCoinEarn);
    f("nextLvTxt", nextLvTxt);
    f("RescuePopup_", RescuePopup_);
    f("starUIs", starUIs);
    f("gameOther", gameOther);
}

void WinPopupCrl::onCreate() {
    wire(ButtonHome, [this] { OnHome(); });
    wire(ButtonRestart, [this] { OnRestart(); });
    wire(ButtonNextLevel, [this] { OnNext(); });
}

void WinPopupCrl::onEnable() {
    for (auto& tile : gameOther)
        if (tile) {
            tile->setActive(false);
            if (UiLinks::get().showPromoGame) UiLinks::get().showPromoGame(*tile);
        }
    const int cur = UiLinks::currLevel();
    // With 12 as the level reached, replaying level 5 gives "LEVEL 6". Winning level 12 gives
    // "LEVEL 12" while the stored level is still 12, and "LEVEL 13" once it has moved on.
    if (nextLvTxt)
        nextLvTxt->text = "LEVEL " + std::to_string(orvex::sdk::GameRes::Level() == cur ? cur : cur + 1);
    const bool boss = UiLinks::get().isLevelBoss && UiLinks::get().isLevelBoss();
    const int stars = UiLinks::get().star ? UiLinks::get().star() : 0;
    for (size_t i = 0; i < starUIs.size(); ++i) {
        if (!starUIs[i]) continue;
        // A boss level lights every star whatever the count. Otherwise 2 stars light places 0 and
        // 1, and the rest are hidden, as they may still be lit from an earlier win.
        if (boss || int(i) < stars)
            starUIs[i]->ActiveStar();
        else
            starUIs[i]->DeactiveStar();
    }
    popIn(object());
}

void WinPopupCrl::Show(int coinEarn) {
    if (txtCoinEarn) txtCoinEarn->text = "+" + std::to_string(coinEarn);
    object().setActive(true);
    if (auto* dm = DataManager::Instance()) dm->setCurrentTrySkin("");
    CheckShowRescuePopup();
}

void WinPopupCrl::CheckShowRescuePopup() {
    const std::string skin =
        UiLinks::get().winDoorSkinName ? UiLinks::get().winDoorSkinName() : std::string();
    auto* dm = DataManager::Instance();
    // No captive skin to give (every skin owned leaves the door's name empty): no offer.
    if (skin.empty() || !dm || dm->IsUnlockSkin(skin) || !RescuePopup_) {
        // Hides an offer that an earlier win may have left active.
        if (RescuePopup_) RescuePopup_->object().setActive(false);
        return;
    }
    // `ShowPopup` reads `skinName` for the preview and the label, so it is set first. The object
    // is activated before `ShowPopup` starts its routine on it.
    RescuePopup_->skinName = skin;
    RescuePopup_->object().setActive(true);
    RescuePopup_->ShowPopup();
}

void WinPopupCrl::OnHome() {
    behindInterstitial(object(), "click_home_in_win_popup_level", "click_home_in_win_popup", false, [] {
        if (UiLinks::get().BackMenu) UiLinks::get().BackMenu(false);
    });
}

void WinPopupCrl::OnRestart() {
    behindInterstitial(object(), "click_restart_in_win_popup_level", "click_restart_in_win_popup", false,
                       [] { UiLinks::call(UiLinks::get().Restart); });
}

void WinPopupCrl::OnNext() {
    behindInterstitial(object(), "click_next_level_in_win_popup_level", "click_next_level_in_win_popup",
                       false, [] {
                           if (UiLinks::get().NextLevel) UiLinks::get().NextLevel(UiLinks::currLevel());
                       });
}

// ---- RescuePopup -----------------------------------------------------------------------

void RescuePopup::describe(eng::Fields& f) {
    f("timeWait", timeWait);
    f("ButtonAds", ButtonAds);
    f("ButtonNoThanks", ButtonNoThanks);
    f("txtSkin", txtSkin);
    f("skeletonAnimation", skeletonAnimation);
    f("skeletonAnimationWin", skeletonAnimationWin);
    f("covered", covered);
    f("skinName", skinName);
}

void RescuePopup::onEnable() {
    if (covered) covered->setActive(false);
}

// `covered` is the reverse of the offer: off while it is open, and on again however it closes, by
// reward or by refusal.
void RescuePopup::onDisable() {
    if (covered) covered->setActive(true);
}

void RescuePopup::onCreate() {
    wire(ButtonAds, [this] { OnAds(); });
    wire(ButtonNoThanks, [this] { OnNoThanks(); });
}

void RescuePopup::ShowPopup() {
    if (covered) covered->setActive(false);
    start(showNoThanks());
    progression::dress(skeletonAnimation, skinName);
    if (txtSkin) txtSkin->text = skinName;
    stateShowAds = 0;
    popIn(object());
}

eng::Routine RescuePopup::showNoThanks() {
    if (ButtonNoThanks) ButtonNoThanks->object().setActive(false);
    co_await eng::seconds(timeWait);
    if (ButtonNoThanks) ButtonNoThanks->object().setActive(true);
}

void RescuePopup::OnAds() {
    eng::Ref<RescuePopup> self(this);
    RewardOffer::ask(stateShowAds, "get_skin_free", [self](AD_State st) {
        if (self) self->OnAdState(st);
    });
}

void RescuePopup::OnAdState(int state) {
    // Outcomes other than a granted reward leave the offer open with nothing given. Once granted,
    // the skin is unlocked before it is made the current one.
    if (RewardOffer::step(stateShowAds, state) != RewardOutcome::Granted) return;
    if (auto* dm = DataManager::Instance()) {
        dm->UnlockSkin(skinName);
        dm->setCurrentSkin(skinName);
    }
    progression::dress(skeletonAnimationWin, skinName);
    if (UiLinks::get().wearSkin) UiLinks::get().wearSkin(skinName);
    object().setActive(false);
}

void RescuePopup::OnNoThanks() {
    object().setActive(false);
}

// ---- LosePopupCtl ----------------------------------------------------------------------

void LosePopupCtl::describe(eng::Fields& f) {
    f("ButtonHome", ButtonHome);
    f("ButtonRevine", ButtonRevine);
}

void LosePopupCtl::onCreate() {
    wire(ButtonHome, [this] { OnHome(); });
    // Despite its name, this button restarts the level; reviving belongs to `RevivePopupCtl`.
    wire(ButtonRevine, [this] { OnRestart(); });
}

void LosePopupCtl::Show() {
    object().setActive(true);
    if (auto* dm = DataManager::Instance()) dm->setCurrentTrySkin("");
    // The win popup pops in from its `onEnable`; this one has none, so it does so here.
    popIn(object());
}

void LosePopupCtl::OnHome() {
    // Here the popup hides before the slot runs, the opposite of the win popup's buttons.
    behindInterstitial(object(), "click_home_in_lose_popup_level", "click_home_in_lose_popup", true, [] {
        if (UiLinks::get().BackMenu) UiLinks::get().BackMenu(false);
    });
}

void LosePopupCtl::OnRestart() {
    behindInterstitial(object(), "click_restart_in_lose_popup_level", "click_restart_in_lose_popup", true,
                       [] { UiLinks::call(UiLinks::get().Restart); });
}

// ---- RevivePopupCtl --------------------------------------------------------------------

void RevivePopupCtl::describe(eng::Fields& f) {
    f("ButtonRevive", ButtonRevive);
    f("NoThanks", NoThanks);
    f("ImgCircle", ImgCircle);
    f("txtTimer", txtTimer);
}

void RevivePopupCtl::onCreate() {
    wire(ButtonRevive, [this] { OnRevive(); });
    wire(NoThanks, [this] { Timeout(); });
}

void RevivePopupCtl::onEnable() {
    // The state is reset before the routines start. With `ended_` still true from an earlier
    // showing, `Timeout` would return at once and the popup would stay open.
    ended_ = false;
    stateShowAds = 0;
    currentTime = Constant::timeCountdownRevive;
    if (ImgCircle) ImgCircle->fillAmount = 1;
    if (txtTimer) txtTimer->text = std::to_string(int(currentTime));
    start(countdown());
    start(showNoThanks());
    popIn(object());
}

eng::Routine RevivePopupCtl::countdown() {
    for (;;) {
        co_await eng::nextFrame();
        // Tested before the subtraction, so the frame that uses up the time still draws its last
        // value, and the end follows one frame later.
        if (currentTime <= 0) {
            // Hiding the popup ends this routine, so the time-out runs outside it.
            invoke("Timeout", 0, [this] { Timeout(); });
            co_return;
        }
        // Time runs down only while `stateShowAds` is 0 or below; a positive state holds the clock
        // without ending the routine.
        if (stateShowAds <= 0) {
            currentTime -= time().delta;
            if (ImgCircle) ImgCircle->fillAmount = currentTime / Constant::timeCountdownRevive;
            // The cast cuts off the fraction: 4.9 s left reads "4", and the last second reads "0".
            if (txtTimer) txtTimer->text = std::to_string(int(currentTime));
        }
    }
}

eng::Routine RevivePopupCtl::showNoThanks() {
    if (NoThanks) NoThanks->object().setActive(false);
    co_await eng::seconds(3);
    if (NoThanks) NoThanks->object().setActive(true);
}

// Reached from the clock, from the refusal button and from an advert that ended without a reward.
// `ended_` is set before the popup hides and the slot runs, so the first call wins and later ones
// do nothing.
void RevivePopupCtl::Timeout() {
    // A reward failure is followed by a close: the loss is reported once.
    if (ended_) return;
    ended_ = true;
    object().setActive(false);
    UiLinks::call(UiLinks::get().TimeoutRevive);
}

void RevivePopupCtl::OnRevive() {
    eng::Ref<RevivePopupCtl> self(this);
    RewardOffer::ask(stateShowAds, "second_change", [self](AD_State st) {
        if (self) self->OnAdState(st);
    });
}

void RevivePopupCtl::OnAdState(int state) {
    switch (RewardOffer::step(stateShowAds, state)) {
        case RewardOutcome::Granted:
            // A reward that arrives after the time-out is dropped, since the loss has already been
            // reported. Setting `ended_` here in turn makes a later `Timeout` do nothing, so a
            // revived player is not also reported as lost.
            if (ended_) return;
            ended_ = true;
            UiLinks::log("show_gift_revive");
            UiLinks::call(UiLinks::get().OnRevival);
            object().setActive(false);
            break;
        case RewardOutcome::Ended:
            Timeout();
            break;
        case RewardOutcome::Pending:
            break;
    }
}

}  // namespace Drevak
