/*
 * Runs the hero upgrade popup and the rating popup. Opening the upgrade popup rolls the next gains
 * and shows them; the coin button and the advert button both end in UpgradePlayer, which applies
 * the gains on display and then has LoadStats roll the following ones. The rating popup keeps the
 * chosen number of stars until Rate is pressed and starts from none at each opening.
 */
#include "ui/progression/UpgradePopupCtrl.h"

#include "ads/mediation/AdState.h"
#include "engine/Engine.h"
#include "engine/scene/World.h"
#include "engine/storage/PrefStore.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/PlayerPrefsUtil.h"
#include "sdk/device/GameHelper.h"
#include "ui/hud/UiLinks.h"
#include "ui/popups/RewardOffer.h"
#include "ui/progression/ProgressionUi.h"
#include "ui/progression/UiPictures.h"

namespace Drevak {

using namespace progression;

// ---- UpgradePopupCtrl ------------------------------------------------------------------

void UpgradePopupCtrl::describe(eng::Fields& f) {
    f("levelText", levelText);
    f("maxHpText", maxHpText);
    f("maxHpAddText", maxHpAddText);
    f("atkText", atkText);
    f("atkAddText", atkAddText);
    f("upgradePriceText", upgradePriceText);
    f("upgradeCoin", upgradeCoin);
    f("upgradeAd", upgradeAd);
    f("ButtonClose", ButtonClose);
    f("upgradeFx", upgradeFx);
}

void UpgradePopupCtrl::onCreate() {
    // Both handlers call UiLinks::click() themselves, hence the silent wiring.
    wireSilent(upgradeCoin, [this] { OnCoin(); });
    wireSilent(upgradeAd, [this] { OnAds(); });
    wire(ButtonClose, [this] { object().setActive(false); });
}

void UpgradePopupCtrl::onEnable() {
    // Forgets an advert asked for during an earlier opening, so each opening starts from state 0.
    stateShowAds = 0;
    LoadStats(false);
    popIn(object());
}

void UpgradePopupCtrl::LoadStats(bool animated, int fromHp, int fromDamage) {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    if (levelText) levelText->text = std::to_string(dm->playerLevel());
    // One roll serves both gains, and the casts cut off fractions: r = 0.33 with bases 50 and 10
    // gives 16 health and 3 attack. The results are stored because UpgradePlayer must apply the
    // very numbers shown.
    const float r = world().random().range(0.25f, 0.35f);
    curUpgradeHp = int(r * float(dm->baseHp));
    curUpgradeDamage = int(r * float(dm->baseDamage));
    const int hp = dm->playerMaxHp(), atk = dm->playerDamage();
    // Stops a count still running from the previous upgrade, which would otherwise keep writing
    // over the new text.
    hpCount_.kill();
    atkCount_.kill();
    if (!animated) {
        if (maxHpText) maxHpText->text = "HP: " + std::to_string(hp);
        if (atkText) atkText->text = "ATK: " + std::to_string(atk);
    } else {
        // The callbacks hold the labels rather than the popup, and check them at each step in case
        // a label has gone.
        eng::Ref<eng::UiText> hpLabel = maxHpText, atkLabel = atkText;
        hpCount_ = eng::tween::intValue(this, fromHp, hp, kCountUpSeconds, [hpLabel](int v) {
            if (hpLabel) hpLabel->text = "HP: " + std::to_string(v);
        });
        atkCount_ = eng::tween::intValue(this, fromDamage, atk, kCountUpSeconds, [atkLabel](int v) {
            if (atkLabel) atkLabel->text = "ATK: " + std::to_string(v);
        });
    }
    const int price = dm->playerUpgradePrice();
    if (upgradePriceText) upgradePriceText->text = std::to_string(price);
    if (maxHpAddText) maxHpAddText->text = std::to_string(curUpgradeHp);
    if (atkAddText) atkAddText->text = std::to_string(curUpgradeDamage);
    // Coins equal to the price are enough: at a price of 100, 100 coins show the coin button and
    // 99 the advert button.
    const bool short_ = dm->coin() < price;
    show(upgradeCoin, !short_);
    show(upgradeAd, short_);
}

void UpgradePopupCtrl::UpgradePlayer() {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    if (upgradeFx) upgradeFx->Play();
    // The old values must be read before the upgrade, as the labels count up from them. LoadStats
    // must come after it, since it overwrites the gains being applied.
    const int oldHp = dm->playerMaxHp(), oldAtk = dm->playerDamage();
    dm->UpgradePlayer(curUpgradeHp, curUpgradeDamage);
    LoadStats(true, oldHp, oldAtk);
    play(&SoundManager::effUpgrade);
}

void UpgradePopupCtrl::OnCoin() {
    UiLinks::click();
    DataManager* dm = DataManager::Instance();
    // Checks the balance again at the press, whatever button state the last LoadStats left.
    if (!dm || dm->coin() < dm->playerUpgradePrice()) return;
    // Paid before UpgradePlayer, so that the LoadStats inside it chooses the next button from the
    // reduced balance. The price is also read before the upgrade, so the player pays the one that
    // was checked.
    dm->AddCoin(-dm->playerUpgradePrice(), 0, "upgrade player");
    UpgradePlayer();
    prefs().setInt("canWatchAd", 1);
}

void UpgradePopupCtrl::OnAds() {
    UiLinks::click();
    // The advert answers later, when the popup may be gone; the callback checks the reference
    // before using it.
    eng::Ref<UpgradePopupCtrl> self(this);
    RewardOffer::ask(stateShowAds, "update_main", [self](orvex::sdk::AD_State st) {
        if (self) self->OnAdState(st);
    });
}

void UpgradePopupCtrl::OnAdState(int state) {
    // The step updates stateShowAds on each report, and the upgrade follows on Granted alone;
    // other outcomes change no stats.
    if (RewardOffer::step(stateShowAds, state) == RewardOutcome::Granted) UpgradePlayer();
}

// ---- RatePopupCtl ----------------------------------------------------------------------

void RatePopupCtl::describe(eng::Fields& f) {
    f("stars", stars);
    f("star1", star1);
    f("star2", star2);
    f("star3", star3);
    f("star4", star4);
    f("star5", star5);
    f("Rate", Rate);
    f("Close", Close);
}

void RatePopupCtl::onCreate() {
    eng::Ref<eng::UiButton>* buttons[] = {&star1, &star2, &star3, &star4, &star5};
    for (int i = 0; i < 5; ++i)
        wire(*buttons[i], [this, i] { onclickStar(i + 1); });
    wire(Rate, [this] { onClickRate(); });
    wire(Close, [this] { onClose(); });
}

void RatePopupCtl::onEnable() {
    countStar = 0;
    for (auto& s : stars)
        show(s, false);
    popIn(object());
}

// Lights the first `count` stars and hides the rest, skipping empty entries. Going from 2 to 4
// pops in just the third and fourth; going from 5 to 3 hides the last two without animation.
void RatePopupCtl::onclickStar(int count) {
    countStar = count;
    for (size_t i = 0; i < stars.size(); ++i) {
        const bool on = int(i) < count;
        if (!stars[i]) continue;
        const bool was = stars[i]->activeSelf();
        stars[i]->setActive(on);
        if (on && !was) {
            // A star pops in as it is chosen.
            stars[i]->setLocalScale(glm::vec3(0.4f));
            eng::tween::scale(stars[i].get(), 1.0f, 0.25f).ease(eng::Ease::OutBack);
        }
    }
}

// Four or five stars ask the helper for the platform's review; three or fewer, none included,
// merely close. The preference is set in both cases, whereas onClose leaves it alone.
void RatePopupCtl::onClickRate() {
    if (countStar > 3)
        if (auto* helper = orvex::sdk::GameHelper::Instance()) helper->rate();
    orvex::sdk::PlayerPrefsUtil::set_is_show_rate(1);
    object().setActive(false);
}

void RatePopupCtl::onClose() {
    object().setActive(false);
}

}  // namespace Drevak
