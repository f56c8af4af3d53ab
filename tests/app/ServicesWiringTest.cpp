/*
 * Starts the whole game with its services and follows adverts, analytics and the device bridges
 * from the SDK calls to their visible effects. A test asks AdsHelper for an advert and passes
 * record() as the callback, which collects the reported states in the fixture. It then runs frames
 * with until() until the wanted state arrives, and checks the pretend advert screen and the
 * world's time scale. Tests that need their own device settings call useDevice() first, because it
 * relaunches the game.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "ads/mediation/AdState.h"
#include "ads/mediation/AdsHelper.h"
#include "app/GameHarness.h"
#include "app/wiring/AdsWiring.h"
#include "app/wiring/ServiceWiring.h"
#include "engine/scene/World.h"
#include "foundation/audio/SoundManager.h"
#include "foundation/save/GameRes.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "foundation/util/AndroidBridge.h"
#include "foundation/util/DisplayBridge.h"
#include "platform/desktop/PretendAdScreen.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/core/AdsLink.h"
#include "sdk/core/SDKManager.h"
#include "sdk/device/GameHelper.h"
#include "sdk/promo/ImageLink.h"

namespace brick::test {
namespace {

using namespace orvex::sdk;

/// The game with its services scene, optionally on a device.json of its own.
class Wired : public ::testing::Test {
protected:
    /// Writes device.json into the save folder and launches again so that it is read.
    void useDevice(const std::string& json) {
        // An output stream does not create missing folders, so the folder has to exist before the
        // file is opened.
        std::filesystem::create_directories(h.dataDir());
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the relaunch.
        std::ofstream(h.dataDir() / "device.json") << json;
        h.relaunch();
    }
    /// Frames until the condition holds, giving the plug-in threads real time to answer.
    bool until(const std::function<bool()>& done, double maxGameSeconds) {
        // The limit counts frames, not the world's clock, so the loop also ends while an advert
        // holds the time scale at 0. A limit of 5 gives at most 300 frames, and none are run if
        // the condition already holds.
        for (int i = 0; i < int(maxGameSeconds * 60) && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            h.advance(1.0 / 60);
        }
        // Asked once more, since the last permitted frame may be the one that made the condition
        // true.
        return done();
    }
    // Looked up from the current world on each call, so that no test keeps a reference across a
    // relaunch.
    plat::PretendAdScreen& screen() { return plat::PretendAdScreen::of(h.world()); }
    // Reads the file afresh on each call; a file that does not exist yet gives an empty string.
    std::string analytics() {
        std::ifstream in(h.dataDir() / "analytics.jsonl");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    GameHarness h;
    // States stay in order of arrival with repeats kept, which the order and count checks below
    // depend on.
    std::vector<AD_State> states;
    // The callback captures the fixture by pointer, so it may only be called while the fixture is
    // alive.
    AdCallBack record() {
        return [this](AD_State s) { states.push_back(s); };
    }
    // Searches everything recorded so far. Once a state has arrived this stays true until states
    // is cleared.
    bool got(AD_State s) const { return std::find(states.begin(), states.end(), s) != states.end(); }
};

TEST_F(Wired, TheGameStartsWithTheServicesSceneAndEveryBridgeInstalled) {
    h.advance(0.2);
    ASSERT_NE(AdsHelper::Instance, nullptr);
    EXPECT_EQ(AdsHelper::Instance->listAds.size(), 7u);  // every adapter slot but the legacy one
    EXPECT_NE(SDKManager::Instance(), nullptr);
    EXPECT_NE(FIRhelper::Instance(), nullptr);
    EXPECT_NE(GameHelper::Instance(), nullptr);
    auto* sound = h.world().findObjectOfType<Drevak::SoundManager>(true);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->musicBgMenu.get()) << "clips load from assets/audio";
    EXPECT_TRUE(sound->_soundBG.get());

    // The casts check which implementation is installed, not merely that there is one; a null
    // pointer would fail them too.
    EXPECT_NE(dynamic_cast<AppAdsHost*>(&AdsHost::current()), nullptr);
    EXPECT_NE(dynamic_cast<AppAdsLink*>(AdsLink::current()), nullptr);
    EXPECT_NE(dynamic_cast<FrameworkPopupHost*>(&PopupHost::current()), nullptr);
    EXPECT_NE(dynamic_cast<FoundationImageLink*>(ImageLink::current()), nullptr);
    EXPECT_NE(dynamic_cast<EngineDisplayBridge*>(Drevak::displayBridge()), nullptr);
    EXPECT_NE(AndroidBridge::installed(), nullptr);
    EXPECT_EQ(AdsHost::current().androidBuildVersion(), 33) << "through the device bridge";
}

TEST_F(Wired, AnInterstitialReachesThePretendAdvertWhichFreezesTheGameUntilItCloses) {
    ASSERT_TRUE(
        until([] { return AdsHelper::Instance && AdsHelper::Instance->isFull4Show(false, true, false); }, 5))
        << "an interstitial loads after start";
    // Leaves the closing to this test, which has to see the advert stay up until pressClose().
    h.closesAdverts = false;
    bool shown = AdsHelper::Instance->showFull(false, 99, false, false, "test", false, false, record());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(screen().fullScreenShowing());
    EXPECT_EQ(h.world().timeScale(), 0.0f);
    // This is expected to time out: 120 frames pass with the game frozen and no close may be
    // reported.
    EXPECT_FALSE(until([&] { return got(AD_CLOSE); }, 2)) << "it stays until the player closes it";
    EXPECT_EQ(h.world().timeScale(), 0.0f);
    screen().pressClose();
    ASSERT_TRUE(until([&] { return got(AD_CLOSE); }, 1));
    EXPECT_FALSE(screen().fullScreenShowing());
    EXPECT_EQ(h.world().timeScale(), 1.0f);
    EXPECT_FALSE(AdsHelper::Instance->isAdsShowing);
}

TEST_F(Wired, ARewardedAdvertRewardsAfterItsCountdownAndClosesOnTheCloseButton) {
    ASSERT_TRUE(until([] { return AdsHelper::Instance && AdsHelper::Instance->isGift4Show(true); }, 5));
    // Here 0 means that the show started, unlike showFull(), which returns true for that.
    ASSERT_EQ(AdsHelper::Instance->showGift(5, "test", record()), 0);
    EXPECT_EQ(h.world().timeScale(), 0.0f);
    // With the wait of up to one second below, this places the close button's appearance between
    // 2.5 and 3.5 s after the show.
    h.advance(2.5);
    ASSERT_NE(screen().closeButton(), nullptr);
    EXPECT_FALSE(screen().closeButton()->activeInHierarchy()) << "no way out before the countdown ends";
    ASSERT_TRUE(until([&] { return screen().closeButton()->activeInHierarchy(); }, 1));
    h.advance(0.5);
    EXPECT_FALSE(got(AD_CLOSE)) << "it stays up until the player closes it";
    EXPECT_TRUE(screen().fullScreenShowing());
    screen().pressClose();
    ASSERT_TRUE(until([&] { return got(AD_CLOSE); }, 1));
    ASSERT_TRUE(got(AD_REWARD_OK));
    // Compares the positions of the first reward and the first close, so the reward has to be
    // reported earlier. The two assertions above make sure that both are in the list.
    EXPECT_LT(std::find(states.begin(), states.end(), AD_REWARD_OK),
              std::find(states.begin(), states.end(), AD_CLOSE));
    EXPECT_FALSE(screen().fullScreenShowing());
    EXPECT_EQ(h.world().timeScale(), 1.0f);
}

TEST_F(Wired, WithAdsOffNothingFillsAndTheGameGoesOn) {
    useDevice(R"({"ads": "none"})");
    h.advance(4);
    ASSERT_NE(AdsHelper::Instance, nullptr);
    EXPECT_FALSE(AdsHelper::Instance->isFull4Show(false, true, false));
    EXPECT_FALSE(AdsHelper::Instance->showFull(false, 99, false, false, "test", false, false, record()));
    // Any value but 0 is a refusal, so the callback must not have reported AD_SHOW for either
    // request.
    EXPECT_NE(AdsHelper::Instance->showGift(5, "test", record()), 0);
    double before = h.world().time().time;
    h.advance(1);
    EXPECT_FALSE(screen().fullScreenShowing());
    EXPECT_EQ(h.world().timeScale(), 1.0f);
    // One second of frames must move the game clock by 0.95 to 1.05 s, which shows that the
    // refused requests did not leave it frozen.
    EXPECT_NEAR(h.world().time().time - before, 1.0, 0.05);
    EXPECT_FALSE(got(AD_SHOW));
}

TEST_F(Wired, WhenEveryShowFailsEachCallerHearsOnceAndTheGameGoesOn) {
    // In this mode adverts load and the show call is accepted; the failure arrives later through
    // the callback. That is why the calls below are still expected to succeed.
    useDevice(R"({"ads": "failShow"})");
    ASSERT_TRUE(
        until([] { return AdsHelper::Instance && AdsHelper::Instance->isFull4Show(false, true, false); }, 6));
    ASSERT_TRUE(AdsHelper::Instance->showFull(false, 99, false, false, "test", false, false, record()));
    ASSERT_TRUE(until([&] { return got(AD_SHOW_FAIL); }, 1));
    EXPECT_EQ(std::count(states.begin(), states.end(), AD_SHOW_FAIL), 1);
    EXPECT_EQ(h.world().timeScale(), 1.0f);
    // Without this the interstitial's failure would satisfy the wait for the rewarded advert's
    // failure.
    states.clear();
    ASSERT_TRUE(until([] { return AdsHelper::Instance->isGift4Show(true); }, 6));
    ASSERT_EQ(AdsHelper::Instance->showGift(5, "test", record()), 0);
    ASSERT_TRUE(until([&] { return got(AD_SHOW_FAIL); }, 1));
    EXPECT_FALSE(got(AD_REWARD_OK)) << "no reward from a failed show";
    EXPECT_FALSE(screen().fullScreenShowing());
    EXPECT_EQ(h.world().timeScale(), 1.0f);
}

TEST_F(Wired, AnAnalyticsEventReachesTheAnalyticsFile) {
    h.advance(0.5);
    FIRhelper::logEvent("wired_check");
    // The file is read again after each frame, as the event may be written some time after the
    // call.
    ASSERT_TRUE(until([&] { return analytics().find("wired_check") != std::string::npos; }, 3));
}

TEST_F(Wired, TheFirstOpenFlowAndSplashEndWithoutDeviceJsonWithinSixSeconds) {
    // Guards the premise of the test: a device.json in the save folder would make this a different
    // launch.
    ASSERT_FALSE(std::filesystem::exists(h.dataDir() / "device.json"));
    bool finished = false;
    SDKManager::CBFinishloadDing().add([&] { finished = true; });  // before the first frame
    h.advance(6);
    EXPECT_TRUE(finished) << "the splash ended";
    SDKManager* sdk = SDKManager::Instance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_GE(sdk->tcheckFirstShow, SDKManager::kGateOff) << "the first-open gate is over";
    EXPECT_EQ(h.world().timeScale(), 1.0f);
    EXPECT_FALSE(screen().fullScreenShowing());
    EXPECT_FALSE(sdk->PopupShowFirstAds->activeSelf()) << "no ad cover left up";
}

/// Open adverts at launch and on the way back from the background, as the gates allow:
/// none on a first launch at level 1; from the second launch at level 3 one on each
/// return to the window, and at launch once the first-open gate is armed.
TEST_F(Wired, OpenAdsComeAtLaunchAndOnTheWayBackFromTheBackgroundAsTheirGatesAllow) {
    // Reads the stored count of full-screen shows, with 0 when nothing has been stored. Counting
    // shows catches an advert that has already closed again.
    auto fullShows = [] { return PlayerPrefsBase::Instance().getInt("count_full_4_point", 0); };
    // Leaves the window for half a second, comes back, and gives an advert up to 30 frames to
    // appear. The result of the wait is ignored because the first trip expects none; callers check
    // the count.
    auto away = [&] {
        h.input().appFocus(false);
        h.advance(0.5);
        h.input().appFocus(true);
        until([&] { return screen().fullScreenShowing(); }, 0.5);
    };
    h.pastSplash();
    EXPECT_EQ(fullShows(), 0) << "no open advert at a first launch";
    away();
    h.advance(1);
    EXPECT_EQ(fullShows(), 0) << "nor on the first return at level 1";

    // The level and both settings are stored before the relaunch, so that the second launch starts
    // with them.
    orvex::sdk::GameRes::setLevel(3);
    PlayerPrefsBase::Instance().setInt("cf_open_ad_show_firstopen", 2);
    PlayerPrefsBase::Instance().setInt("cf_open_ad_type", 3);  // the first open ad is an interstitial
    h.advance(0.1);
    h.relaunch();
    ASSERT_TRUE(until([&] { return fullShows() == 1; }, 8)) << "an open advert after the splash";
    // The advert has to go and the time scale to return within 120 frames. The outcome is checked
    // by the next line, not by this wait.
    until([&] { return !screen().fullScreenShowing() && h.world().timeScale() == 1.0f; }, 2);
    EXPECT_EQ(h.world().timeScale(), 1.0f) << "the game goes on when it closes";

    h.advance(35);  // past the gap between interstitials
    // An interstitial has to be loaded before leaving, or the return would have nothing to show.
    ASSERT_TRUE(until([] { return AdsHelper::Instance->isFull4Show(false, true, false); }, 5));
    away();
    // The total is one from the launch and one from this return, so a second advert at either
    // point would fail here.
    EXPECT_EQ(fullShows(), 2) << "an open advert on the way back";
    EXPECT_NE(analytics().find("show_ads_full_open"), std::string::npos);
    until([&] { return !screen().fullScreenShowing(); }, 2);
    EXPECT_EQ(h.world().timeScale(), 1.0f);
}

}  // namespace
}  // namespace brick::test
