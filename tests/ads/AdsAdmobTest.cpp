/*
 * Checks two AdMob adapters, networks 0 and 10, from load to show to close, along with the
 * callback queue, the floor strings and the banner. Tests script the pretend plugin, act through
 * the controller or directly on an adapter, and compare the states a StateLog collected. Plugin
 * reports are queued and heard at a frame, so settle() or run() stands between an action and its
 * expected state. Mode overrides and refusals are static switches, which the base fixture resets
 * around each test.
 */
#include <gtest/gtest.h>

#include "ads/AdapterFixture.h"
#include "ads/adapters/admob/AdsAdmobMy.h"
#include "ads/mediation/ObjectAdsCf.h"

using namespace adstest;
using plat::AdsMode;

namespace {

class AdmobAds : public AdapterFixture {
public:
    AdmobAds() {
        // The counter is static and runs on across tests, so the test compares a difference; it is
        // read before the bridges are added.
        madeBefore = plat::DesktopAdmobPlugin::made;
        addAdmobBridges();
    }
    // Both adapters must exist before start(), which fills the controller's slots from those
    // registered by then. Ids 0 and 10 match the slots adsAdmobMy and adsAdmobLower.
    void begin(const std::string& step = "cir:0#re:10") {
        my = primaryAdmob([](AdsAdmobMy& a) { a.android_splash_id = "ca-app-pub-0000/splash"; });
        low = adapter<AdsAdmobMyLow>(10, [](AdsAdmobMyLow& a) {
            a.android_bn_id = "ca-app-pub-0000/banner-low";
            a.android_full_id = "ca-app-pub-0000/full-low";
            a.android_gift_id = "ca-app-pub-0000/gift-low";
        });
        start(step);
    }
    bool showFull(StateLog& log) {
        return ads->showFull(false, 5, false, false, "win_level", false, false, log.cb());
    }
    AdsAdmobMy* my = nullptr;
    AdsAdmobMyLow* low = nullptr;
    int madeBefore = 0;
};

}  // namespace

// Follows an interstitial on the first adapter and a rewarded advert on the second, checking that
// neither bridge shares its plugin object with the other.
TEST_F(AdmobAds, EachAdapterHasItsOwnPluginObjectAndFilledAdsShowAndClose) {
    begin();
    EXPECT_EQ(plat::DesktopAdmobPlugin::made - madeBefore, 2);
    ASSERT_NE(AdsAdmobMyBridge::Instance(), nullptr);
    EXPECT_NE(AdsAdmobMyBridge::Instance()->proxy(), AdsAdmobMyLowBridge::Instance()->proxy());
    // The bridge was created as "BridgeMy" but must be found under this name, to which native
    // messages are addressed.
    EXPECT_EQ(engine->world().find("AdsAdmobMyBridge"), &AdsAdmobMyBridge::Instance()->object());

    StateLog loaded;
    ads->loadFull4ThisTurn(false, 5, false, loaded.cb());
    settle();
    EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_LOAD_OK});
    EXPECT_TRUE(my->isFullLoaded);
    EXPECT_FALSE(low->isFullLoaded);  // independent of the first

    StateLog full;
    ASSERT_TRUE(showFull(full));
    EXPECT_TRUE(screen().fullScreenShowing());
    screen().pressClose();
    run(0.2);
    EXPECT_EQ(full.states, std::vector<AD_State>{AD_CLOSE});  // interstitials report no show

    StateLog gift;
    low->loadGift(nullptr);
    settle();
    // Narrows the gift steps to network 10, whose gift has just been loaded, so the show exercises
    // the second adapter.
    ads->currConfig->giftStepShowCircle = {10};
    ads->reinit();
    ASSERT_EQ(ads->showGift(5, "revive", gift.cb()), 0);
    // The advert has to stay open long enough to earn its reward before the close, or AD_REWARD_OK
    // would be missing from the sequence.
    run(3.3);
    screen().pressClose();
    run(0.1);
    EXPECT_EQ(gift.states, (std::vector<AD_State>{AD_SHOW, AD_REWARD_OK, AD_CLOSE}));
}

TEST_F(AdmobAds, NoFillAndFailedShowsLeaveTheGamePlayable) {
    // Set before begin(), so the start-up loads find no advert either.
    plat::setAdsModeOverride(AdsMode::None);
    begin();
    StateLog full, gift, banner;
    ads->loadFull4ThisTurn(false, 5, false, full.cb());
    ads->loadGift4ThisTurn(5, gift.cb());
    run(0.5);
    EXPECT_EQ(full.states, std::vector<AD_State>{AD_LOAD_FAIL});
    EXPECT_EQ(gift.states, std::vector<AD_State>{AD_LOAD_FAIL});
    StateLog none;
    // With nothing loaded, the caller learns of it from the return value and the callback stays
    // silent.
    EXPECT_FALSE(showFull(none));
    EXPECT_TRUE(none.states.empty());

    plat::setAdsModeOverride(AdsMode::FailShow);
    StateLog again;
    ads->loadFull4ThisTurn(false, 5, false, again.cb());
    settle();
    ASSERT_EQ(again.states, std::vector<AD_State>{AD_LOAD_OK});
    StateLog failed;
    // In this mode the load succeeds and the show is accepted; the failure arrives later as a
    // state, and must also clear isAdsShowing so the game can go on.
    ASSERT_TRUE(showFull(failed));
    run(0.3);
    EXPECT_EQ(failed.states, std::vector<AD_State>{AD_SHOW_FAIL});
    EXPECT_FALSE(ads->isAdsShowing);
    EXPECT_FALSE(screen().fullScreenShowing());
}

// Unlike a show that fails later, a refusal is known at once: the call returns false, so a state
// sent as well would report it twice.
TEST_F(AdmobAds, APluginThatRefusesAShowCountsAsNotShownAndReportsNothing) {
    begin();
    my->loadFull(false, nullptr);
    my->loadGift(nullptr);
    settle();
    // Switched on after both loads have finished, so the refusal concerns the show alone.
    plat::DesktopAdmobPlugin::refuseShows = true;
    StateLog full;
    EXPECT_FALSE(showFull(full));
    StateLog direct;
    // Set by hand so that a missing load cannot be the reason for the false below.
    my->isGiftLoaded = true;
    EXPECT_FALSE(my->showGift(direct.cb()));
    // Waits longer than the rewarded show above took in all, giving a stray late callback time to
    // appear.
    run(4);
    EXPECT_TRUE(full.states.empty());
    EXPECT_TRUE(direct.states.empty());
    EXPECT_EQ(host->count("show_ads_full"), 0);
    EXPECT_FALSE(ads->isAdsShowing);
    EXPECT_FALSE(screen().fullScreenShowing());
}

TEST_F(AdmobAds, PluginThreadCallbacksReachTheAdapterAtTheNextDrainInOrder) {
    begin();
    run(1.5);  // past the start-up preloads
    // A start-up preload may have filled this already; clearing it lets the load below begin anew.
    my->isFullLoaded = false;
    my->loadFull(false, nullptr);
    // Delivers the plugin threads' reports without running a frame, which separates queued from
    // heard.
    plat::DesktopAdmobPlugin::flushAll();
    EXPECT_TRUE(my->isFullLoading);  // reported, not yet heard
    EXPECT_FALSE(my->isFullLoaded);
    frame();
    EXPECT_TRUE(my->isFullLoaded);

    // A callback nobody subscribed to posts nothing.
    AdsAdmobBridge::onJavaCallback(AdsAdmobMyBridge::Channel(), "onFullImpresstion", "");
    EXPECT_EQ(AdsProcessCB::pending(), 0u);
    // Two callbacks raise their events in the order reported, error text unchanged.
    std::vector<std::string> heard;
    int a =
        AdsAdmobMyBridge::Channel().subscribe(AdmobEvent::BNClick, [&](auto&) { heard.push_back("click"); });
    int b =
        AdsAdmobMyBridge::Channel().subscribe(AdmobEvent::BNLoadFail, [&](auto& e) { heard.push_back(e); });
    AdsAdmobBridge::onJavaCallback(AdsAdmobMyBridge::Channel(), "onBannerClick", "");
    AdsAdmobBridge::onJavaCallback(AdsAdmobMyBridge::Channel(), "onBannerLoadFail", "");
    EXPECT_TRUE(heard.empty());
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"click", ""}));
    // The handlers hold references to the local `heard`, so they must leave the channel before it
    // goes out of scope.
    AdsAdmobMyBridge::Channel().unsubscribe(AdmobEvent::BNClick, a);
    AdsAdmobMyBridge::Channel().unsubscribe(AdmobEvent::BNLoadFail, b);
}

TEST_F(AdmobAds, NativeMessagesOfTheOtherPlatformDoWhatTheListenerDoes) {
    begin();
    // Fakes a load in progress, flags and callback, so the message alone has to complete it.
    my->isFullLoaded = false;
    my->isFullLoading = true;
    StateLog loaded;
    my->cbFullLoad = loaded.cb();
    engine->world().sendMessage("AdsAdmobMyBridge", "iOSCBFullLoaded", "");
    // The message is queued like a plugin callback and takes effect at the next frame.
    EXPECT_TRUE(loaded.states.empty());
    frame();
    EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_LOAD_OK});
    EXPECT_FALSE(low->isFullLoaded);  // the other stack did not hear it
}

TEST_F(AdmobAds, FloorStringsKeepOnlyAdMobUnitsWithTheSceneUnitLast) {
    struct Case {
        std::string floor;
        std::vector<std::string> units;
    };
    // Entries without the AdMob prefix are dropped, such as "other". Spaces are not trimmed, so "
    // ca-app-pub-1/b" with its leading space is dropped too, while "own" still closes the list.
    for (const Case& c : {
             Case{"", {"own"}},
             Case{"ca-app-pub-1/a;other;ca-app-pub-1/c", {"ca-app-pub-1/a", "ca-app-pub-1/c", "own"}},
             Case{"ca-app-pub-1/a; ca-app-pub-1/b", {"ca-app-pub-1/a", "own"}},
         }) {
        std::vector<std::string> got;
        for (auto& u : parseFloorUnits(c.floor, "own"))
            got.push_back(u.adsid);
        EXPECT_EQ(got, c.units) << c.floor;
    }
}

TEST_F(AdmobAds, BannerWalksTheFloorAndReshowsTheUnitThatDelivered) {
    prefs().setString("conf_banner_floor_ecpm", "");
    begin();
    StateLog first;
    // The first call returns false because no banner is ready; it starts the load, and the banner
    // appears once that is delivered.
    EXPECT_FALSE(my->showBanner(0, BOTTOM, 0, first.cb(), 0));
    settle();
    EXPECT_EQ(first.states, std::vector<AD_State>{AD_LOAD_OK});
    EXPECT_TRUE(screen().bannerVisible());
    EXPECT_FALSE(screen().bannerAtTop());
    StateLog second;
    // Now the loaded unit is reused: the call returns true, and AD_SHOW and the move to the top
    // are expected without a frame in between.
    EXPECT_TRUE(my->showBanner(0, TOP, 0, second.cb(), 0));
    EXPECT_EQ(second.states, std::vector<AD_State>{AD_SHOW});
    EXPECT_TRUE(screen().bannerAtTop());
    my->hideBanner(0);
    EXPECT_FALSE(screen().bannerVisible());
}
