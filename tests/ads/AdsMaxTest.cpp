/*
 * Drives the mediation adapter through the controller against a desktop SDK that answers on its
 * own thread, and compares the exact list of states each callback hears. A request goes to the
 * controller, the adapter asks the SDK, and the answer waits in a queue until a frame drains it,
 * so the tests advance time with run, settle or frame before they look. Adapters are added before
 * start, and mode overrides that must affect the start-up preload are set before begin.
 */
#include <atomic>

#include <gtest/gtest.h>

#include "ads/AdapterFixture.h"
#include "ads/adapters/max/AdsMax.h"

using namespace adstest;
using plat::AdsMode;

namespace {

class MaxAds : public AdapterFixture {
public:
    // The id is woven into the key and every unit name, so 6 gives max-full-6 and 11 gives
    // max-full-11. Two instances therefore share no unit, which lets a test tell whose event
    // arrived.
    AdsMax* addMax(int id = 6) {
        return adapter<AdsMax>(id, [id](AdsMax& a) {
            std::string n = std::to_string(id);
            a.android_app_id = "desk-max-key-" + n;
            a.android_bn_id = "max-banner-" + n;
            a.android_full_id = "max-full-" + n;
            a.android_splash_id = "max-splash-unit-" + n;
            a.android_gift_id = "max-gift-" + n;
        });
    }
    // Returns with the start-up preload possibly still in flight; tests that need a loaded ad run
    // 0.3 s more first.
    void begin() {
        mx = addMax();
        start("cir:6#re:");
    }
    bool showFull(StateLog& log, bool splash = false) {
        return ads->showFull(splash, 5, false, false, "win_level", false, false, log.cb());
    }
    AdsMax* mx = nullptr;
};

}  // namespace

TEST_F(MaxAds, StartsTheSdkWithItsKeyAndPreloadsBothFormats) {
    begin();
    EXPECT_EQ(max().sdkKey(), "desk-max-key-6");
    EXPECT_TRUE(mx->isAdsInited);
    run(0.3);
    EXPECT_TRUE(mx->isFullLoaded);
    EXPECT_TRUE(mx->isGiftLoaded);
    EXPECT_EQ(mx->adsFullSubType, 6);  // a network the table does not know
}

TEST_F(MaxAds, FilledInterstitialShowsAPlaceholderThatFreezesTheLevelUntilItCloses) {
    begin();
    run(0.3);
    // Setting the scale to 1 beforehand means the 0 read below can only come from the show, and
    // the later 1 from its close.
    engine->world().setTimeScale(1);
    StateLog log;
    ASSERT_TRUE(showFull(log));
    EXPECT_TRUE(screen().fullScreenShowing());
    EXPECT_EQ(engine->world().timeScale(), 0);
    run(2);
    EXPECT_TRUE(screen().fullScreenShowing()) << "until the player closes it";
    EXPECT_EQ(log.states, std::vector<AD_State>{AD_SHOW});
    screen().pressClose();
    run(0.2);
    EXPECT_FALSE(screen().fullScreenShowing());
    EXPECT_EQ(engine->world().timeScale(), 1);
    EXPECT_EQ(log.states, (std::vector<AD_State>{AD_SHOW, AD_CLOSE}));
    EXPECT_FALSE(ads->isAdsShowing);
}

TEST_F(MaxAds, RewardedCountsDownThenCloseGrantsTheReward) {
    begin();
    run(0.3);
    StateLog log;
    ASSERT_EQ(ads->showGift(5, "revive", log.cb()), 0);
    run(1.0);
    EXPECT_EQ(log.states, std::vector<AD_State>{AD_SHOW});
    // More than 1.5 s left after 1.0 s means a countdown of over 2.5 s. The early close press must
    // change nothing, and at 1.0 + 2.2 = 3.2 s the button has to be there.
    EXPECT_GT(screen().countdownLeft(), 1.5f);
    screen().pressClose();  // too early: the close button is not there yet
    run(2.2);
    ASSERT_TRUE(screen().closeButton()->activeSelf());
    screen().pressClose();
    run(0.1);
    EXPECT_EQ(log.states, (std::vector<AD_State>{AD_SHOW, AD_REWARD_OK, AD_CLOSE}));
}

TEST_F(MaxAds, NoFillFailsEveryLoadAndTheGameGoesOn) {
    // Must precede begin, because the start-up preload already asks for ads and would otherwise be
    // filled.
    plat::setAdsModeOverride(AdsMode::None);
    begin();
    run(0.5);  // past the start-up preload
    StateLog full, gift;
    ads->loadFull4ThisTurn(false, 5, false, full.cb());
    ads->loadGift4ThisTurn(5, gift.cb());
    run(0.5);
    EXPECT_EQ(full.states, std::vector<AD_State>{AD_LOAD_FAIL});
    EXPECT_EQ(gift.states, std::vector<AD_State>{AD_LOAD_FAIL});
    StateLog shown;
    EXPECT_FALSE(showFull(shown));
    // showGift answers 0 when it accepts and a negative number when it refuses. A refusal is told
    // only by the return value, so the log shared by both calls stays empty.
    EXPECT_LT(ads->showGift(5, "revive", shown.cb()), 0);
    EXPECT_TRUE(shown.states.empty());
    EXPECT_FALSE(screen().fullScreenShowing());
}

TEST_F(MaxAds, FailingShowsReportOneFailureEach) {
    plat::setAdsModeOverride(AdsMode::FailShow);
    begin();
    run(0.3);
    StateLog full, gift;
    // The request is still accepted here; the failure arrives later and only through the callback.
    // Callers can't take true as proof that an ad appeared.
    ASSERT_TRUE(showFull(full));
    run(0.5);
    ASSERT_EQ(ads->showGift(5, "revive", gift.cb()), 0);
    run(0.5);
    EXPECT_EQ(full.states, std::vector<AD_State>{AD_SHOW_FAIL});
    // A failed rewarded show reports the lost reward first and then the failed show, while an
    // interstitial reports the failed show alone.
    EXPECT_EQ(gift.states, (std::vector<AD_State>{AD_REWARD_FAIL, AD_SHOW_FAIL}));
    EXPECT_FALSE(screen().fullScreenShowing());
}

TEST_F(MaxAds, ASplashRequestShowsTheFullUnitWhenOnlyThatOneIsReady) {
    begin();
    run(0.3);  // the start-up preload loads the full unit only
    ASSERT_TRUE(max().isInterstitialReady("max-full-6"));
    ASSERT_FALSE(max().isInterstitialReady("max-splash-unit-6"));
    // Asked about a splash, the adapter also counts the plain full unit as ready, so the request
    // below is accepted although the splash unit is empty.
    EXPECT_EQ(mx->getFullLoaded(true), 1);
    StateLog log;
    ASSERT_TRUE(showFull(log, true));
    screen().pressClose();
    run(0.2);
    EXPECT_EQ(log.states, (std::vector<AD_State>{AD_SHOW, AD_CLOSE}));
}

TEST_F(MaxAds, StartingTwiceStillDeliversEachEventOnce) {
    begin();
    ads->initAds();  // as the tracking-permission answer does
    run(1.5);
    StateLog log;
    ASSERT_EQ(ads->showGift(5, "revive", log.cb()), 0);
    run(3.2);
    screen().pressClose();
    run(0.1);
    // A second subscription left by the repeated start would double entries here, which is why the
    // whole list is compared and not just its last state.
    EXPECT_EQ(log.states, (std::vector<AD_State>{AD_SHOW, AD_REWARD_OK, AD_CLOSE}));
}

TEST_F(MaxAds, SdkThreadEventsChangeTheAdapterOnlyOnTheMainLoopInOrder) {
    begin();
    run(0.3);
    // Load events from the thread: the loaded flag moves only when the queue runs.
    mx->isFullLoaded = false;
    mx->loadFull(false, nullptr);
    // flush waits for the SDK thread to hand over its events but runs no frame. The adapter
    // therefore still reads as loading, and the flags change only when settle drains the queue.
    max().flush();
    EXPECT_TRUE(mx->isFullLoading);
    EXPECT_FALSE(mx->isFullLoaded);
    settle();
    EXPECT_TRUE(mx->isFullLoaded);

    StateLog log;
    ASSERT_TRUE(showFull(log));
    // The SDK thread has delivered the display; the adapter hears it at the next drain,
    // and the end after it.
    max().flush();
    EXPECT_TRUE(log.states.empty());
    frame();
    EXPECT_EQ(log.states, std::vector<AD_State>{AD_SHOW});
    screen().pressClose();
    run(0.2);
    EXPECT_EQ(log.states, (std::vector<AD_State>{AD_SHOW, AD_CLOSE}));
}

TEST_F(MaxAds, EventsOfTheOtherInstancesUnitsAreIgnored) {
    mx = addMax(6);
    AdsMax* low = addMax(11);
    start("cir:6,11#re:");
    run(0.3);
    EXPECT_TRUE(low->isAdsInited);  // waits for the same SDK start
    EXPECT_TRUE(mx->isFullLoaded);
    // Instance 6 comes first in the list and filled, so 11 was initialised but holds no ad. A true
    // flag here would mean it had taken the other unit's load event as its own.
    EXPECT_FALSE(low->isFullLoaded);

    // However late an instance subscribes, it hears of the start once.
    std::atomic<int> starts = 0;
    // The counter is atomic because the SDK may call this from its own thread. The lambda holds it
    // by reference, so the subscription has to end before the counter goes out of scope.
    int late = max().subscribe([&](const orvex::sdk::MaxEvent& e) {
        if (e.kind == orvex::sdk::MaxEvent::SdkInitialized) ++starts;
    });
    max().flush();
    max().unsubscribe(late);
    EXPECT_EQ(starts, 1);
}

TEST_F(MaxAds, OwnDemandBelowThePolicyLevelIsHeldOrDiscarded) {
    max().setServingNetwork("AppLovin");
    begin();
    run(0.3);
    // Level 5 is below the policy level 10, so the rules apply to ads the serving network reports
    // as AppLovin.
    ads->currConfig->levelShowAppLovin = 10;
    ads->level4ApplovinFull = 5;
    mx->isFullLoaded = false;

    // Mode 1: held for 60 s from its arrival.
    ads->currConfig->stateShowAppLlovin = 1;
    StateLog held;
    mx->loadFull(false, held.cb());
    settle();
    EXPECT_EQ(held.states, std::vector<AD_State>{AD_LOAD_OK_WAIT});
    EXPECT_EQ(mx->getFullLoaded(false), 0);
    // One millisecond beyond the 60,000 of the hold; the same ad becomes available with no new
    // load.
    clock->advance(60001);
    EXPECT_EQ(mx->getFullLoaded(false), 1);

    // Mode 3 with one discard: the first ad goes, the second is accepted.
    ads->currConfig->stateShowAppLlovin = 3;
    ads->currConfig->tryloadApplovin = 1;
    mx->isFullLoaded = false;
    StateLog discarded;
    mx->loadFull(false, discarded.cb());
    settle();
    EXPECT_EQ(discarded.states, std::vector<AD_State>{AD_LOAD_OK});
    // The single allowed discard has been spent, so the counter is back at 0. The caller heard
    // only the accepted ad and nothing of the discarded one.
    EXPECT_EQ(mx->fullReloadWithApplovin, 0);

    // At the policy level the rules stop.
    ads->level4ApplovinFull = 10;
    // Network names are turned into type ids by a table; an empty name gets the mediator's own id,
    // 6.
    EXPECT_EQ(AdsMax::getAdsType("Google Ad Manager Network"), 43);
    EXPECT_EQ(AdsMax::getAdsType("Google AdMob"), 0);
    EXPECT_EQ(AdsMax::getAdsType(""), 6);
}

TEST_F(MaxAds, BannerShowsAtTheAskedEdgeAndHides) {
    begin();
    ads->showBanner(TOP, 0, 0);
    run(0.3);
    EXPECT_TRUE(screen().bannerVisible());
    EXPECT_TRUE(screen().bannerAtTop());
    ads->hideBanner(0);
    // No frame runs between the call and this check, so hiding has to take effect inside
    // hideBanner.
    EXPECT_FALSE(screen().bannerVisible());
}
