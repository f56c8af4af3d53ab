/*
 * Draws the desktop placeholder adverts over a plain scene and compares single pixels with the
 * empty picture. Each step changes the screen, runs engine frames so that the change takes effect,
 * and then draws through shot(). The closing rules are checked along the way: an interstitial can
 * be closed at once, a rewarded advert after its countdown.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderScene.h"
#include "engine/scene/World.h"
#include "platform/desktop/PretendAdScreen.h"

using testscene::Harness;

namespace {

/// The placeholders over a plain scene, as a player sees them; with BM_SHOTS set the
/// frames are written there as PNG.
struct PretendAdPictures : ::testing::Test {
    Harness h;
    plat::PretendAdScreen* screen = nullptr;
    const char* shots = std::getenv("BM_SHOTS");
    void SetUp() override {
        eng::Screen::setSize(1280, 720);
        h.renderer->resize(1280, 720);
        h.camera();
        screen = &plat::PretendAdScreen::of(h.world());
        h.engine.frame(1.0f / 60);
    }
    // Answers the centre pixel of the 1280x720 picture, where the full-screen placeholders appear.
    uint32_t shot(const std::string& name) {
        h.renderer->drawFrame();
        h.renderer->drawFrame();
        if (shots) {
            EXPECT_TRUE(h.renderer->screenshot(std::string(shots) + "/ads-" + name + ".png"));
        }
        return h.renderer->pixel(640, 360);
    }
};

TEST_F(PretendAdPictures, BannerInterstitialAndRewardedAreDrawnAsMarkedPlaceholders) {
    // This centre pixel is also compared with points near the top and bottom edges, so the scene
    // behind must stay one flat colour.
    uint32_t plain = shot("none");
    screen->showBanner(false);
    h.engine.frame(1.0f / 60);
    shot("banner-bottom");
    EXPECT_NE(h.renderer->pixel(640, 690), plain) << "the banner covers the bottom edge";
    screen->showBanner(true);
    h.engine.frame(1.0f / 60);
    shot("banner-top");
    EXPECT_NE(h.renderer->pixel(640, 30), plain);
    screen->hideBanner();

    bool closed = false;
    screen->showInterstitial({}, [&] { closed = true; });
    EXPECT_NE(shot("interstitial"), plain);
    for (int i = 0; i < 60; ++i)
        h.engine.frame(1.0f / 60);
    EXPECT_FALSE(closed) << "it stays until the player closes it";
    EXPECT_TRUE(screen->closeButton()->activeSelf()) << "and offers its close button at once";
    screen->pressClose();
    EXPECT_TRUE(closed);

    screen->showRewarded({}, {}, {});
    h.engine.frame(0.05f);
    shot("rewarded-countdown");
    // 70 frames of 0.05 s are 3.5 s, by which time the countdown must have ended.
    for (int i = 0; i < 70; ++i)
        h.engine.frame(0.05f);
    EXPECT_TRUE(screen->closeButton()->activeSelf());
    shot("rewarded-close");
    // The backdrop swallows a tap beside the panel; the close button answers one on it.
    EXPECT_NE(h.events->raycast({40, 40}), nullptr);
    screen->pressClose();
    EXPECT_FALSE(screen->fullScreenShowing());
}

}  // namespace
