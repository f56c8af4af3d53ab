/*
 * Sends messages to the bridge object by name and checks what follows: logged events, the world's
 * time scale, prefs and consent strings. The fixture sets up the bridge, passing open-ad
 * conditions and a single ad network, then swaps in a consent recorder for the length of a test.
 * The last test starts from the Java class calls instead and waits for their answers to travel
 * back through the bridge.
 */
#include <gtest/gtest.h>

#include "ads/AdapterFixture.h"
#include "ads/adapters/max/AdsMax.h"
#include "ads/billboards/AdmixPlacement.h"
#include "ads/mediation/GameAdsHelperBridge.h"
#include "platform/NativeMessages.h"

using namespace adstest;

namespace {

struct ConsentRecorder : AdmixService {
    std::vector<std::string> consents;
    // Leaves the answer callback uncalled, so no consent reaches the recorder except through
    // setConsent().
    void request(const std::string&, Answer) override {}
    void setConsent(const std::string& c) override { consents.push_back(c); }
};

class OpenAdRoute : public AdapterFixture {
public:
    OpenAdRoute() {
        // A static flag outlives the test that changed it, and a shown open ad clears it, so each
        // test sets it again.
        GameAdsHelperBridge::isFirst = true;
        root->world().create("Bridge", root)->add<GameAdsHelperBridge>();
        // These values pass the open-ad conditions: 3 launches against a minimum of 2, and level 5
        // against a minimum of 3.
        prefs().setInt("cf_open_ad_showat", 2);
        prefs().setInt("mem_gl_count_play", 3);
        prefs().setInt("cf_open_ad_level_show", 3);
        host->level = 5;
        mx = adapter<AdsMax>(6, [](AdsMax& a) {
            a.android_app_id = "desk-max-key";
            a.android_full_id = "max-full-unit";
            a.android_splash_id = "max-splash-unit";
            a.android_gift_id = "max-gift-unit";
        });
        // Names network 6 in the circle and leaves the fallback empty, so this adapter is the one
        // that can serve the ad.
        start("cir:6#re:");
        run(0.3);
        previous = AdmixService::install(&consent);
    }
    // Puts the earlier service back while the consent member still exists, because members are
    // destroyed after this body has run.
    ~OpenAdRoute() override { AdmixService::install(previous); }
    void send(const char* method, const char* text = "") {
        engine->world().sendMessage("GameAdsHelperBridge", method, text);
        settle(2);
    }
    AdsMax* mx = nullptr;
    ConsentRecorder consent;
    AdmixService* previous = nullptr;
};

}  // namespace

TEST_F(OpenAdRoute, AReturnToTheAppShowsAnInterstitialAsOpenAdWithTheGameFrozen) {
    // The first open ad asks for the splash unit; only the full unit is loaded, and shows.
    send("showOpenAd", "resume");
    EXPECT_EQ(host->count("show_ads_full_open_call"), 1);
    EXPECT_EQ(host->count("show_ads_full_open"), 1);
    EXPECT_EQ(engine->world().timeScale(), 0);
    EXPECT_FALSE(GameAdsHelperBridge::isFirst);
    // Frames go on while game time stands still, which shows that the freeze lasts until the close
    // and does not run out by itself.
    run(0.3);
    EXPECT_EQ(engine->world().timeScale(), 0) << "until the player closes it";
    screen().pressClose();
    run(0.3);
    EXPECT_EQ(engine->world().timeScale(), 1);
    EXPECT_FALSE(ads->isAdsShowing);
}

TEST_F(OpenAdRoute, AOneShotSkipIsUsedUpAndTheNextRequestShows) {
    host->setAlowShowOpen(false);
    send("showOpenAd");
    // The refused request logs no call, turns the permission back on and leaves isFirst alone, so
    // the next request still counts as the first.
    EXPECT_EQ(host->count("show_ads_full_open_call"), 0);
    EXPECT_TRUE(host->isAlowShowOpen());
    EXPECT_TRUE(GameAdsHelperBridge::isFirst);
    send("showOpenAd");
    EXPECT_EQ(host->count("show_ads_full_open"), 1);
}

TEST_F(OpenAdRoute, RepeatRequestsRunOnlyForShowTypeTwo) {
    // Changes the record in force directly; 4 is also the default of a first launch, under which
    // repeat requests are ignored.
    ads->currConfig->OpenAdShowtype = 4;
    send("showOpenAdsRe");
    EXPECT_EQ(host->count("show_ads_full_open_call"), 0);
    ads->currConfig->OpenAdShowtype = 2;
    send("showOpenAdsRe");
    EXPECT_EQ(host->count("show_ads_full_open_call"), 1);
}

TEST_F(OpenAdRoute, PlatformOpenAdReportsAndConsentMessages) {
    send("onShowOpenNative", "onAdClose");
    send("onShowOpenNative", "other");
    EXPECT_EQ(host->count("show_ads_open_onAdClose"), 1);
    // The message text becomes the end of the event name. A total of one event shows that "other"
    // was dropped, not logged under another name.
    EXPECT_EQ(host->events.size(), 1u);
    // Ten characters are refused and eleven accepted: a consent string has to be longer than 10.
    send("AndroidCBCMP", "0123456789");
    send("AndroidCBCMP", "0123456789A");
    EXPECT_EQ(consent.consents, std::vector<std::string>{"0123456789A"});
    send("AndroidCBOnShowCMP");
    EXPECT_EQ(prefs().getInt("mem_show_CMP"), 1);
}

TEST_F(OpenAdRoute, DesktopConsentFormAndAppOpenAdAnswerThroughTheBridgeOnTheirThread) {
    plat::NativeMessages::attach(&engine->world());
    plat::JavaClass util("orvex.plugin.util.GameUtil");
    util.callStatic("ShowconsentCMP", plat::JavaValue(), false);
    util.callStatic("configAppOpenAd", plat::JavaValue(), 0, 2, 1, 0, std::string("open-unit-0001"));
    EXPECT_TRUE(util.callStatic<bool>("isOpenAdLoaded"));
    util.callStatic("showAppOpenAd", true);
    EXPECT_TRUE(screen().fullScreenShowing());
    screen().pressClose();
    // Both answers arrive from another thread at no fixed moment, so the loop alternates a short
    // sleep with a frame that lets them be delivered. It stops once both are in, or after 200
    // rounds, when the checks below fail instead of hanging.
    for (int i = 0; i < 200 && (consent.consents.empty() || !host->count("show_ads_open_onAdClose")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frame();
    }
    // Detaches the world before the fixture destroys it, so a late message has no dead world to go
    // to.
    plat::NativeMessages::attach(nullptr);
    EXPECT_EQ(prefs().getInt("mem_show_CMP"), 1);
    ASSERT_EQ(consent.consents.size(), 1u);
    EXPECT_GT(consent.consents[0].size(), 10u);
    EXPECT_EQ(host->count("show_ads_open_onAdClose"), 1);
}
