#include <gtest/gtest.h>

#include "ads/AdapterFixture.h"
#include "ads/adapters/admob/AdsAdmobMy.h"
#include "ads/adapters/max/AdsMax.h"
#include "ads/mediation/ObjectAdsCf.h"

using namespace adstest;
using plat::AdsMode;
using plat::adUnitLoads;
using plat::setAdUnitMode;

namespace {

constexpr const char* kMaxFull = "max-full-unit";
constexpr const char* kMaxGift = "max-gift-unit";
constexpr const char* kOwnFull = "ca-app-pub-0000/full-own";

/// The controller's gates over the mediation and AdMob adapters, whose pretend networks
/// are told unit by unit what to answer, and adverts watched on the pretend screen.
class RealWaterfall : public AdapterFixture {
public:
    RealWaterfall() { addAdmobBridges(); }
    void begin(const std::string& step = "cir:6#re:0") {
        mx = mediator();
        my = primaryAdmob();
        start(step);
        run(1.5);  // past the start-up preloads
    }
    bool showFull(StateLog& log, int level = 5, bool checkNumover = false) {
        return ads->showFull(false, level, false, false, "win_level", false, checkNumover, log.cb());
    }
    /// The player closes the interstitial on screen.
    void closeFull() {
        ASSERT_TRUE(screen().interstitialShowing());
        screen().pressClose();
        run(0.2);
    }
    /// The player watches the rewarded advert to its end and closes it.
    void watchGift() {
        run(PretendAdScreenSeconds);
        ASSERT_TRUE(screen().fullScreenShowing());
        screen().pressClose();
        run(0.2);
    }
    static constexpr double PretendAdScreenSeconds = plat::PretendAdScreen::kRewardSeconds + 0.2;

    AdsMax* mx = nullptr;
    AdsAdmobMy* my = nullptr;
};

}  // namespace

TEST_F(RealWaterfall, InterstitialGapDayAllowanceAndOpenAdGate) {
    prefs().setInt("mem_ads_count_showFull", 2);
    begin();
    StateLog first;
    ASSERT_TRUE(showFull(first));
    EXPECT_EQ(host->count("show_ads_full_6"), 1);
    closeFull();
    EXPECT_EQ(first.states, (std::vector<AD_State>{AD_SHOW, AD_CLOSE}));

    run(19.5);  // 20 s after the last show; the gap is 30 s
    int loads = adUnitLoads(kMaxFull);
    StateLog soon;
    EXPECT_FALSE(showFull(soon));
    settle();
    EXPECT_GT(adUnitLoads(kMaxFull), loads) << "too soon starts a preload";
    EXPECT_TRUE(mx->isFullLoaded);
    EXPECT_FALSE(showFull(soon)) << "ready, and still too soon";
    EXPECT_FALSE(screen().fullScreenShowing());

    // An open ad needs only 5 s since the last interstitial; it spends the allowance too.
    StateLog open;
    ASSERT_TRUE(ads->showFull(true, 99, false, false, "OpenAds", false, false, open.cb()));
    closeFull();
    EXPECT_EQ(open.states, (std::vector<AD_State>{AD_SHOW, AD_CLOSE}));
    EXPECT_EQ(ads->countFullShowOfDay, 0);

    run(40);
    loads = adUnitLoads(kMaxFull);
    StateLog capped, loaded;
    EXPECT_FALSE(showFull(capped));
    ads->loadFull4ThisTurn(true, 99, false, loaded.cb());
    settle();
    EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_LOAD_FAIL});
    EXPECT_EQ(adUnitLoads(kMaxFull), loads) << "the day's allowance used up starts no preload";
    EXPECT_TRUE(soon.states.empty() && capped.states.empty()) << "a refused request hears nothing";

    mx->loadFull(true, nullptr);
    settle();
    EXPECT_TRUE(ads->showFull(true, 99, false, false, "OpenAds", false, false, nullptr))
        << "an open ad is not held to the allowance";
    closeFull();
}

TEST_F(RealWaterfall, RewardedGapAndDayAllowance) {
    prefs().setInt("mem_ads_count_showGift", 2);
    begin();
    StateLog first;
    ASSERT_EQ(ads->showGift(5, "revive", first.cb()), 0);
    watchGift();
    EXPECT_EQ(first.states, (std::vector<AD_State>{AD_SHOW, AD_REWARD_OK, AD_CLOSE}));

    // Within the 5 s gap: refused, and a preload starts.
    int loads = adUnitLoads(kMaxGift);
    StateLog soon;
    EXPECT_EQ(ads->showGift(5, "revive", soon.cb()), -1);
    settle();
    EXPECT_GT(adUnitLoads(kMaxGift), loads);
    run(5);
    StateLog second;
    ASSERT_EQ(ads->showGift(5, "revive", second.cb()), 0);
    watchGift();
    EXPECT_EQ(second.count(AD_REWARD_OK), 1);

    // The allowance is used up: refused, and a preload answers nothing at all.
    run(6);
    loads = adUnitLoads(kMaxGift);
    StateLog capped, loaded;
    EXPECT_EQ(ads->showGift(5, "revive", capped.cb()), -1);
    ads->loadGift4ThisTurn(5, loaded.cb());
    run(1);
    EXPECT_TRUE(loaded.states.empty());
    EXPECT_EQ(adUnitLoads(kMaxGift), loads);
    EXPECT_TRUE(soon.states.empty() && capped.states.empty());
}

TEST_F(RealWaterfall, NumoverGateRefusesBeforeTheCapTestAndItsPreloadWaitsForTheNthRequest) {
    prefs().setString("cf_fullNumover", "5,20,3");
    prefs().setInt("cf_fullDeltatime", 0);
    begin();
    StateLog log;
    ASSERT_TRUE(showFull(log, 10, true)) << "the first request of a launch passes";
    closeFull();

    StateLog early;
    ads->loadFull4ThisTurn(false, 10, true, early.cb());
    EXPECT_EQ(early.states, std::vector<AD_State>{AD_LOAD_FAIL}) << "the gate would refuse the next request";
    EXPECT_FALSE(showFull(log, 10, true));
    EXPECT_FALSE(showFull(log, 10, true));
    EXPECT_EQ(host->count("show_ads_full_call"), 1) << "refused before the cap test";

    StateLog loaded;
    ads->loadFull4ThisTurn(false, 10, true, loaded.cb());
    settle();
    EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_LOAD_OK});
    ASSERT_TRUE(showFull(log, 10, true)) << "the third request after a show";
    EXPECT_EQ(host->count("show_ads_full_6"), 2);
    closeFull();
    EXPECT_EQ(log.count(AD_CLOSE), 2);
}

TEST_F(RealWaterfall, DemandPolicyHoldsDiscardsAndSkipsTheMediatorsOwnDemandBelowItsLevel) {
    max().setServingNetwork("AppLovin");
    prefs().setInt("cf_fullDeltatime", 0);
    prefs().setInt("cf_giftDeltatime", 0);
    prefs().setInt("cf_state_show_applovin", 1);
    prefs().setInt("lv_show_apploovin", 10);
    setAdUnitMode(kOwnFull, AdsMode::None);  // AdMob's start-up interstitial does not fill
    begin();
    StateLog log;
    ASSERT_TRUE(showFull(log)) << "the start-up ad came at level 99, above the policy level";
    closeFull();
    setAdUnitMode(kOwnFull, std::nullopt);

    // Hold: the mediator's own ad is kept back, and AdMob, loaded alongside, shows.
    ads->loadFull4ThisTurn(false, 5, false, nullptr);
    settle();
    EXPECT_TRUE(mx->isFullLoaded);
    EXPECT_EQ(mx->getFullLoaded(false), 0);
    ASSERT_TRUE(showFull(log));
    EXPECT_EQ(host->count("show_ads_full_0"), 1);
    closeFull();
    clock->advance(60'001);  // after the hold it is offered like any other
    ASSERT_TRUE(showFull(log));
    EXPECT_EQ(host->count("show_ads_full_6"), 2);
    closeFull();

    // Discard: the first own ad goes and another is loaded while the caller waits.
    ads->currConfig->stateShowAppLlovin = 3;
    int loads = adUnitLoads(kMaxFull);
    StateLog discarded;
    ads->loadFull4ThisTurn(false, 5, false, discarded.cb());
    settle();
    EXPECT_EQ(discarded.states, std::vector<AD_State>{AD_LOAD_OK});
    EXPECT_EQ(adUnitLoads(kMaxFull) - loads, 2);

    // Mode 2: the load walk passes the mediator by and its rewarded ad is not ready.
    ads->currConfig->stateShowAppLlovin = 2;
    loads = adUnitLoads(kMaxGift);
    ads->loadGift4ThisTurn(8, nullptr);
    settle();
    EXPECT_EQ(adUnitLoads(kMaxGift), loads);
    EXPECT_TRUE(mx->isGiftLoaded) << "loaded at start-up";
    StateLog gift;
    ASSERT_EQ(ads->showGift(8, "revive", gift.cb()), 0);
    EXPECT_EQ(host->count("show_ads_reward_0"), 1);
    watchGift();
    EXPECT_EQ(gift.states, (std::vector<AD_State>{AD_SHOW, AD_REWARD_OK, AD_CLOSE}));
}

TEST_F(RealWaterfall, AdMobFloorsWalkTheirUnitsInOrderWithTheSceneUnitLast) {
    prefs().setString("conf_full_floor_ecpm", "ca-app-pub-1111/f1;ca-app-pub-1111/f2");
    prefs().setString("conf_banner_floor_ecpm", "ca-app-pub-1111/b1;ca-app-pub-1111/b2");
    setAdUnitMode("ca-app-pub-1111/f1", AdsMode::None);
    setAdUnitMode("ca-app-pub-1111/b1", AdsMode::None);
    begin("cir:0#re:");
    EXPECT_EQ(adUnitLoads("ca-app-pub-1111/f1"), 1);
    EXPECT_EQ(adUnitLoads("ca-app-pub-1111/f2"), 1);
    EXPECT_EQ(adUnitLoads(kOwnFull), 0);
    StateLog full;
    ASSERT_TRUE(showFull(full));
    closeFull();
    EXPECT_EQ(full.states, std::vector<AD_State>{AD_CLOSE});

    // Nothing fills: each unit is asked once more, the scene's last, then one failure.
    setAdUnitMode("ca-app-pub-1111/f2", AdsMode::None);
    setAdUnitMode(kOwnFull, AdsMode::None);
    StateLog loaded;
    ads->loadFull4ThisTurn(false, 5, false, loaded.cb());
    run(0.5);
    EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_LOAD_FAIL});
    EXPECT_EQ(adUnitLoads("ca-app-pub-1111/f1"), 2);
    EXPECT_EQ(adUnitLoads("ca-app-pub-1111/f2"), 2);
    EXPECT_EQ(adUnitLoads(kOwnFull), 1);

    // The banner floor: the unit that delivered is the one shown again.
    ads->showBanner(BOTTOM, 0, 0);
    run(0.3);
    EXPECT_TRUE(screen().bannerVisible());
    ads->hideBanner(0);
    ads->showBanner(TOP, 0, 0);
    run(0.3);
    EXPECT_TRUE(screen().bannerVisible());
    EXPECT_TRUE(screen().bannerAtTop());
    EXPECT_EQ(adUnitLoads("ca-app-pub-1111/b1"), 1);
    EXPECT_EQ(adUnitLoads("ca-app-pub-1111/b2"), 2);
}

TEST_F(RealWaterfall, StaticAdsModeLeadsWithTheAdMobSplashUnitUpToItsLevel) {
    constexpr const char* kSplash = "ca-app-pub-0000/splash-own";
    prefs().setInt("cf_lv_static_ads", 5);
    prefs().setString("conf_full_floor_ecpm", "ca-app-pub-1111/f1");
    for (const char* unit : {"ca-app-pub-1111/f1", kOwnFull, kSplash})
        setAdUnitMode(unit, AdsMode::None);
    begin();
    my->splashId = kSplash;
    const int floorLoads = adUnitLoads("ca-app-pub-1111/f1");
    auto ids = [](const std::vector<eng::Ref<AdsBase>>& list) {
        std::vector<int> out;
        for (auto& a : list)
            out.push_back(a->adsType);
        return out;
    };

    // At level 3 AdMob leads and every floor step asks for its splash unit; when that
    // keeps failing the walk goes on to the mediator, first in the fallback list.
    StateLog loaded;
    ads->loadFull4ThisTurn(false, 3, false, loaded.cb());
    run(0.5);
    EXPECT_TRUE(ads->isChangeToStaticAds);
    EXPECT_EQ(ids(ads->listStepShowFullCircle), std::vector<int>{0});
    EXPECT_EQ(ids(ads->listStepShowFullRe), (std::vector<int>{6, 0}));
    EXPECT_EQ(adUnitLoads(kSplash), 2);
    EXPECT_EQ(adUnitLoads("ca-app-pub-1111/f1"), floorLoads);
    EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_LOAD_OK});

    // Past its level the mode ends and the configured lists come back.
    ads->loadFull4ThisTurn(false, 6, false, nullptr);
    EXPECT_FALSE(ads->isChangeToStaticAds);
    EXPECT_EQ(ids(ads->listStepShowFullCircle), std::vector<int>{6});
    EXPECT_EQ(ids(ads->listStepShowFullRe), std::vector<int>{0});
}
