/*
 * Runs the SDK's start-up against recorded ads, analytics and prefs, moving a simulated clock by
 * hand. launchScene starts a session and adds the SDK components to one object; a test then steps
 * frames and checks what they stored, sent or showed. Calling quit() and launching again stands
 * for a restart: prefs and the analytics log carry over, while the scene is built anew. Pointers
 * into a scene must therefore be fetched again after each launch.
 */
#include "engine/ui/UiGraphic.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "platform/Platform.h"
#include "platform/desktop/SdkPlugins.h"
#include "sdk/SdkHarness.h"
#include "sdk/config/AdjustHelper.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/core/PopupHost.h"
#include "sdk/core/SDKManager.h"
#include "sdk/core/SdkPopups.h"
#include "sdk/device/GameHelper.h"

using namespace orvex::sdk;
using namespace sdk_test;

namespace {

// In milliseconds, the unit launch() takes: 24 * 60 * 60 * 1000.
constexpr int64_t kDay = 86'400'000;

/// Builds the SDK's popups in code, as their templates would, and counts what it made.
class CodePopups final : public PopupHost {
public:
    // Paths in the order asked for. The list belongs to the fixture through its popups member, so
    // a relaunch does not empty it.
    std::vector<std::string> made;
    // Needs a running world, since the current one is dereferenced unchecked. A path matched by
    // neither branch still yields a bare object, never null.
    eng::SceneObject* make(std::string_view path, eng::SceneObject* parent) override {
        made.emplace_back(path);
        eng::World& w = *eng::World::current();
        eng::SceneObject* o = w.create(std::string(path), parent);
        if (path == "Popup/PopupSplashLoading") {
            auto* s = o->add<SplashLoadingCtr>();
            s->imgFill = w.create("Fill", o)->add<eng::UiImage>();
            s->txtFill = w.create("Text", o)->add<eng::UiText>();
        } else if (path == "Popup/PopupUpdate") {
            auto* u = o->add<UpdateGameController>();
            u->btClose = w.create("Close", o);
        }
        return o;
    }
    void show(eng::SceneObject& p) override { p.setActive(true); }
    void hide(eng::SceneObject& p) override { p.setActive(false); }
};

class StartupTest : public SdkHarness {
protected:
    void SetUp() override { SdkHarness::SetUp(); }
    /// The scene's SDK objects, with an attribution token list covering every event.
    SDKManager* launchScene(bool splash = false, int64_t millis = 1'700'000'000'000) {
        // The launch comes first because the objects below are created in the world it starts.
        launch(millis);
        PopupHost::install(&popups);
        eng::SceneObject* o = world().create("SDK");
        auto* adjust = o->add<AdjustHelper>();
        // Size 9 makes index 8, the retention event, the last valid entry. The token text is what
        // the first test looks for in the analytics line.
        adjust->listEvent.resize(9);
        adjust->listEvent[8].TokenAndroid = "retention-token";
        auto* sdk = o->add<SDKManager>();
        // The fields are filled after add and before the first frame, so SDKManager must not
        // depend on them while it is being added.
        sdk->isShowSplashLoading = splash;
        sdk->PopupShowFirstAds = world().create("Cover");
        // Starts hidden, so that a later activeSelf() of true proves the gate raised the cover.
        sdk->PopupShowFirstAds->setActive(false);
        o->add<GameHelper>();
        return sdk;
    }
    CodePopups popups;
};

// The default clock reads 22:13:20 UTC, so one hour later is 23:13:20 on the same date, while kDay
// later is the next date. A larger offset in the same-day case would cross midnight.
TEST_F(StartupTest, FirstLaunchCountsAndSendsRetentionOncePerDay) {
    SDKManager* sdk = launchScene();
    // Checked before any frame: the counters are already written while the scene is being set up,
    // whereas the retention event is checked after a frame.
    EXPECT_EQ(prefs().getInt("mem_gl_count_play"), 1);
    EXPECT_EQ(prefs().getInt("mem_ver_app_ins"), 1);
    EXPECT_TRUE(sdk->flagNewDay);
    frame();
    EXPECT_EQ(analyticsLines("adjust").size(), 1u);
    EXPECT_NE(analyticsLines("adjust")[0].find("retention-token"), std::string::npos);

    // Same day: no retention. A clock set back a day: no new day, date left alone.
    for (int64_t at : {1'700'000'000'000 + 3'600'000, 1'700'000'000'000 - kDay}) {
        quit();
        sdk = launchScene(false, at);
        frame();
        EXPECT_FALSE(sdk->flagNewDay);
        EXPECT_EQ(analyticsLines("adjust").size(), 1u);
    }
    // Each launch counts, even the one with the clock set back: 1 + 2 = 3.
    EXPECT_EQ(prefs().getInt("mem_gl_count_play"), 3);
    EXPECT_EQ(prefs().getInt("mem_day_4new"), 14);  // 2023-11-14, the first launch's date

    quit();
    // Measured from the first launch, not from the set-back one, so the date moves on by one from
    // the stored 14.
    sdk = launchScene(false, 1'700'000'000'000 + kDay);
    frame();
    EXPECT_TRUE(sdk->flagNewDay);
    EXPECT_EQ(analyticsLines("adjust").size(), 2u);
}

TEST_F(StartupTest, SplashFillsOverFiveSecondsThenTriesTheFirstOpenAd) {
    ads.firstOpen = 2;  // arms the gate
    ads.showType = 1;   // interstitial type
    ads.waitFirst = 60;
    SDKManager* sdk = launchScene(true);
    prefs().setInt("cf_open_ad_type", 1);
    frame();
    ASSERT_TRUE(sdk->splashLoadingCtr);
    SplashLoadingCtr* splash = sdk->splashLoadingCtr.get();
    EXPECT_FLOAT_EQ(splash->toTimeWait, 5);
    EXPECT_FALSE(sdk->isAllowShowFirstOpen);
    // 2.99 of 5 seconds is 0.598 of the time, just short of the point where the bar reaches 0.9.
    advance(2.99f);  // 60 % of the time: 90 % of the bar
    EXPECT_NEAR(splash->imgFill->fillAmount, 0.9f, 0.01f);
    // The percentage is cut down, not rounded: a bar a little under 0.9 still reads 89.
    EXPECT_EQ(splash->txtFill->text.substr(0, 2), "89");
    // A ready interstitial during the splash is not taken: the gate waits for its end.
    ads.full4Show = true;
    // This ends at 3.99 s, inside the 5 s splash; the next step ends at 5.09 s, just past it.
    advance(1.0f);
    EXPECT_EQ(sdk->stateShowFirstAds, 0);
    advance(1.1f);
    // The manager's reference is empty once the splash has ended, so the raw splash pointer must
    // not be used from here on.
    EXPECT_FALSE(sdk->splashLoadingCtr);
    EXPECT_TRUE(sdk->isAllowShowFirstOpen);
    // The splash end tried once (type 1 shows an interstitial through the ad core).
    EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "showFull OpenAds_first"), 1);
}

TEST_F(StartupTest, ShortSplashLastsThreeSeconds) {
    SDKManager* sdk = launchScene();
    frame();
    // Made directly from the popup factory, not by the manager, which was launched without a
    // splash. The manager's flag must follow the splash all the same.
    auto* s = popups.make("Popup/PopupSplashLoading", nullptr)->get<SplashLoadingCtr>();
    // A first argument of 2 still gives a wait of 3, the value minWait holds.
    s->showLoading(2, 0, 1);
    EXPECT_FLOAT_EQ(s->toTimeWait, 3);
    EXPECT_FLOAT_EQ(s->minWait, 3);
    EXPECT_FALSE(sdk->isAllowShowFirstOpen);
    advance(2.9f);
    EXPECT_TRUE(s->isActiveAndEnabled());
    // 2.9 + 0.2 = 3.1 s, just past the three-second wait.
    advance(0.2f);
    EXPECT_TRUE(sdk->isAllowShowFirstOpen);
}

TEST_F(StartupTest, ReadyInterstitialCoversAndFreezesThenShowsASecondLater) {
    ads.firstOpen = 2;
    ads.showType = 1;
    // Were the first try to succeed, the gate would be finished before the cover and freeze could
    // be seen.
    ads.showFullResult = false;  // the first try at the splash's end shows nothing
    SDKManager* sdk = launchScene();
    prefs().setInt("cf_open_ad_type", 1);
    frame();
    ads.full4Show = true;
    ads.showFullResult = true;
    advance(0.6f);
    EXPECT_EQ(sdk->stateShowFirstAds, 1);
    EXPECT_TRUE(sdk->PopupShowFirstAds->activeSelf());
    EXPECT_EQ(world().timeScale(), 0);
    // Other services answer on their own threads and may call in meanwhile: count shows.
    auto shows = [&] { return std::count(ads.calls.begin(), ads.calls.end(), "showFull OpenAds_first"); };
    // Earlier tries are already in the list, so the checks compare with this count instead of a
    // fixed number.
    auto before = shows();
    advance(0.8f);  // real time runs while game time stands
    EXPECT_EQ(shows(), before);
    // One second has now passed since the cover was seen up, so the show is due even if the cover
    // came in the last frame of the 0.6 s.
    advance(0.2f);
    EXPECT_EQ(shows(), before + 1);
    EXPECT_GE(sdk->flagTimeScale, 1);
    // The ad closes: the freeze ends.
    ads.lastCallback(AdsLink::kAdClose);
    // The closing callback must undo the freeze; without it game time would stand at 0 for good.
    // flagTimeScale falls back to 0 with it.
    EXPECT_EQ(world().timeScale(), 1);
    EXPECT_EQ(sdk->flagTimeScale, 0);
}

TEST_F(StartupTest, GateIsOffBelowTwoAndWithoutAnAdController) {
    ads.firstOpen = 1;
    SDKManager* sdk = launchScene();
    frame();
    EXPECT_EQ(sdk->tcheckFirstShow, SDKManager::kGateOff);
    quit();
    // Changed between quit() and the launch, so the new session starts without the ad controller.
    withAds = false;
    sdk = launchScene();
    frame();
    EXPECT_FALSE(sdk->doShowFirst(false, false));
    // A refused show must leave game time running, as no ad would ever close to end a freeze.
    EXPECT_EQ(world().timeScale(), 1);
}

TEST_F(StartupTest, UpdatePromptStatusOneShowsOnceStatusTwoAlways) {
    launchScene();
    auto& p = PlayerPrefsBase::Instance();
    p.setInt("update_status", 1);
    p.setInt("update_ver", 2);
    FIRhelper::checkUpdate();
    ASSERT_EQ(popups.made.size(), 1u);
    // Stays valid through the whole test because hide() only deactivates the popup and never
    // destroys it.
    auto* prompt = SDKManager::Instance()->updateGameController.get();
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->btClose->activeSelf());
    prompt->onclickClose();
    p.setInt("update_status", 1);  // a new parse restores the status
    FIRhelper::checkUpdate();
    EXPECT_FALSE(prompt->object().activeSelf());  // within 1800 minutes: not again
    // 1801 minutes is one past the limit. The status is not written again here, so the refused
    // check must have left it in force.
    clock->advance(1801LL * 60'000);
    FIRhelper::checkUpdate();
    EXPECT_TRUE(prompt->object().activeSelf());

    p.setInt("update_status", 2);
    // Closed first, so that the prompt being active afterwards can only come from the new check,
    // which ignores the 1800 minutes.
    prompt->onclickClose();
    FIRhelper::checkUpdate();
    EXPECT_TRUE(prompt->object().activeSelf());
    EXPECT_FALSE(prompt->btClose->activeSelf());
    EXPECT_EQ(p.getInt("update_status", 0), 2);

    // A game id of 3 characters and a 10-character link show nothing.
    prompt->onclickClose();
    // The status is still 2, which otherwise shows every time, so only these two strings can hold
    // the prompt back.
    p.setString("update_gameid", "abc");
    p.setString("update_link", "http://a.b");
    FIRhelper::checkUpdate();
    EXPECT_FALSE(prompt->object().activeSelf());
}

TEST_F(StartupTest, DeviceThreadAnswerIsHeldOnTheMainThreadInLowerCase) {
    launch();
    auto* platform = plat::Platform::current();
    ASSERT_TRUE(platform);
    prefs().setString("mem_countryCode", "default");
    prefs().setString("key_ads_identify", "00000000-0000-0000-0000-000000000000");
    // Registered before GameHelper is added, so its first request already finds the plug-ins.
    auto state = plat::registerSdkPlugins(platform->java(), platform->device(), plat::AdsMode::Fill);
    {
        // The worker thread shares this state. The inner block frees the lock before GameHelper
        // starts and the worker needs it.
        std::lock_guard lock(state->mutex);
        state->country = "VN";
        state->adsId = "ad-id-123";
    }
    auto* g = add<GameHelper>();
    EXPECT_TRUE(g->AdsIdentify.empty());  // the all-zero id was dropped
    frame();
    // Waits until the worker has delivered its answers, so the next check shows they are held back
    // and not merely late.
    state->worker.flush();
    EXPECT_EQ(g->countryCode, "default");  // not written from the plug-in's thread
    frame();
    EXPECT_EQ(g->countryCode, "vn");
    EXPECT_EQ(prefs().getString("mem_countryCode"), "vn");
    EXPECT_EQ(g->AdsIdentify, "ad-id-123");
    EXPECT_EQ(std::count(ads.calls.begin(), ads.calls.end(), "configWithRegion"), 2);

    // With both stored, the next launch asks nothing.
    quit();
    launch();
    // The relaunch has a new platform, so the plug-ins are registered again and the request counts
    // read below belong to this session alone.
    state = plat::registerSdkPlugins(plat::Platform::current()->java(), plat::Platform::current()->device(),
                                     plat::AdsMode::Fill);
    add<GameHelper>();
    frame();
    EXPECT_EQ(state->countryRequests + state->adsIdRequests, 0);
}

TEST_F(StartupTest, VibrationFollowsTheSettingAndTheTable) {
    launch();
    auto* platform = plat::Platform::current();
    auto state = plat::registerSdkPlugins(platform->java(), platform->device(), plat::AdsMode::Fill);
    auto* g = add<GameHelper>();
    g->Vibrate(Type_vibreate::Vib_Min);
    EXPECT_EQ(state->lastAmplitude, 60);
    EXPECT_EQ(state->lastLength, 35);
    // Changed after GameHelper was added: the setting has to be read at each call, not kept from
    // the start.
    prefs().setInt("key_config_vibrate", 0);
    g->Vibrate(Type_vibreate::Vib_Max);
    // Still the one vibration from the first call; the second never reached the device.
    EXPECT_EQ(state->vibrations, 1);
}

}  // namespace
