/*
 * Follows the controller from start-up to its first ads: building the network lists, choosing a
 * country record, checking the open-ad conditions, and serving banner, native and house ads.
 * Scripted adapters count the requests and fill or fail as told. Prefs that shape the lists are
 * set before launch(), which builds them, while values read at request time may change later.
 * Banner results come a frame after the request, which is why checks follow frame() or advance().
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"

using namespace adstest;
using Ids = std::vector<int>;

namespace {

class AdsSetup : public AdsFixture {};

// Reads through each reference without a null check, so the lists must hold live adapters.
Ids idsOf(const std::vector<eng::Ref<AdsBase>>& list) {
    Ids out;
    for (auto& a : list)
        out.push_back(a->adsType);
    return out;
}

struct ListCase {
    const char* name;
    Ids enabled, disabled;
    const char* stepFull;
    Ids circle, re;
};

}  // namespace

TEST(AdsSetupLists, ListsFollowTheStepIdsAndTheEnabledFilter) {
    // In the fill-in case network 3 is disabled, which empties the circle, so the enabled adapters
    // enter as 0, 6 although 6 was created first. In the fallback case network 10 is appended
    // after 0 without being named; where the text already names it, it is not added again.
    const ListCase cases[] = {
        {"id given twice", {6}, {}, "cir:6,6#re:", {6, 6}, {}},
        {"fill-in in registry order", {6, 0}, {3}, "cir:3#re:0", {0, 6}, {0}},
        {"unknown ids skipped", {6}, {}, "cir:9,6#re:8", {6}, {}},
        {"nothing enabled: all may enter", {}, {1, 3}, "cir:3,1#re:1", {3, 1}, {1}},
        {"second AdMob joins the fallback", {6, 0, 10}, {}, "cir:6#re:0", {6}, {0, 10}},
        {"second AdMob not twice", {6, 10}, {}, "cir:6#re:10", {6}, {10}},
    };
    for (const auto& c : cases) {
        // Each case gets a fixture, and with it an engine, of its own, so adapters and prefs do
        // not carry over. TestBody() is pure virtual in the test base class and needs an override
        // before the struct can be created here.
        struct Run : AdsFixture {
            void TestBody() override {}
        } run;
        for (int id : c.enabled)
            run.network(id, true);
        for (int id : c.disabled)
            run.network(id, false);
        run.prefs().setString("cf_step_full", c.stepFull);
        AdsHelper* ads = run.launch();
        EXPECT_EQ(idsOf(ads->listStepShowFullCircle), c.circle) << c.name;
        EXPECT_EQ(idsOf(ads->listStepShowFullRe), c.re) << c.name;
    }
}

TEST_F(AdsSetup, StartUpStartsEveryAdapterAndPreloadsAfterAMoment) {
    auto* max = network(6);
    auto* admob = network(0);
    configure = [](AdsHelper& a) { a.isFullLoadStart = a.isGiftLoadStart = true; };
    launch();
    EXPECT_EQ(max->initCalls, 1);
    EXPECT_EQ(admob->initCalls, 1);
    // The preload is still outstanding after one second and done 0.15 s later, so the two checks
    // bracket its delay.
    advance(1.0);
    EXPECT_EQ(max->loadFullCalls, 0);
    advance(0.15);
    EXPECT_EQ(max->loadFullCalls, 1);
    EXPECT_EQ(max->loadGiftCalls, 1);
    EXPECT_EQ(admob->loadFullCalls, 1) << "the AdMob adapter loads alongside";
    // The load requests have been made by now; one more frame lets the adapters' answers arrive
    // before readiness is checked.
    frame();
    EXPECT_TRUE(ads->isFull4Show(false, true, false));
    EXPECT_TRUE(ads->isGift4Show(true));
}

TEST_F(AdsSetup, CountryChoiceUsesTheCountryRecordOrDefaultAndStoresIt) {
    network(6);
    network(0);
    launch();
    auto vn = std::make_shared<ObjectAdsCf>("VN");
    // Loading comes first, because it would overwrite the two values set below.
    vn->loadFromPlayerPrefs();
    vn->fullTotalOfday = 7;
    vn->fullStepShowCircle = {0};
    ads->adsConfigAllRegion["VN"] = vn;

    host->country = "VN";
    ads->configWithRegion();
    EXPECT_EQ(ads->currConfig, vn);
    // Choosing a record also writes it to the store and rebuilds the network lists, here down to
    // network 0 alone.
    EXPECT_EQ(prefs().getInt("cf_fullTotalOfday"), 7);
    EXPECT_EQ(idsOf(ads->listStepShowFullCircle), Ids{0});
    EXPECT_EQ(host->appOpenConfigs, 1);

    host->country = "US";
    ads->configWithRegion();
    EXPECT_EQ(ads->currConfig->countrycode, "default");

    ads->adsConfigAllRegion.clear();
    ads->configWithRegion();
    EXPECT_EQ(ads->currConfig->countrycode, "default") << "neither record: the one in force stays";
    // Three choices but two configurations: the last one found no record and changed nothing.
    EXPECT_EQ(host->appOpenConfigs, 2);
}

TEST_F(AdsSetup, OpenAdGateChecksLaunchesLevelAndFirstOpenMode) {
    launch();
    struct Case {
        int showAt, launches, level, levelShow, firstMode;
        int first, other;
    };
    // The first row fails on launches (1 of 2) and the third on level (2 of 3), while the second
    // meets both minimums exactly and passes. A showAt of 0 blocks everything. In a passing row
    // the first open returns the mode itself, so mode 0 refuses it while later opens still get 1.
    const Case cases[] = {
        {2, 1, 5, 3, 2, 0, 0}, {2, 2, 3, 3, 2, 2, 1}, {2, 2, 2, 3, 2, 0, 0},
        {0, 9, 9, 3, 2, 0, 0}, {2, 5, 5, 3, 0, 0, 1},
    };
    for (const auto& c : cases) {
        prefs().setInt("cf_open_ad_showat", c.showAt);
        prefs().setInt("mem_gl_count_play", c.launches);
        prefs().setInt("cf_open_ad_level_show", c.levelShow);
        prefs().setInt("cf_open_ad_show_firstopen", c.firstMode);
        host->level = c.level;
        EXPECT_EQ(ads->isShowOpenAds(true), c.first) << c.showAt << "/" << c.launches << "/" << c.level;
        EXPECT_EQ(ads->isShowOpenAds(false), c.other) << c.showAt << "/" << c.launches << "/" << c.level;
    }
}

TEST_F(AdsSetup, EachBannerRequestStartsOneAdapterFurtherAlongTheCircle) {
    auto* max = network(6);
    auto* admob = network(0);
    prefs().setString("cf_step_banner", "cir:6,0#re:");
    launch();
    ads->showBanner(TOP, 0, 0);
    frame();
    EXPECT_EQ(max->bannerShows, 1);
    EXPECT_EQ(admob->bannerShows, 0);
    // The circle is 6, 0: the first request began at network 6, so this one begins at 0 although 6
    // would have filled again.
    ads->showBanner(TOP, 0, 0);
    frame();
    EXPECT_EQ(admob->bannerShows, 1);
    EXPECT_EQ(ads->stateMybanner, -1);
    EXPECT_EQ(ads->statusLoadBanner, 1);
}

TEST_F(AdsSetup, AFailedBannerMovesOnAndAnExhaustedWaterfallIsReported) {
    auto* max = network(6);
    auto* admob = network(0);
    max->bannerFill = false;
    prefs().setString("cf_step_banner", "cir:6#re:0");
    launch();
    ads->showBanner(BOTTOM, 320, 0);
    frame();
    // bannerShows counts requests, filled or not, so the failed attempt is visible here.
    EXPECT_EQ(max->bannerShows, 1);
    EXPECT_EQ(admob->bannerShows, 1) << "the fallback after the circle failed";
    EXPECT_EQ(host->count("ErrShowBanner"), 0);

    admob->bannerFill = false;
    ads->showBanner(BOTTOM, 320, 0);
    frame();
    // Both networks fail, yet there is one report: it stands for the whole waterfall, not for each
    // adapter.
    EXPECT_EQ(host->count("ErrShowBanner"), 1);
}

TEST_F(AdsSetup, BannersWaitForTheConfiguredApiLevel) {
    auto* max = network(6);
    launch();
    // Set after launch(), so the limit must be read when the banner is requested; 21 is below 24
    // and nothing goes out.
    prefs().setInt("android_build_ver_show_bn", 24);
    host->apiLevel = 21;
    ads->showBanner(TOP, 0, 0);
    frame();
    EXPECT_EQ(max->bannerShows, 0);
    EXPECT_FALSE(ads->isShowBanner);
}

TEST_F(AdsSetup, BannerWatchdogRetriesABannerThatNeverLoaded) {
    auto* max = network(6);
    max->bannerFill = false;
    max->answerDelay = 5;  // the network reports its failure 5 s after the request
    prefs().setString("cf_step_banner", "cir:6#re:");
    launch();
    ads->showBanner(TOP, 0, 0);
    advance(5.1);
    ASSERT_EQ(ads->statusLoadBanner, -1);
    EXPECT_EQ(host->count("ErrShowBanner"), 1);
    advance(15);  // first tick: the failure is 15 s old
    EXPECT_EQ(max->bannerShows, 1);
    // Ticks come 20 s apart, at about 20 s and 40 s. The failure dates from 5 s, so its age is 15
    // s at the first tick, too young for a retry, and 35 s at the second, where the old banner is
    // destroyed and requested again.
    advance(20);  // second tick: 35 s
    EXPECT_EQ(max->bannerDestroys, 1);
    EXPECT_EQ(max->bannerShows, 2);
    EXPECT_TRUE(ads->isShowBanner);

    ads->hideBanner(0);
    // 40 s covers two more ticks, so a retry would have had its chance.
    advance(40);
    EXPECT_EQ(max->bannerShows, 2) << "no banner wanted: nothing is requested";
}

TEST_F(AdsSetup, NativeRotationWalksOnlyThePrimaryAdmob) {
    auto* admob = network(0);
    auto* max = network(6);
    launch();
    ads->showNative(0, 0, 100, 50);
    EXPECT_EQ(admob->nativeShows, 1);
    EXPECT_EQ(max->nativeShows, 0);
    EXPECT_TRUE(ads->listStepShowNative.empty()) << "consumed by the rotation";
    // The list was used up by the first call, so a second show proves that the rotation is filled
    // again.
    ads->showNative(0, 0, 100, 50);
    EXPECT_EQ(admob->nativeShows, 2);
}

TEST_F(AdsSetup, HouseBannerOpensItsLinkAndShowsItsPictureUntilANetworkBannerShows) {
    prefs().setString("key_my_banner", "https://house.example/banner.png;https://house.example/go");
    network(6);
    launch();
    auto* o = engine->world().create("HouseBanner", root);
    auto* img = o->add<eng::UiImage>();
    auto* button = o->add<eng::UiButton>();
    ads->showMyBanner(button);
    // The button stays disabled until the picture arrives, so an empty banner cannot be pressed.
    EXPECT_FALSE(button->interactable);
    ASSERT_EQ(host->images.size(), 1u);
    EXPECT_EQ(host->images[0].first, "https://house.example/banner.png 640x100");
    auto picture = std::make_shared<eng::Sprite>();
    host->images[0].second(picture);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(img->sprite.ptr, picture);
    button->click();
    EXPECT_EQ(host->links, std::vector<std::string>{"https://house.example/go"});

    // Once a network banner has shown, the house banner is neither loaded nor enabled.
    ads->showBanner(TOP, 0, 0);
    // Gives the network banner time to load and show, which is the condition that shuts out the
    // house banner.
    advance(0.1);
    ads->showMyBanner(button);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(host->images.size(), 1u);
    // click() runs the listener even though the button is disabled, and that makes the count
    // possible: one link before plus one now is 2, while a second listener would have made it 3.
    button->click();
    EXPECT_EQ(host->links.size(), 2u);  // one listener, not two
}
