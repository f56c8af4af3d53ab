// Three weeks of daily rewards and lucky-wheel spins on a settable clock, through the
// popups' real buttons, with relaunches between the days.
#include "ProgressionHarness.h"
#include "foundation/save/GameRes.h"
#include "ui/progression/DailyRewardPopupCtl.h"
#include "ui/progression/LuckWheelPopup.h"
#include "ui/progression/ProgressionUi.h"

namespace progression_test {
namespace {

class DailyWheelTest : public ::testing::Test {
protected:
    ProgressionGame g;
    int64_t day0 = ProgressionGame::kStart;

    eng::PrefStore& prefs() { return g.h.engine().prefs(); }
    // The popups are looked up again on every call, so no reference to an object from before a
    // relaunch is kept here.
    DailyRewardPopupCtl& daily() { return g.popup<DailyRewardPopupCtl>(); }
    X2RewardPopup& claim() { return g.popup<X2RewardPopup>(); }
    LuckWheelPopup& wheel() { return g.popup<LuckWheelPopup>(); }
    // The index starts at 0: cell(0) is the one labelled "Day 1" and cell(6) holds the skin of the
    // seventh day.
    Daily& cell(int i) { return *daily().days[size_t(i)]; }

    /// Quits, moves the clock to `hours` after day 0 and starts again.
    void launchAt(double hours) {
        // Hours count from day 0, not from the last launch, and may be fractions. The clock moves
        // before the relaunch, so the new session starts at the new time.
        g.h.clock().set(day0 + int64_t(hours * 3'600'000));
        g.relaunch();
    }
    void openDaily() {
        g.open(&MainScreenCtl::ButtonDailyReward);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(g.shown(&daily()));
    }
    void closeDaily() {
        // Claiming already hides the daily popup, and tap() fails on a button that is not on
        // screen, hence the check.
        if (g.shown(&daily())) g.tap(daily().ButtonClose);
    }
    /// Claims today's cell once, with the no-thanks button; returns the coins it paid.
    int claimToday(int day) {
        // Needs the daily popup open and leaves both popups closed, so a caller that wants to look
        // at the cells again has to call openDaily() first. A day that pays hearts returns 0.
        const int before = g.coins();
        g.tap(cell(day).ButtonClaim);
        EXPECT_TRUE(g.shown(&claim())) << "day " << day;
        EXPECT_FALSE(g.shown(&daily()));
        if (!claim().reward.skinName.empty()) {
            g.tap(claim().ButtonGetSkin);
        } else {
            g.h.advance(2.1);  // the no-thanks button shows after 2 s
            g.tap(claim().ButtonNoThank);
        }
        EXPECT_FALSE(g.shown(&claim()));
        return g.coins() - before;
    }
    /// Spins the wheel for free; returns what the slice under the pointer paid.
    void freeSpin() {
        // Starts from the main menu, so other popups have to be closed first, and ends back there.
        g.open(&MainScreenCtl::ButtonLuckyWheel);
        ASSERT_TRUE(g.shown(wheel().ButtonSpin)) << "a free spin is ready";
        const int coins = g.coins(), spins = prefs().getInt("spinCount");
        const std::string reference = prefs().getString("DataTimeReward");
        g.tap(wheel().ButtonSpin);
        EXPECT_TRUE(wheel().spin->isSpinning);
        // This tap comes while the wheel is still turning and must have no effect; the 4.5 s after
        // it outlast the turn.
        g.tap(wheel().ButtonBack);
        EXPECT_TRUE(g.shown(&wheel())) << "no way out while the wheel turns";
        g.h.advance(4.5);
        EXPECT_FALSE(wheel().spin->isSpinning);
        EXPECT_EQ(prefs().getInt("spinCount"), spins + 1);
        expectPaid(coins);
        EXPECT_EQ(prefs().getString("DataTimeReward"), reference) << "the wheel leaves the daily cycle alone";
        // A skin prize opens another popup. It is claimed before Back is tapped, since taps go by
        // screen position.
        if (g.shown(wheel().newSkinPopup)) g.tap(wheel().newSkinPopup->ButtonClaim);
        g.tap(wheel().ButtonBack);
    }
    /// The slice under the pointer paid its prize.
    void expectPaid(int coinsBefore) {
        // Works out the prize from the angle at which the wheel stopped, so the payment is checked
        // against what the player sees. Call it before the new skin popup is claimed: the check
        // expects that popup on screen, and claiming makes the slice offer another skin.
        Spin& s = *wheel().spin;
        GiftBox& box = *s.box[size_t(Spin::sliceAt(s.RotateAnchor->localEuler().z))];
        if (box.type == TypeGift::Skin) {
            EXPECT_TRUE(g.data().IsUnlockSkin(box.skin.skinName));
            EXPECT_EQ(g.data().currentSkin(), box.skin.skinName);
            EXPECT_TRUE(g.shown(wheel().newSkinPopup));
        } else {
            EXPECT_EQ(g.coins(), coinsBefore + box.amount);
        }
    }
};

TEST_F(DailyWheelTest, ThreeWeeksOfDailyRewardsWithAMissedDayAndFreeSpins) {
    // Week 1, day 0: the first opening starts the cycle; only "Day 1" can be claimed.
    openDaily();
    EXPECT_EQ(DailyRewardPopupCtl::CurrentDay(), 0);
    EXPECT_EQ(cell(0).txtDay->text, "Day 1");
    EXPECT_EQ(cell(6).txtReward->text, "Special Skin +500");
    EXPECT_EQ(cell(6).skinName, "Crown") << "the first daily skin";
    // The button of a later day is on screen and can be tapped, but it must not open the claim
    // popup.
    g.tap(cell(1).ButtonClaim);
    EXPECT_FALSE(g.shown(&claim())) << "not its day";
    EXPECT_EQ(claimToday(0), 100);
    openDaily();
    EXPECT_TRUE(cell(0).IconClaim->activeSelf());
    g.tap(cell(0).ButtonClaim);
    EXPECT_FALSE(g.shown(&claim())) << "a day pays once";
    closeDaily();
    freeSpin();

    // Day 1, after a relaunch: doubled by an advert.
    launchAt(25);
    openDaily();
    g.tap(cell(1).ButtonClaim);
    const int before = g.coins();
    g.advert = Advert::Rewards;
    g.tap(claim().ButtonGetX2);
    g.watch();
    // The advert pays twice the day's 150 coins.
    EXPECT_EQ(g.coins(), before + 300);
    EXPECT_FALSE(g.shown(&claim()));
    EXPECT_TRUE(g.soundOn());
    EXPECT_EQ(g.placements.back(), "x2_daily_reward");
    freeSpin();  // a day after the first one
    // Hour 47 is still day 1 and only 22 hours after the spin at hour 25, so the wheel offers the
    // advert button instead.
    launchAt(47);
    g.open(&MainScreenCtl::ButtonLuckyWheel);
    EXPECT_FALSE(g.shown(wheel().ButtonSpin)) << "a day has not passed since the last spin";
    EXPECT_TRUE(g.shown(wheel().ButtonAds));
    g.tap(wheel().ButtonBack);

    // Day 2 is missed. Day 3: day 2's cell is gone; adverts that end without a reward
    // leave the claim open.
    launchAt(3 * 24 + 2);
    openDaily();
    EXPECT_EQ(DailyRewardPopupCtl::CurrentDay(), 3);
    EXPECT_EQ(cell(2).imgDay->sprite.ptr, daily().sprDays[1].ptr) << "a day gone";
    EXPECT_FALSE(cell(2).IconClaim->activeSelf());
    g.tap(cell(2).ButtonClaim);
    EXPECT_FALSE(g.shown(&claim())) << "a missed day cannot be claimed";
    g.tap(cell(3).ButtonClaim);
    const int coins3 = g.coins();
    for (Advert a : {Advert::ClosedEarly, Advert::Fails, Advert::Missing}) {
        g.advert = a;
        g.tap(claim().ButtonGetX2);
        g.watch();
        EXPECT_TRUE(g.shown(&claim())) << int(a);
        EXPECT_EQ(g.coins(), coins3) << int(a);
        EXPECT_TRUE(g.soundOn()) << int(a);
    }
    // The failed adverts must not mark the day as claimed, or the plain claim that follows would
    // pay nothing.
    EXPECT_FALSE(Daily::isClaimed(3));
    g.h.advance(2.1);
    g.tap(claim().ButtonNoThank);
    EXPECT_EQ(g.coins(), coins3 + 250);
    freeSpin();

    // Days 4 to 6: hearts on day 6, and the skin of day 7, worn and kept.
    launchAt(4 * 24);
    openDaily();
    EXPECT_EQ(claimToday(4), 300);
    // Hour 143 is the last hour of day 5; the launch after it, only two hours later, is already
    // day 6.
    launchAt(5 * 24 + 23);
    openDaily();
    const int hearts = orvex::sdk::GameRes::Heart();
    EXPECT_EQ(claimToday(5), 0);
    EXPECT_EQ(orvex::sdk::GameRes::Heart(), hearts + 2);
    launchAt(6 * 24 + 1);
    openDaily();
    g.tap(cell(6).ButtonClaim);
    EXPECT_EQ(claim().txtReward->text, "New Skin");
    EXPECT_FALSE(g.shown(claim().ButtonGetX2)) << "the skin is never doubled";
    const int coins6 = g.coins();
    g.tap(claim().ButtonGetSkin);
    EXPECT_EQ(g.coins(), coins6 + 500) << "its coins once";
    EXPECT_TRUE(g.data().IsUnlockSkin("Crown"));
    EXPECT_EQ(g.data().currentSkin(), "Crown");

    // Week 2: a new cycle at the first opening on day 7 or later, with the next skin.
    launchAt(7 * 24 + 3);
    EXPECT_EQ(g.data().currentSkin(), "Crown");
    openDaily();
    EXPECT_EQ(DailyRewardPopupCtl::CurrentDay(), 0);
    EXPECT_EQ(prefs().getInt("loopReward"), 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(cell(i).IconClaim->activeSelf()) << i;
    EXPECT_EQ(cell(6).skinName, "Angel");
    for (int d = 0; d < 7; ++d) {
        // Day 0 of this cycle is already open. Later launches keep the 3 hour offset at which the
        // cycle began.
        if (d > 0) {
            launchAt((7 + d) * 24 + 3);
            openDaily();
        }
        EXPECT_EQ(DailyRewardPopupCtl::CurrentDay(), d);
        claimToday(d);
        if (d == 2) freeSpin();
    }
    EXPECT_TRUE(g.data().IsUnlockSkin("Angel"));

    // Week 3, opened two days late: the cycle restarts then, and day 7 brings the third skin.
    launchAt(16 * 24);
    openDaily();
    EXPECT_EQ(DailyRewardPopupCtl::CurrentDay(), 0);
    EXPECT_EQ(prefs().getInt("loopReward"), 2);
    EXPECT_EQ(cell(6).skinName, "Dragon");
    // Visits only days 0 and 6: the five days skipped between them do not cost the player the
    // skin.
    for (int d = 0; d < 7; d += 6) {
        if (d > 0) {
            launchAt(16 * 24 + d * 24 + 1);
            openDaily();
        }
        claimToday(d);
    }
    EXPECT_TRUE(g.data().IsUnlockSkin("Dragon"));
    EXPECT_EQ(g.data().currentSkin(), "Dragon");
}

TEST_F(DailyWheelTest, PastTheCatalogueDaySevenDrawsAnUnownedSkinThenPaysCoinsOnly) {
    prefs().setInt("isFirstClaim", 1);
    // There are four daily skins, with indices 0 to 3, so 4 is the first value past the list.
    prefs().setInt("loopReward", 4);
    openDaily();
    const std::string drawn = cell(6).skinName;
    EXPECT_TRUE(drawn == "Crown" || drawn == "Angel" || drawn == "Dragon" || drawn == "Sunflower") << drawn;
    closeDaily();
    openDaily();
    EXPECT_EQ(cell(6).skinName, drawn) << "kept until taken";
    closeDaily();
    // With all four owned nothing is left to draw: the name stays empty, the text changes and the
    // 500 coins remain.
    for (const char* s : {"Crown", "Angel", "Dragon", "Sunflower"})
        g.data().UnlockSkin(s);
    openDaily();
    EXPECT_EQ(cell(6).skinName, "");
    EXPECT_EQ(cell(6).txtReward->text, "lots of coins +500");
}

TEST_F(DailyWheelTest, ABrokenOrFutureCycleStartIsHandled) {
    prefs().setInt("isFirstClaim", 1);
    prefs().setString("DataTimeReward", "not a time");
    openDaily();
    EXPECT_EQ(DailyRewardPopupCtl::CurrentDay(), 0) << "an unreadable start counts as now";
    closeDaily();
    // A clock set back two days before the cycle start: every day is still to come.
    progression::writeTicks("DataTimeReward", progression::nowTicks() + 2 * progression::kTicksPerDay);
    openDaily();
    EXPECT_LT(DailyRewardPopupCtl::CurrentDay(), 0);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(cell(i).imgDay->sprite.ptr, daily().sprDays[0].ptr) << i;
    g.tap(cell(0).ButtonClaim);
    EXPECT_FALSE(g.shown(&claim()));
}

TEST_F(DailyWheelTest, TheCountdownCountsEachSecondOnceAndAClockSetBackAddsNone) {
    freeSpin();
    g.open(&MainScreenCtl::ButtonLuckyWheel);
    EXPECT_EQ(wheel().textTime->text.substr(0, 2), "23");
    g.tap(wheel().ButtonBack);
    const int left = LuckWheelPopup::timeRemain();
    EXPECT_GT(left, 86'390);
    // Adds the seconds already used, 100 more and a margin of 9, then turns them into hours for
    // launchAt(). With 86,393 left that is 7 + 100 + 9 = 116 s. Dividing by 3600.0 keeps the
    // fraction that whole numbers would drop.
    launchAt(0.0 + (86'400 - left + 100) / 3600.0 + 9.0 / 3600);
    // Read before the popup opens, to show that opening it takes the time spent away off the
    // countdown.
    int remain = LuckWheelPopup::timeRemain();
    g.open(&MainScreenCtl::ButtonLuckyWheel);
    const int afterFirst = LuckWheelPopup::timeRemain();
    g.tap(wheel().ButtonBack);
    g.h.clock().advance(100'000);
    g.open(&MainScreenCtl::ButtonLuckyWheel);
    const int afterSecond = LuckWheelPopup::timeRemain();
    // If the second opening counted the first stretch again, the difference would be about 200.
    EXPECT_NEAR(afterFirst - afterSecond, 100, 3) << "only the 100 s since the last opening";
    EXPECT_LT(afterFirst, remain);
    g.tap(wheel().ButtonBack);
    g.h.clock().advance(-3'600'000);
    g.open(&MainScreenCtl::ButtonLuckyWheel);
    EXPECT_NEAR(LuckWheelPopup::timeRemain(), afterSecond, 3) << "a clock set back adds nothing";
    g.tap(wheel().ButtonBack);
    // Takes back the hour removed above and adds a full day, the whole length of the countdown.
    g.h.clock().advance(3'600'000 + 86'400'000);
    g.open(&MainScreenCtl::ButtonLuckyWheel);
    EXPECT_TRUE(g.shown(wheel().ButtonSpin)) << "a day later the free spin is back";
}

TEST_F(DailyWheelTest, AnAdvertOnScreenGivesOneSpinRewardedOrNot) {
    // Uses up the free spin, so that the wheel shows its advert button.
    freeSpin();
    g.open(&MainScreenCtl::ButtonLuckyWheel);
    const int countdown = LuckWheelPopup::timeRemain();
    // An advert closed before its reward still spins; one that never showed spins nothing.
    for (auto [a, spun] : {std::pair{Advert::ClosedEarly, 1}, {Advert::Fails, 0}, {Advert::Missing, 0}}) {
        const int spins = prefs().getInt("spinCount");
        g.advert = a;
        g.tap(wheel().ButtonAds);
        g.watch();
        g.h.advance(4.5);
        EXPECT_EQ(prefs().getInt("spinCount"), spins + spun) << int(a);
        EXPECT_TRUE(g.soundOn()) << int(a);
        // A spin may land on a skin slice; its popup has to go before the next pass can tap the
        // advert button.
        if (g.shown(wheel().newSkinPopup)) g.tap(wheel().newSkinPopup->ButtonClaim);
    }
    g.advert = Advert::Rewards;
    // Coins are read after the loop, because the advert closed early has already paid for a spin.
    const int spins = prefs().getInt("spinCount"), coins = g.coins();
    g.tap(wheel().ButtonAds);
    g.watch();
    g.h.advance(4.5);
    EXPECT_EQ(prefs().getInt("spinCount"), spins + 1) << "the close after the reward spins nothing more";
    expectPaid(coins);
    EXPECT_EQ(g.placements.back(), "lucky_wheel");
    // The four waits of 4.5 s alone take 18 s, which the tolerance has to cover.
    EXPECT_NEAR(LuckWheelPopup::timeRemain(), countdown, 30) << "an advert spin leaves the countdown";
}

TEST_F(DailyWheelTest, TheRealAdvertSpinsTheWheelOnce) {
    freeSpin();
    g.advert = Advert::Real;
    // Adverts load on threads in real time, so the test waits for one here; a tap before that
    // could find none ready.
    ASSERT_TRUE(g.realAdvertReady());
    g.open(&MainScreenCtl::ButtonLuckyWheel);
    const int spins = prefs().getInt("spinCount");
    g.tap(wheel().ButtonAds);
    g.watchReal();
    g.h.advance(4.5);
    EXPECT_EQ(prefs().getInt("spinCount"), spins + 1);
    EXPECT_TRUE(g.soundOn());
}

TEST_F(DailyWheelTest, WithEveryCoinSkinOwnedASkinSlicePaysFiveThousand) {
    for (const Skin& s : g.data().skinDataCoin->listSkin)
        g.data().UnlockSkin(s.skinName);
    g.open(&MainScreenCtl::ButtonLuckyWheel);
    GiftBox& slice = *wheel().spin->box[1];
    // Slice 1 normally offers a skin. Filling it again with every coin skin owned turns it into a
    // coin slice.
    slice.DisplayUI();
    EXPECT_EQ(slice.type, TypeGift::Coin);
    EXPECT_EQ(slice.txtGift->text, "+5000");
    const int coins = g.coins();
    slice.ClaimGift();
    EXPECT_EQ(g.coins(), coins + 5000);
    // A heart slice pays coins too.
    slice.type = TypeGift::Heart;
    slice.amount = 3;
    slice.ClaimGift();
    // coins was read before both claims, so the sum is 5000 + 3: a heart slice pays one coin for
    // each unit of its amount.
    EXPECT_EQ(g.coins(), coins + 5003);
}

TEST_F(DailyWheelTest, StoredIndicesOutOfTheirCatalogueAreDrawnAgain) {
    // All four values are stored before either popup opens, because opening is what reads them and
    // replaces a bad index. 999 and 77 lie outside their skin lists, and loopReward 9 is past the
    // four daily skins.
    prefs().setInt("idSkin1", 999);
    prefs().setInt("isFirstClaim", 1);
    prefs().setInt("loopReward", 9);
    prefs().setInt("skinGet", 77);
    g.open(&MainScreenCtl::ButtonLuckyWheel);
    GiftBox& slice = *wheel().spin->box[1];
    ASSERT_EQ(slice.type, TypeGift::Skin);
    // The new index is written back to the store, so the slice and the stored value must name the
    // same skin.
    const int drawn = prefs().getInt("idSkin1");
    ASSERT_TRUE(drawn >= 0 && drawn < int(g.data().skinDataCoin->listSkin.size())) << drawn;
    EXPECT_EQ(slice.skin.skinName, g.data().skinDataCoin->listSkin[size_t(drawn)].skinName);
    EXPECT_FALSE(g.data().IsUnlockSkin(slice.skin.skinName));
    g.tap(wheel().ButtonBack);
    openDaily();
    const int pick = prefs().getInt("skinGet");
    EXPECT_TRUE(pick >= 0 && pick < 4) << pick;
    EXPECT_EQ(cell(6).skinName, g.data().SkinDataDaily->listSkin[size_t(pick)].skinName);
}

TEST_F(DailyWheelTest, ASkinWonOnTheWheelIsOwnedAndWornAfterARelaunch) {
    g.open(&MainScreenCtl::ButtonLuckyWheel);
    Spin& s = *wheel().spin;
    ASSERT_EQ(s.box[4]->type, TypeGift::Skin) << "the rigged stop is a skin slice";
    EXPECT_TRUE(prefs().hasKey("idSkin1") && prefs().hasKey("idSkin4"));
    EXPECT_FALSE(prefs().hasKey("idSkin0")) << "only the skin slices store what they offer";
    s.cheat = true;  // the rig puts this first spin on slice 4
    // Rigs spin number 1, which is the next one, as this game has not spun yet.
    s.getSkin1 = 1;
    // Copied before the spin, since the slice takes another skin once this one is claimed.
    const std::string offered = s.box[4]->skin.skinName;
    ASSERT_FALSE(offered.empty());
    g.tap(wheel().ButtonSpin);
    g.h.advance(4.5);
    EXPECT_EQ(Spin::sliceAt(s.RotateAnchor->localEuler().z), 4);
    EXPECT_TRUE(g.data().IsUnlockSkin(offered));
    EXPECT_EQ(g.data().currentSkin(), offered);
    ASSERT_TRUE(g.shown(wheel().newSkinPopup));
    g.tap(wheel().newSkinPopup->ButtonClaim);
    EXPECT_NE(s.box[4]->skin.skinName, offered) << "the slice offers another skin";
    g.tap(wheel().ButtonBack);
    // The relaunch replaces the scene that s belongs to, so the checks below go through g.data(),
    // which fetches its object anew.
    g.relaunch();
    EXPECT_TRUE(g.data().IsUnlockSkin(offered));
    EXPECT_EQ(g.data().currentSkin(), offered);
}

TEST(WheelRig, TheRigStopsChosenSpinsOnFixedSlicesAndKeepsOthersOffThem) {
    Spin s;
    // Eight slices of 45 degrees, each centred on a multiple of 45, so slice 0 ends at 22.5.
    // Angles wrap: -30 is 330, nearest to 315, which is slice 7; 200 is nearest to 180, slice 4.
    EXPECT_EQ(Spin::sliceAt(0), 0);
    EXPECT_EQ(Spin::sliceAt(22.4f), 0);
    EXPECT_EQ(Spin::sliceAt(22.6f), 1);
    EXPECT_EQ(Spin::sliceAt(-10), 0);
    EXPECT_EQ(Spin::sliceAt(-30), 7);
    EXPECT_EQ(Spin::sliceAt(200), 4);
    s.cheat = true;
    s.getSkin1 = 3;
    s.getSkin2 = 5;
    // Without the rig, 2417 would stop at -2417, which is 103 degrees and slice 2, so the 4 comes
    // from the rig alone.
    EXPECT_EQ(Spin::sliceAt(s.stopAngle(2417, 3)), 4) << "the third spin";
    s.getSkin2 = 3;
    // When a spin matches both numbers, the result is slice 0 instead of 4.
    EXPECT_EQ(Spin::sliceAt(s.stopAngle(2417, 3)), 0) << "both rigged numbers";
    // Covers one full turn in steps of 0.7 degrees with a spin that matches neither number, so
    // every natural stop on slice 0 or 4 has to be moved off it.
    for (float r = 2400; r < 2760; r += 0.7f) {
        const int slice = Spin::sliceAt(s.stopAngle(r, 1));
        EXPECT_TRUE(slice != 0 && slice != 4) << r;
    }
    s.cheat = false;
    EXPECT_FLOAT_EQ(s.stopAngle(2417, 3), -2417);
    // A full day wraps round to zero, while one second less shows 23:59:59. 3,725 s is 1 h, 2 min
    // and 5 s.
    EXPECT_EQ(LuckWheelPopup::DisPlayTime(86'400), "00:00:00");
    EXPECT_EQ(LuckWheelPopup::DisPlayTime(86'399), "23:59:59");
    EXPECT_EQ(LuckWheelPopup::DisPlayTime(3'725), "01:02:05");
}

}  // namespace
}  // namespace progression_test
