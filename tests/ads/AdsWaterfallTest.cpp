/*
 * Drives the advert helper through whole load and show requests, with two scripted networks
 * standing in for the real adapters. A request passes the gates (no-ads window, day cap, gap,
 * level rules), then walks the networks in their configured order, and the outcome comes back to
 * the caller's StateLog through the callback queue. Those answers move only when a test advances
 * time or runs a frame, so the amounts advanced are part of what is tested. The tests check three
 * things together: the states reported, the events counted by the host, and the stored day
 * counters.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"

using namespace adstest;

namespace {

class AdsFull : public AdsFixture {
public:
    /// MAX first, AdMob as fallback, as the stored defaults have it.
    void twoNetworks() {
        // Both networks and the step strings are in place before launch(). A test that changes a
        // setting likewise stores it before calling this, so that the launch finds it.
        max = network(6);
        admob = network(0);
        prefs().setString("cf_step_full", "cir:6#re:0");
        prefs().setString("cf_step_gift", "cir:6#re:0");
        launch();
    }
    bool show(StateLog& log, int level = 5, bool checkNumover = false) {
        return ads->showFull(false, level, false, false, "win_level", true, checkNumover, log.cb());
    }
    ScriptedAds* max = nullptr;
    ScriptedAds* admob = nullptr;
};
using AdsGift = AdsFull;

}  // namespace

TEST_F(AdsFull, LoadWalkMovesPastAFailingNetworkToOneThatFills) {
    struct Case {
        const char* name;
        bool fromThread;
        float delay;
    };
    for (Case c :
         {Case{"main loop", false, 0}, Case{"worker thread", true, 0}, Case{"late answers", true, 0.5f}}) {
        SCOPED_TRACE(c.name);
        // GoogleTest's Test is abstract until TestBody is defined, so the empty body lets each
        // case build its own fresh fixture. SetUp and TearDown run only for tests GoogleTest
        // creates itself, so preparation placed there would not reach this object.
        struct Run : AdsFull {
            void TestBody() override {}
        } run;
        run.twoNetworks();
        for (auto* n : {run.max, run.admob}) {
            n->fromThread = c.fromThread;
            n->answerDelay = c.delay;
        }
        run.max->fullLoad = Load::NoFill;
        StateLog loaded;
        run.ads->loadFull4ThisTurn(false, 5, false, loaded.cb());
        // In the late case each network takes 0.5 s and they are asked in turn, so the walk needs
        // about 1 s; 1.5 s covers it.
        run.advance(1.5);
        EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_LOAD_OK});

        StateLog shown;
        EXPECT_TRUE(run.show(shown));
        EXPECT_EQ(run.admob->showFullCalls, 1);
        EXPECT_EQ(run.host->count("show_ads_full_0"), 1);
        EXPECT_EQ(run.host->count("show_ads_total_001"), 1);
        EXPECT_EQ(run.host->coverShows, 1);
        // The day counter counts down: it starts at 200 and one show leaves 199.
        EXPECT_EQ(run.prefs().getInt("mem_ads_count_showFull"), 199);
        run.advance(1.2);
        EXPECT_EQ(shown.states, std::vector<AD_State>{AD_CLOSE});
        EXPECT_FALSE(run.ads->isAdsShowing);
    }
}

TEST_F(AdsFull, EveryNetworkFailingReportsOneLoadFailure) {
    twoNetworks();
    max->fullLoad = Load::NoFill;
    // This network answers AD_LOAD_OK_WAIT and leaves isFullLoaded false, so the walk has nothing
    // to show.
    admob->fullLoad = Load::Wait;  // held back counts as not loaded
    StateLog loaded;
    ads->loadFull4ThisTurn(false, 5, false, loaded.cb());
    advance(0.2);
    EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_LOAD_FAIL});
}

TEST_F(AdsFull, GapDayCapAndSplashGatesDecideBeforeAnyShow) {
    twoNetworks();
    max->preloadFull();
    StateLog first;
    ASSERT_TRUE(show(first));
    advance(1.5);

    // An ad is made ready again so that the refusal below can only come from the gap, not from an
    // empty network.
    max->preloadFull();
    advance(18.5);  // 20 s after the last show; the gap is 30 s
    int loadsBefore = max->loadFullCalls + admob->loadFullCalls;
    StateLog second;
    EXPECT_FALSE(show(second));
    EXPECT_GT(max->loadFullCalls + admob->loadFullCalls, loadsBefore) << "too soon starts a preload";
    EXPECT_EQ(max->showFullCalls, 1);

    // An open ad needs only 5 s since the last interstitial.
    EXPECT_TRUE(ads->showFull(true, 99, false, false, "OpenAds", true, false, nullptr));
    EXPECT_EQ(host->count("show_ads_full_open_call"), 1);
    EXPECT_EQ(host->count("show_ads_full_open"), 1);
    advance(1.5);

    // Zero means the day's allowance is used up, since the counter holds the shows still left.
    ads->countFullShowOfDay = 0;
    // 40 s is well past the 30 s gap, which leaves the day cap as the only gate that can refuse.
    advance(40);
    max->preloadFull();
    loadsBefore = max->loadFullCalls + admob->loadFullCalls;
    EXPECT_FALSE(show(second));
    EXPECT_EQ(max->loadFullCalls + admob->loadFullCalls, loadsBefore) << "the day cap starts no preload";
    StateLog loaded;
    ads->loadFull4ThisTurn(true, 99, false, loaded.cb());
    // No time is advanced first: at the cap the failure is reported inside the load call itself.
    EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_LOAD_FAIL});
    EXPECT_TRUE(ads->showFull(true, 99, false, false, "OpenAds", false, false, nullptr))
        << "an open ad is not held to the day cap";
}

TEST_F(AdsFull, NumoverGateShowsOnlyEveryNthRequestOfItsLevels) {
    // Reads as first level, last level, every how many requests. At level 10 with a step of 3,
    // request 1 passes, 2 and 3 are refused and 4 passes; level 30 lies outside.
    prefs().setString("cf_fullNumover", "5,20,3");
    // Without a gap between shows, a refusal in this test comes from the numover gate.
    prefs().setInt("cf_fullDeltatime", 0);
    twoNetworks();
    max->preloadFull();
    StateLog log;
    ASSERT_TRUE(show(log, 10, true)) << "the first request of a launch passes";
    advance(1.5);
    // One preload is enough for the next three requests, because a refused request leaves the ad
    // ready for the one that passes.
    max->preloadFull();
    EXPECT_FALSE(show(log, 10, true));
    EXPECT_FALSE(show(log, 10, true));
    EXPECT_EQ(host->count("show_ads_full_call"), 1) << "refused before the cap test";
    EXPECT_TRUE(show(log, 10, true));
    advance(1.5);
    max->preloadFull();
    EXPECT_TRUE(show(log, 30, true)) << "outside the interval the default numover 1 applies";
}

TEST_F(AdsFull, ARefusedShowIsNotShownNotCountedAndReportsNothingLater) {
    // Refuse only answers false, while RefuseButReport also sends AD_SHOW_FAIL before answering
    // false. The caller must see the same in both cases, so that inner report has to be dropped.
    for (Show refusal : {Show::Refuse, Show::RefuseButReport}) {
        struct Run : AdsFull {
            void TestBody() override {}
        } run;
        run.twoNetworks();
        run.max->fullShow = refusal;
        run.max->preloadFull();
        StateLog log;
        EXPECT_FALSE(run.show(log));
        // Runs past the 3 s watchdog, which would add a late report if the refused show had armed
        // it.
        run.advance(4);
        EXPECT_TRUE(log.states.empty()) << "the false answer is the one report";
        EXPECT_FALSE(run.ads->isAdsShowing);
        EXPECT_FALSE(run.ads->isShowFulled);
        EXPECT_EQ(run.ads->countFullShowOfDay, 200);
        EXPECT_EQ(run.host->count("show_ads_full"), 0);
        EXPECT_TRUE(run.host->adjust.empty());
        EXPECT_EQ(run.host->coverShows, 0);

        // Another ready network takes its place.
        run.max->preloadFull();
        // The first network is still ready and still refuses, so the show must go on to network 0
        // within the same request.
        run.admob->preloadFull();
        StateLog next;
        EXPECT_TRUE(run.show(next));
        EXPECT_EQ(run.host->count("show_ads_full_0"), 1);
        run.advance(1.5);
        EXPECT_EQ(next.states, std::vector<AD_State>{AD_CLOSE});
    }
}

TEST_F(AdsFull, MissedCallbackWatchdogReportsAtThreeSecondsAndTheRealEndStillFollows) {
    twoNetworks();
    max->closeAfter = 10;
    max->preloadFull();
    StateLog log;
    ASSERT_TRUE(show(log));
    advance(2.9);
    EXPECT_TRUE(log.states.empty());
    // 3.1 s after the show the watchdog has reported, but it does not end the show: the network's
    // own close at 10 s must still reach the same caller.
    advance(0.2);
    EXPECT_EQ(log.states, std::vector<AD_State>{AD_SHOW_MISS_CB});
    advance(7);
    EXPECT_EQ(log.states, (std::vector<AD_State>{AD_SHOW_MISS_CB, AD_CLOSE}));

    // A display failure before 3 s disarms it.
    advance(30);
    max->fullShow = Show::FailShow;
    max->preloadFull();
    StateLog failed;
    ASSERT_TRUE(show(failed));
    advance(4);
    EXPECT_EQ(failed.states, std::vector<AD_State>{AD_SHOW_FAIL});
}

TEST_F(AdsFull, AFailureReportedInsideTheShowCallReachesTheCallerAfterTheAnswer) {
    twoNetworks();
    // The network calls back before its showFull returns. The helper has to hold that state until
    // a later frame, or the caller would hear of a failure before learning that the show was
    // accepted.
    max->fullShow = Show::FailInsideCall;
    max->preloadFull();
    StateLog log;
    ASSERT_TRUE(show(log));
    EXPECT_TRUE(log.states.empty()) << "not before showFull has answered";
    frame();
    EXPECT_EQ(log.states, std::vector<AD_State>{AD_SHOW_FAIL});
    EXPECT_FALSE(ads->isAdsShowing) << "the failure ended the show";
    advance(4);
    EXPECT_EQ(log.states, std::vector<AD_State>{AD_SHOW_FAIL}) << "no missed-callback report after it";
}

TEST_F(AdsFull, ShowingGuardRefusesWhileAnAdIsUpAndExpiresAfterThirtySeconds) {
    twoNetworks();
    max->closeAfter = 40;  // reports its end long after the guard gave up on it
    max->preloadFull();
    StateLog late;
    ASSERT_TRUE(show(late));
    admob->preloadFull();
    StateLog log;
    // -3 is the answer while another full-screen ad is up; interstitials and rewarded ads share
    // one guard.
    EXPECT_EQ(ads->showGift(5, "x", log.cb()), -3);
    advance(29);
    EXPECT_FALSE(show(log));
    // 30.5 s after the first show, both the guard and the 30 s gap between interstitials have run
    // out. The first network's ad is spent, so the second one serves this show.
    advance(1.5);
    EXPECT_TRUE(show(log)) << "the silent ad is taken as gone";
    // Both shows end, each for its own caller, once.
    advance(12);
    // Only closes are counted because the first log also holds the watchdog's report from 3 s. The
    // first ad closes at 40 s and the second at about 31.5 s, both before the 42.5 s reached here.
    EXPECT_EQ(late.count(AD_CLOSE), 1);
    EXPECT_EQ(log.count(AD_CLOSE), 1);
    EXPECT_FALSE(ads->isAdsShowing);
}

TEST_F(AdsFull, DuringPlayTheExclusionListSkipsNetworksByWhoServedTheAd) {
    prefs().setInt("cf_fullShowPlaying", 1);
    prefs().setString("cf_full_excluse_run", "6");
    twoNetworks();
    max->preloadFull();
    // The exclusion is matched against adsFullSubType, not the adapter's own number: 6 is on the
    // list and refused, while 3 passes on the same adapter.
    max->adsFullSubType = 6;
    StateLog log;
    EXPECT_FALSE(ads->showFull(false, 5, true, false, "play", false, false, log.cb()));
    max->adsFullSubType = 3;  // served by another network
    EXPECT_TRUE(ads->showFull(false, 5, true, false, "play", false, false, log.cb()));
    // The event still carries the adapter's number, 6, although the sub type was 3.
    EXPECT_EQ(host->count("show_ads_full_6"), 1);
}

TEST_F(AdsFull, DemandPolicyTwoSkipsTheMediatorBelowItsLevel) {
    prefs().setInt("cf_state_show_applovin", 2);
    prefs().setInt("lv_show_apploovin", 10);
    max = network(6);
    admob = network(0);
    prefs().setString("cf_step_full", "cir:6,0#re:");
    launch();
    // Level 8 is below the stored level 10, so the walk passes over network 6 and asks network 0;
    // level 11 further down asks network 6 again.
    ads->loadFull4ThisTurn(false, 8, false, nullptr);
    frame();
    EXPECT_EQ(max->loadFullCalls, 0);
    EXPECT_GE(admob->loadFullCalls, 1);
    ads->loadFull4ThisTurn(false, 11, false, nullptr);
    EXPECT_EQ(max->loadFullCalls, 1);
}

TEST_F(AdsFull, AdPointsAreSentOncePerStepAboveTheThreshold) {
    prefs().setInt("cf_fullDeltatime", 0);
    prefs().setInt("count_full_4_point", 4);
    prefs().setInt("count_gift_4_point", 2);
    twoNetworks();
    for (int i = 0; i < 3; ++i) {
        max->preloadFull();
        StateLog log;
        ASSERT_TRUE(show(log));
        // Lets the ad close after its 1 s, as the showing guard would refuse the next round
        // otherwise.
        advance(1.5);
    }
    EXPECT_EQ(host->count("SR_015"), 1);
    EXPECT_EQ(host->count("SR_020"), 1);
    // The last step sent is stored, here 20, after steps 15 and 20 went out once each.
    EXPECT_EQ(prefs().getInt("point_last_log_vipads"), 20);
}

TEST_F(AdsGift, RewardedAdReportsItsSequenceAndTheWatchdogInBetween) {
    twoNetworks();
    max->closeAfter = 10;
    max->preloadGift();
    StateLog log;
    ASSERT_EQ(ads->showGift(4, "revive", log.cb()), 0);
    advance(11);
    // AD_SHOW does not disarm the watchdog; only an end does. The order is shown at once, missed
    // callback at 3 s, then reward and close together at 10 s.
    EXPECT_EQ(log.states, (std::vector<AD_State>{AD_SHOW, AD_SHOW_MISS_CB, AD_REWARD_OK, AD_CLOSE}));
    EXPECT_EQ(host->count("show_ads_reward_6"), 1);
    EXPECT_EQ(prefs().getInt("mem_ads_count_showGift"), 199);
    EXPECT_EQ(host->apiAds.back().second, "revive");
    EXPECT_FALSE(ads->isAdsShowing);

    max->giftShow = Show::FailShow;
    max->preloadGift();
    StateLog failed;
    ASSERT_EQ(ads->showGift(4, "revive", failed.cb()), 0);
    advance(4);
    EXPECT_EQ(failed.states, (std::vector<AD_State>{AD_REWARD_FAIL, AD_SHOW_FAIL}));
}

TEST_F(AdsGift, AnswersTellWhyNoRewardedAdShowed) {
    twoNetworks();
    // Silent loads never finish, so a load started by a failed request cannot make an ad ready
    // halfway through the test.
    max->giftLoad = admob->giftLoad = Load::Silent;
    StateLog log;
    EXPECT_EQ(ads->showGift(4, "x", log.cb()), -2) << "nothing loaded";
    max->giftShow = Show::Refuse;
    max->preloadGift();
    EXPECT_EQ(ads->showGift(4, "x", log.cb()), -2) << "a refused show is not shown";
    EXPECT_EQ(ads->countGiftShowOfDay, 200);

    ads->countGiftShowOfDay = 0;
    // -1 stands for a used-up day and -2 for no ad shown, while 0 means the show was accepted. The
    // day is tested first: the ad preloaded above is still ready here.
    EXPECT_EQ(ads->showGift(4, "x", log.cb()), -1);
    StateLog loaded;
    ads->loadGift4ThisTurn(4, loaded.cb());
    advance(1);
    EXPECT_TRUE(loaded.states.empty()) << "a used-up day allowance answers nothing";
    EXPECT_TRUE(log.states.empty());
}

TEST_F(AdsGift, LoadWalkTakesAHeldBackAdAsNotLoaded) {
    twoNetworks();
    max->giftLoad = Load::Wait;
    StateLog loaded;
    ads->loadGift4ThisTurn(4, loaded.cb());
    advance(0.2);
    EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_LOAD_OK});
    EXPECT_TRUE(admob->isGiftLoaded);
}

TEST_F(AdsGift, DayCountersRefillOnANewDay) {
    prefs().setInt("mem_ads_count_showFull", 3);
    // A stored 0 has to survive the launch as 0; taking it for a missing value would hand out a
    // full allowance again.
    prefs().setInt("mem_ads_count_showGift", 0);
    prefs().setInt("cf_giftTotalOfday", 50);
    twoNetworks();
    EXPECT_EQ(ads->countFullShowOfDay, 3);
    EXPECT_EQ(ads->countGiftShowOfDay, 0);
    host->newDay = true;
    // The refill uses the configured total where one is stored (50 for rewarded ads) and 200
    // otherwise, and writes the result back to the preferences.
    ads->checkTotalShowGiftFull();
    EXPECT_EQ(ads->countFullShowOfDay, 200);
    EXPECT_EQ(ads->countGiftShowOfDay, 50);
    EXPECT_EQ(prefs().getInt("mem_ads_count_showGift"), 50);
}

TEST_F(AdsFull, TheNoAdsWindowKeepsInterstitialsAndBannersOffForFourHours) {
    twoNetworks();
    max->preloadFull();
    ads->setStartTimeNoAds();
    StateLog shown, loaded;
    EXPECT_FALSE(show(shown));
    ads->loadFull4ThisTurn(false, 5, false, loaded.cb());
    ads->showBanner(TOP, 0, 0);
    EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_LOAD_FAIL});
    // The window is tested before any network is reached, so even the ready ad is left alone.
    EXPECT_EQ(max->showFullCalls + max->loadFullCalls + max->bannerShows, 0);

    // The window is 240 minutes long, and 241 minutes in milliseconds steps just past it.
    clock->advance(241 * 60000);
    EXPECT_TRUE(show(shown));

    // A window stored ahead of the clock (the clock was set back since) is no window.
    prefs().setInt("time_start_noads_fi", int(clock->nowMillis() / 60000 + 60 * 24 * 365));
    // The stored start is in minutes, here 525,600 ahead of now. The elapsed time is then
    // negative, which a bare "less than 240" test would take for an open window.
    EXPECT_FALSE(ads->isNoAdsTime());
}
