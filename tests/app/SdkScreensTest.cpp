/*
 * Launches the game at several window sizes and checks that what the SDK layer puts over the menu
 * fits the window and takes its own taps. Both tests build a new harness for each size and resize
 * the renderer before any time is played. They then move game time on, save a picture, read screen
 * rectangles and tap their centres. The splash test follows one launch from covered menu to
 * answering menu; the popup test starts after the splash, since that would take the taps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/GameHarness.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "sdk/core/SDKManager.h"
#include "sdk/core/SdkPopups.h"
#include "ui/menu/MainScreenCtl.h"

namespace brick::test {
namespace {

using namespace orvex::sdk;

/// Where pictures go: $BM_SHOTS when set (to look at them), else the harness's folder.
std::string shot(GameHarness& h, const std::string& name) {
    const char* dir = std::getenv("BM_SHOTS");
    std::filesystem::path d = dir ? std::filesystem::path(dir) : h.dataDir();
    std::filesystem::create_directories(d);
    return (d / name).string();
}

std::string sizeName(int w, int ht) {
    return std::to_string(w) + "x" + std::to_string(ht);
}

/// The rectangle is wholly on screen.
void expectOnScreen(eng::Component* c, int w, int ht, const char* what) {
    // A fatal assertion in a helper returns from the helper only. A null component is therefore
    // reported without being dereferenced, and the calling test goes on to its next line.
    ASSERT_NE(c, nullptr) << what;
    eng::PixelRect r = c->object().get<eng::UiRect>()->screenRect();
    EXPECT_GE(r.x, 0) << what;
    EXPECT_GE(r.y, 0) << what;
    // Touching the edge counts as on screen: in a 1280 wide window a rectangle at x 1180 with
    // width 100 passes, and at x 1181 it fails.
    EXPECT_LE(r.x + r.w, w) << what;
    EXPECT_LE(r.y + r.h, ht) << what;
}

// The component must be non-null and carry a UiRect, as neither is checked here.
void tapOn(GameHarness& h, eng::Component* c) {
    eng::PixelRect r = c->object().get<eng::UiRect>()->screenRect();
    h.tap({r.x + r.w / 2, r.y + r.h / 2});
}

struct Size {
    int w, h;
};
const Size kSizes[] = {{1280, 720}, {1024, 768}, {2340, 1000}};

/// The launch shows the splash over the menu: its bar fills and its taps are its own;
/// after five seconds it is gone and the menu answers.
TEST(SdkScreens, TheSplashCoversTheMenuForFiveSecondsAtEverySize) {
    for (Size s : kSizes) {
        SCOPED_TRACE(sizeName(s.w, s.h));
        GameHarness h;
        h.engine().service<eng::Renderer>()->resize(s.w, s.h);
        h.advance(2.5);
        SDKManager* sdk = SDKManager::Instance();
        ASSERT_NE(sdk, nullptr);
        // Held as a Ref because it is tested again after the splash has ended, when it must read
        // as empty.
        eng::Ref<SplashLoadingCtr> splash = sdk->splashLoadingCtr;
        ASSERT_TRUE(splash && splash->object().activeInHierarchy()) << "the splash is up";
        ASSERT_TRUE(h.picture(shot(h, "splash_" + sizeName(s.w, s.h) + ".png")));
        // After 2.5 s the expected fill is 2.5 * 0.9 / 3 = 0.75, so 0.70 to 0.80 passes. The label
        // cuts the fraction off: a fill of 0.756 reads "75%".
        EXPECT_NEAR(splash->imgFill->fillAmount, 2.5f * 0.9f / 3.0f, 0.05f);
        EXPECT_EQ(splash->txtFill->text, std::to_string(int(splash->imgFill->fillAmount * 100)) + "%");
        expectOnScreen(splash->logoAndroid.get(), s.w, s.h, "the logo");
        expectOnScreen(splash->imgFill.get(), s.w, s.h, "the bar");
        EXPECT_FALSE(sdk->isAllowShowFirstOpen) << "no first-open advert over the splash";

        auto* menu = Drevak::MainScreenCtl::CheckInstance();
        ASSERT_NE(menu, nullptr);
        int plays = 0;
        menu->ButtonPlay->addListener([&] { ++plays; });
        tapOn(h, menu->ButtonPlay.get());
        EXPECT_EQ(plays, 0) << "the splash takes the tap";

        // 2.5 s have already been played, so this brings the total since launch to exactly
        // kSplashSeconds.
        h.advance(GameHarness::kSplashSeconds - 2.5);
        EXPECT_FALSE(splash) << "the splash is gone";
        EXPECT_TRUE(sdk->isAllowShowFirstOpen);
        tapOn(h, menu->ButtonPlay.get());
        EXPECT_EQ(plays, 1) << "the menu answers";
    }
}

/// The update prompt and the no-connection popup, as the remote configuration and the
/// connection check put them up: on screen at every size, and their buttons work.
TEST(SdkScreens, UpdatePromptAndNoConnectionPopupFitAndTheirButtonsWork) {
    for (Size s : kSizes) {
        SCOPED_TRACE(sizeName(s.w, s.h));
        GameHarness h;
        h.engine().service<eng::Renderer>()->resize(s.w, s.h);
        h.pastSplash();
        SDKManager* sdk = SDKManager::Instance();
        sdk->showUpdate(3, 1, "com.lumvar.brick.motion", "", "A NEW VERSION", "Five new maps in the caves.");
        h.advance(0.5);
        eng::Ref<UpdateGameController> update = sdk->updateGameController;
        ASSERT_TRUE(update && update->object().activeInHierarchy());
        ASSERT_TRUE(h.picture(shot(h, "update_" + sizeName(s.w, s.h) + ".png")));
        EXPECT_EQ(update->txtTitle->text, "A NEW VERSION");
        expectOnScreen(update->btUpdate.get(), s.w, s.h, "the update button");
        auto* close = update->btClose->get<eng::UiButton>();
        expectOnScreen(close, s.w, s.h, "the close button");
        // No time is advanced between this tap and the check, so the prompt has to hide within the
        // tap itself.
        tapOn(h, close);
        EXPECT_FALSE(update->object().activeInHierarchy()) << "closed";

        sdk->showPopupNotConnection("", "");
        h.advance(0.5);
        auto* none = h.world().findObjectOfType<PopupNoConnectionCtr>(false);
        ASSERT_NE(none, nullptr);
        ASSERT_TRUE(h.picture(shot(h, "noconnection_" + sizeName(s.w, s.h) + ".png")));
        EXPECT_EQ(none->title->text, PopupNoConnectionCtr::kDefaultTitle);
        expectOnScreen(none->msgtxt.get(), s.w, s.h, "the message");
        expectOnScreen(none->btOk.get(), s.w, s.h, "the OK button");
        tapOn(h, none->btOk.get());
        // The popup is read through a raw pointer after the tap, so OK has to deactivate the
        // object and not destroy it.
        EXPECT_FALSE(none->object().activeInHierarchy()) << "OK hides it";
    }
}

}  // namespace
}  // namespace brick::test
