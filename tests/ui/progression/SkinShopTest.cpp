// The skin shop, the mystery cards and the upgrade popup, through their real buttons.
#include "ProgressionHarness.h"
#include "engine/animation/Skeleton.h"
#include "foundation/save/GameRes.h"
#include "gameplay/flow/GameplayLinks.h"
#include "ui/progression/GiftCardPopupCtl.h"
#include "ui/progression/SkinPopupCtl.h"
#include "ui/progression/UiPictures.h"
#include "ui/progression/UpgradePopupCtrl.h"

namespace progression_test {
namespace {

// Taps through the skin shop, mystery cards, upgrade and rating popups in a running game, then
// compares what the popup shows with what is stored and, for skins, with what the hero wears.
// Advert routes share one pattern: set g.advert, tap the button, let g.watch finish it, and expect
// progress for Advert::Rewards but not for the other scripted endings. relaunch then shows that a
// change was saved. This helper returns an empty name when there is no hero or skeleton, so a
// comparison with a skin name fails instead of crashing.
std::string heroSkin() {
    auto* hero = GameplayLinks::get().hero ? GameplayLinks::get().hero->hero() : nullptr;
    auto* sk = hero ? hero->getInChildren<eng::Skeleton>(true) : nullptr;
    return sk ? sk->skinName() : "";
}

class SkinShopTest : public ::testing::Test {
protected:
    ProgressionGame g;
    // Looked up at each call, so no reference to the popup has to be kept across a relaunch.
    SkinPopupCtl& shop() { return g.popup<SkinPopupCtl>(); }
    // Searches the tiles of the three tabs by skin name. A miss is recorded as a failure and the
    // first tile is returned so that the test can go on, which needs a shop with at least one
    // tile.
    Pack& tile(std::string_view skin) {
        for (auto& p : shop().allPackInShop)
            if (p->thisPackSkinName == skin) return *p;
        ADD_FAILURE() << "no tile for " << skin;
        return *shop().allPackInShop.front();
    }
    // A failed ASSERT leaves only this helper, as gtest returns from the current function; the
    // calling test carries on.
    void openShop() {
        g.open(&MainScreenCtl::ButtonSkin);
        ASSERT_TRUE(g.shown(&shop()));
    }
    void pick(std::string_view skin) {
        g.tap(tile(skin).ButtonPack);
        g.h.advance(0.2);
    }
    /// Which of the five unlock buttons shows: "coin", "ads", "level", "special" or "".
    std::string button() {
        SkinPopupCtl& s = shop();
        // The first match wins, so if two of these buttons showed together only the earlier one
        // would be reported.
        if (g.shown(s.coinButton)) return "coin";
        if (g.shown(s.adsButton)) return "ads";
        if (g.shown(s.levelLockButton)) return "level";
        if (g.shown(s.specialButton)) return "special";
        return "";
    }
};

TEST_F(SkinShopTest, TheCataloguesHoldEveryRouteWithAPictureEach) {
    DataManager& d = g.data();
    ASSERT_TRUE(d.skinDataCoin && d.SkinDataDaily && d.SkinDataCard);
    EXPECT_EQ(d.skinDataCoin->listSkin.front().skinName, "Base");
    EXPECT_GE(d.skinDataCoin->listSkin.size(), 21u);
    EXPECT_EQ(d.SkinDataDaily->listSkin.size(), 4u);
    EXPECT_EQ(d.SkinDataCard->listSkin.size(), 3u);
    // These count the coin catalogue alone. The comparison in the loop adds 1 for a coin skin and
    // 0 for a daily or card skin, so a coin skin with levelUnlock 5 raises behindLevel while a
    // card skin changes neither count.
    int forCoins = 0, behindLevel = 0;
    for (auto* cat : {d.skinDataCoin.get(), d.SkinDataDaily.get(), d.SkinDataCard.get()})
        for (const Skin& s : cat->listSkin) {
            EXPECT_TRUE(s.avatar.get()) << s.skinName << " has no icon";
            (s.levelUnlock > 0 ? behindLevel : forCoins) += cat == d.skinDataCoin.get();
        }
    EXPECT_GT(forCoins, 5);
    EXPECT_GT(behindLevel, 3);
    openShop();
    EXPECT_EQ(
        shop().allPackInShop.size(),
        d.skinDataCoin->listSkin.size() + d.SkinDataDaily->listSkin.size() + d.SkinDataCard->listSkin.size())
        << "one tile per skin of the three tabs, the base skin too";
}

TEST_F(SkinShopTest, OpeningPreviewsTheWornSkinAndBuyingAtExactlyThePriceWearsItForGood) {
    // One below the 3000 that Explorer costs, so the first tap on the coin button must leave both
    // the skin and the coins untouched.
    g.setCoins(2999);
    openShop();
    ASSERT_TRUE(shop().curPack);
    EXPECT_EQ(button(), "") << "the base skin is worn: nothing to unlock";
    pick("Explorer");
    EXPECT_EQ(button(), "coin");
    EXPECT_EQ(shop().coinText->text, "3000");
    g.tap(shop().coinButton);
    EXPECT_FALSE(g.data().IsUnlockSkin("Explorer")) << "one coin short";
    EXPECT_EQ(g.coins(), 2999);

    g.setCoins(3000);
    g.tap(shop().coinButton);
    g.h.advance(0.5);
    EXPECT_TRUE(g.data().IsUnlockSkin("Explorer"));
    EXPECT_EQ(g.data().currentSkin(), "Explorer");
    EXPECT_EQ(g.coins(), 0);
    EXPECT_EQ(button(), "");
    EXPECT_EQ(heroSkin(), "Explorer");
    EXPECT_EQ(shop().buyFx->plays(), 1);

    // An owned tile is worn at once; the shop opens on the worn skin again.
    pick("Base");
    EXPECT_EQ(g.data().currentSkin(), "Base");
    pick("Explorer");
    g.tap(shop().ButtonClose);
    g.relaunch();
    EXPECT_TRUE(g.data().IsUnlockSkin("Explorer"));
    EXPECT_EQ(g.data().currentSkin(), "Explorer");
    EXPECT_EQ(heroSkin(), "Explorer") << "the hero wears it after a relaunch";
    openShop();
    g.h.advance(0.2);
    EXPECT_EQ(shop().curPack->thisPackSkinName, "Explorer");
}

TEST_F(SkinShopTest, ALevelGatedSkinShowsItsLevelUntilReachedThenGoesForAnAdvert) {
    // One level below the Fox's gate. The gate is inclusive: level 4 shows the lock and level 5
    // already offers the advert.
    orvex::sdk::GameRes::setLevel(4);
    openShop();
    pick("Fox");
    EXPECT_EQ(button(), "level");
    EXPECT_EQ(shop().levelLockText->text, "Unlock at level: 5");
    EXPECT_TRUE(tile("Fox").levelLockText->activeSelf());
    EXPECT_EQ(tile("Fox").levelText->text, "level 5");
    g.tap(shop().ButtonClose);

    // The level changes while the shop is closed, so the new opening has to pick it up for both
    // the button and the tile's lock text.
    orvex::sdk::GameRes::setLevel(5);
    openShop();
    pick("Fox");
    EXPECT_EQ(button(), "ads");
    EXPECT_FALSE(tile("Fox").levelLockText->activeSelf());
    // Every way an advert can end; only an earned reward unlocks.
    for (Advert a : {Advert::Missing, Advert::Fails, Advert::ClosedEarly}) {
        // Set before the tap, since the tap is what asks for the advert.
        g.advert = a;
        g.tap(shop().adsButton);
        g.watch();
        EXPECT_FALSE(g.data().IsUnlockSkin("Fox")) << int(a);
        EXPECT_TRUE(g.soundOn()) << "the sound comes back after " << int(a);
        EXPECT_EQ(button(), "ads");
    }
    g.advert = Advert::Rewards;
    g.tap(shop().adsButton);
    g.watch();
    EXPECT_TRUE(g.data().IsUnlockSkin("Fox"));
    EXPECT_EQ(g.data().currentSkin(), "Fox");
    EXPECT_TRUE(g.soundOn());
    EXPECT_EQ(g.placements.back(), "get_skin_free_inshop");

    // The try path, which no button shows: an earned reward lends the skin for a level.
    EXPECT_TRUE(!shop().ButtonTry || !shop().ButtonTry->object().activeSelf());
    pick("Explorer");
    g.advert = Advert::ClosedEarly;
    shop().OnClickBtnTry();
    g.watch();
    EXPECT_EQ(g.data().currentTrySkin(), "");
    g.advert = Advert::Rewards;
    shop().OnClickBtnTry();
    g.watch();
    EXPECT_EQ(g.data().currentTrySkin(), "Explorer");
    EXPECT_EQ(g.placements.back(), "update_main");
    // Clears the lent skin, so that the hero's skin after the relaunch reflects the owned Fox and
    // not the borrowed Explorer.
    g.data().setCurrentTrySkin("");
    g.tap(shop().ButtonClose);
    g.relaunch();
    EXPECT_TRUE(g.data().IsUnlockSkin("Fox"));
    EXPECT_EQ(heroSkin(), "Fox");
}

TEST_F(SkinShopTest, TheRealAdvertUnlocksAGatedSkinWhenItsCountdownEnds) {
    orvex::sdk::GameRes::setLevel(8);
    // Uses the game's own advert in place of a scripted ending, so time has to pass before the
    // reward: half a second in, the skin must still be locked.
    g.advert = Advert::Real;
    ASSERT_TRUE(g.realAdvertReady());
    openShop();
    pick("Knight");
    ASSERT_EQ(button(), "ads");
    g.tap(shop().adsButton);
    g.h.advance(0.5);
    EXPECT_FALSE(g.soundOn()) << "muted while the advert plays";
    EXPECT_FALSE(g.data().IsUnlockSkin("Knight"));
    g.watchReal();
    EXPECT_TRUE(g.data().IsUnlockSkin("Knight"));
    EXPECT_EQ(g.data().currentSkin(), "Knight");
    EXPECT_TRUE(g.soundOn());
}

TEST_F(SkinShopTest, DailyAndCardSkinsPointToTheirOwnRoute) {
    openShop();
    // Tab 1 holds the daily skins and tab 2 the card skins. Both use the same special button and
    // differ in the text that names the route.
    g.tap(shop().tabButton[1]);
    pick("Crown");
    EXPECT_EQ(button(), "special");
    EXPECT_EQ(shop().specialText->text, "Unlock In DailyGift");
    g.tap(shop().tabButton[2]);
    pick("Robot");
    EXPECT_EQ(shop().specialText->text, "Unlock In Mystery Card");
}

TEST_F(SkinShopTest, AnUnknownWornSkinShowsTheBaseSkinAndTheFirstTile) {
    // The unknown name goes through a relaunch, so both the hero's start and the shop's opening
    // meet it as saved data.
    g.data().setCurrentSkin("NoSuchSkin");
    g.relaunch();
    EXPECT_EQ(heroSkin(), "Base");
    openShop();
    g.h.advance(0.2);
    EXPECT_EQ(shop().curPack->thisPackSkinName, "Base") << "the first tile";
}

// ---- mystery cards --------------------------------------------------------------------

class CardsTest : public ::testing::Test {
protected:
    ProgressionGame g;
    GiftCardPopupCtl& cards() { return g.popup<GiftCardPopupCtl>(); }
    // The index is not checked, so i must be that of an existing card.
    CardSkin& card(int i) { return *cards().cardSkins[size_t(i)]; }
    void openCards() {
        g.open(&MainScreenCtl::ButtonGiftCard);
        ASSERT_TRUE(g.shown(&cards()));
    }
};

// Follows one card through its whole life: turned, counted up to ten, owned, then worn. The
// relaunches in between check that the turn and the worn skin are saved, and each stage needs the
// one before it.
TEST_F(CardsTest, ACardTurnsOnceCountsOnlyEarnedRewardsAndOwnsItsSkinAtTen) {
    openCards();
    EXPECT_FALSE(g.shown(card(0).ButtonGetSkin)) << "face down";
    g.tap(card(0).ButtonCard);
    // Gives the turn time to finish before the face and its button are checked.
    g.h.advance(0.7);
    EXPECT_TRUE(card(0).isFlipped());
    EXPECT_TRUE(g.shown(card(0).ButtonGetSkin));
    EXPECT_EQ(card(0).txtProcess->text, "0/10");
    g.tap(cards().ButtonBack);
    g.relaunch();
    openCards();
    EXPECT_TRUE(g.shown(card(0).ButtonGetSkin)) << "still face up after a relaunch";
    g.tap(card(0).ButtonCard);  // a second turn does nothing
    g.h.advance(0.7);
    EXPECT_EQ(g.h.engine().prefs().getInt("isFlip0"), 1);

    // Copied into a string because it is still compared after the second relaunch.
    const std::string skin = card(0).skinName;
    ASSERT_FALSE(skin.empty());
    for (Advert a : {Advert::Missing, Advert::Fails, Advert::ClosedEarly}) {
        g.advert = a;
        g.tap(card(0).ButtonGetSkin);
        g.watch();
        EXPECT_EQ(card(0).progress(), 0) << int(a);
        EXPECT_TRUE(g.soundOn()) << int(a);
    }
    g.advert = Advert::Rewards;
    // Each earned reward adds exactly one. The tenth also unlocks the skin, plays the firework
    // once and swaps the get button for the unlocked one.
    for (int i = 1; i <= 10; ++i) {
        g.tap(card(0).ButtonGetSkin);
        g.watch();
        EXPECT_EQ(card(0).progress(), i);
    }
    EXPECT_EQ(g.placements.back(), "x2_daily_reward");
    EXPECT_TRUE(g.data().IsUnlockSkin(skin));
    EXPECT_NE(g.data().currentSkin(), skin) << "owned, not yet worn";
    EXPECT_EQ(cards().FXFirework->plays(), 1);
    EXPECT_TRUE(g.shown(card(0).ButtonUnlocked));
    EXPECT_FALSE(g.shown(card(0).ButtonGetSkin));
    // Called directly because ButtonGetSkin is hidden by now; the count must hold at ten even
    // without the button guarding it.
    card(0).GetSkin();
    EXPECT_EQ(card(0).progress(), 10) << "no count past ten";

    g.tap(card(0).ButtonUnlocked);
    EXPECT_EQ(g.data().currentSkin(), skin);
    EXPECT_EQ(heroSkin(), skin);
    EXPECT_TRUE(g.shown(card(0).ButtonSelected));
    g.tap(cards().ButtonBack);
    g.relaunch();
    EXPECT_EQ(heroSkin(), skin) << "worn after a relaunch";
    openCards();
    g.h.advance(0.2);
    EXPECT_TRUE(g.shown(card(0).ButtonSelected));
}

TEST_F(CardsTest, SelectingOneCompletedCardPutsTheOtherBackToOwned) {
    // Written before the popup opens, so both cards come up turned and complete without twenty
    // adverts being watched.
    for (int i : {0, 1}) {
        g.h.engine().prefs().setInt("isFlip" + std::to_string(i), 1);
        g.h.engine().prefs().setInt("processSkin" + std::to_string(i), 10);
    }
    openCards();
    g.tap(card(0).ButtonUnlocked);
    g.tap(card(1).ButtonUnlocked);
    EXPECT_TRUE(g.shown(card(1).ButtonSelected));
    // At most one card may show as selected, and the one that loses the selection must stay owned.
    EXPECT_FALSE(g.shown(card(0).ButtonSelected));
    EXPECT_TRUE(g.shown(card(0).ButtonUnlocked));
    EXPECT_EQ(g.data().currentSkin(), card(1).skinName);
}

// ---- upgrade and rate -----------------------------------------------------------------

class UpgradeTest : public ::testing::Test {
protected:
    ProgressionGame g;
    UpgradePopupCtrl& up() { return g.popup<UpgradePopupCtrl>(); }
};

TEST_F(UpgradeTest, CoinsAtExactlyThePriceUpgradeAndOneShortOffersTheAdvert) {
    // One coin below the first price of 300, which is enough to swap the coin button for the
    // advert.
    g.setCoins(299);
    g.open(&MainScreenCtl::ButtonUpgrade);
    EXPECT_FALSE(g.shown(up().upgradeCoin));
    EXPECT_TRUE(g.shown(up().upgradeAd));
    g.tap(up().ButtonClose);

    g.setCoins(300);
    g.open(&MainScreenCtl::ButtonUpgrade);
    ASSERT_TRUE(g.shown(up().upgradeCoin));
    EXPECT_EQ(up().upgradePriceText->text, "300");
    EXPECT_EQ(up().maxHpText->text, "HP: 50");
    // Read before the tap, because the stored stats are checked against the gains on offer now.
    // Gains of 14 and 3 would give 64 health and 13 damage.
    const int hp = up().curUpgradeHp, atk = up().curUpgradeDamage;
    EXPECT_TRUE(hp >= 12 && hp <= 17) << hp;
    EXPECT_TRUE(atk >= 2 && atk <= 3) << atk;
    g.tap(up().upgradeCoin);
    g.h.advance(0.1);
    EXPECT_EQ(g.coins(), 0);
    EXPECT_EQ(g.data().playerLevel(), 2);
    EXPECT_EQ(g.data().playerMaxHp(), 50 + hp);
    EXPECT_EQ(g.data().playerDamage(), 10 + atk);
    // The price grows with the level: 300 at level 1, 900 at level 2 and 1500 at level 3.
    EXPECT_EQ(g.data().playerUpgradePrice(), 900);
    // This compares text, not numbers. It works because both values have two digits here: the
    // count starts at 50 and ends between 62 and 67.
    EXPECT_LT(up().maxHpText->text, "HP: " + std::to_string(50 + hp)) << "counting up from the old value";
    g.h.advance(0.5);
    EXPECT_EQ(up().maxHpText->text, "HP: " + std::to_string(50 + hp));
    EXPECT_EQ(up().levelText->text, "2");
    EXPECT_TRUE(g.shown(up().upgradeAd)) << "no coins left";

    // The advert: only an earned reward upgrades, and it takes no coins.
    for (Advert a : {Advert::Missing, Advert::Fails, Advert::ClosedEarly}) {
        g.advert = a;
        g.tap(up().upgradeAd);
        g.watch();
        EXPECT_EQ(g.data().playerLevel(), 2) << int(a);
        EXPECT_TRUE(g.soundOn()) << int(a);
    }
    g.advert = Advert::Rewards;
    g.tap(up().upgradeAd);
    g.watch();
    EXPECT_EQ(g.data().playerLevel(), 3);
    EXPECT_EQ(g.data().playerUpgradePrice(), 1500);
    EXPECT_EQ(g.placements.back(), "update_main");
    g.relaunch();
    EXPECT_EQ(g.data().playerLevel(), 3);
}

TEST_F(UpgradeTest, RatingStoresThePromptSeenWhateverTheStars) {
    // Covers no star, some stars and all five; the popup must close and store the flag in each
    // case.
    for (int stars : {0, 3, 5}) {
        // Reset in each round, so the 1 read at the end comes from this round's tap on Rate.
        g.h.engine().prefs().setInt("is_show_rate", 0);
        g.open(&MainScreenCtl::ButtonRate);
        auto& rate = g.popup<RatePopupCtl>();
        // The count starts from zero at each opening, even after an earlier round chose three
        // stars.
        EXPECT_EQ(rate.countStar, 0);
        eng::Ref<eng::UiButton>* buttons[] = {&rate.star1, &rate.star2, &rate.star3, &rate.star4,
                                              &rate.star5};
        // Stars count from 1 and the array from 0, so 3 taps buttons[2]; with 0 no star is tapped.
        if (stars) g.tap(*buttons[stars - 1]);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rate.stars[size_t(i)]->activeSelf(), i < stars);
        g.tap(rate.Rate);
        EXPECT_FALSE(g.shown(&rate));
        EXPECT_EQ(g.h.engine().prefs().getInt("is_show_rate"), 1) << stars;
    }
}

}  // namespace
}  // namespace progression_test
