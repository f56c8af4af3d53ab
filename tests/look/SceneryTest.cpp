/*
 * Runs the whole game in a harness at several screen sizes and looks at the rendered pixels and
 * the laid-out rectangles. Each test gets past the splash, brings up a menu, a theme or the first
 * level, and takes a picture. The scenery tests then count samples still showing the camera's
 * clear colour, and other checks compare screen rectangles or tap buttons at their measured
 * places. The renderer is resized before the splash is passed, so the screens come up at the size
 * under test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameHarness.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayLinks.h"
#include "ui/hud/PlayScreenCtl.h"
#include "ui/menu/MainScreenCtl.h"
#include "ui/popups/SettingPopupCtl.h"

namespace brick::test {
namespace {

using namespace Drevak;

/// Where pictures go: $BM_SHOTS when set (to look at them), else the harness's folder.
std::string shot(GameHarness& h, const std::string& name) {
    // An unset variable gives null, which must not reach the path constructor; the harness's
    // folder is used instead.
    const char* dir = std::getenv("BM_SHOTS");
    std::filesystem::path d = dir ? std::filesystem::path(dir) : h.dataDir();
    std::filesystem::create_directories(d);
    return (d / name).string();
}

/// Pixels of the camera's clear colour along a few rows: where no scenery was drawn.
int bareSky(GameHarness& h, glm::ivec2 size) {
    // Reads the pixels of the last drawn picture, so a picture has to be taken first, as the
    // callers here do. The match is exact: a pixel one step off in a single channel counts as
    // scenery.
    eng::Color c = eng::Camera2D::main()->background;
    // Adding 0.5 rounds to the nearest value instead of cutting off, so 0.5 becomes 128. A colour
    // of (1, 0.5, 0) packs to 0xff8000, with red in the high byte.
    auto byte = [](float v) { return uint32_t(v * 255 + 0.5f); };
    uint32_t clear = byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    auto* r = h.engine().service<eng::Renderer>();
    int n = 0;
    // For a height of 720 the step is 80, giving the 9 rows 1, 81 and so on to 641, with 320
    // samples in each at width 1280. The height must be at least 9, or the step is 0 and y stops
    // advancing.
    for (int y = 1; y < size.y; y += size.y / 9)
        for (int x = 0; x < size.x; x += 4)
            n += r->pixel(x, y) == clear;
    return n;
}

struct Size {
    int w, h;
};

TEST(Scenery, TheMenuHasItsSceneryBehindItAndTheHeroStandsWhereNoButtonCoversHim) {
    for (Size s : {Size{1280, 720}, Size{1024, 768}, Size{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // A new harness for each size, so no state or layout carries over from the size before.
        GameHarness h;
        h.engine().service<eng::Renderer>()->resize(s.w, s.h);
        h.pastSplash();
        std::string name = "menu_" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png";
        ASSERT_TRUE(h.picture(shot(h, name)));
        EXPECT_EQ(bareSky(h, {s.w, s.h}), 0) << "the clear colour shows through";

        // Either link may be empty, and both cases end in a null that the assertion reports before
        // the position is read.
        auto* hero = GameplayLinks::get().hero ? GameplayLinks::get().hero->hero() : nullptr;
        ASSERT_NE(hero, nullptr);
        auto* cam = eng::Camera2D::main();
        glm::vec3 feet = hero->position();
        // The hero is taken as a box 0.9 units wide and 1.85 tall. Screen y grows downwards, so a
        // is its lower left corner and b its upper right, with b.y smaller than a.y.
        glm::vec2 a = cam->worldToScreen(feet + glm::vec3(-0.45f, 0, 0));
        glm::vec2 b = cam->worldToScreen(feet + glm::vec3(0.45f, 1.85f, 0));
        EXPECT_GT(a.y, 0);
        EXPECT_LT(a.y, float(s.h)) << "the hero stands inside the view";
        for (auto* button : h.world().findObjectsOfType<eng::UiButton>()) {
            // Hidden buttons keep a rectangle too, but they cover nothing.
            if (!button->object().activeInHierarchy()) continue;
            eng::PixelRect r = button->object().get<eng::UiRect>()->screenRect();
            // Two boxes are apart when one lies wholly left, right, below or above the other, and
            // one such gap is enough. Edges that merely touch count as covering.
            bool apart = b.x < r.x || a.x > r.x + r.w || b.y > r.y + r.h || a.y < r.y;
            EXPECT_TRUE(apart) << button->object().name() << " covers the hero";
        }
    }
}

TEST(Scenery, EachThemesMenuStandingFillsTheViewBehindTheMenu) {
    GameHarness h;
    h.engine().service<eng::Renderer>()->resize(1280, 720);
    h.pastSplash();
    StandingCtrl* standing = GameManager::Instance()->standingCtrl.get();
    ASSERT_NE(standing, nullptr);
    // One harness serves all the themes, so each turn also checks that a standing can replace the
    // one shown before it.
    for (int theme = 0; theme < int(standing->StandingThemes.size()); ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        standing->ShowStanding(theme);
        h.advance(0.1);
        ASSERT_TRUE(standing->CurrentStanding);
        ASSERT_TRUE(h.picture(shot(h, "standing_" + std::to_string(theme) + ".png")));
        EXPECT_EQ(bareSky(h, {1280, 720}), 0) << "the clear colour shows through";
    }
}

TEST(Scenery, LevelOneHasSkyAndSceneryAllTheWayAcrossTheView) {
    for (Size s : {Size{1280, 720}, Size{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        GameHarness h;
        h.engine().service<eng::Renderer>()->resize(s.w, s.h);
        h.pastSplash();
        auto* menu = MainScreenCtl::CheckInstance();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(h.picture(shot(h, "before-play.png")));
        // The button's place depends on the screen size, so the tap goes to the centre of its
        // measured rectangle and not to fixed coordinates.
        eng::PixelRect r = menu->ButtonPlay->object().get<eng::UiRect>()->screenRect();
        h.tap({r.x + r.w / 2, r.y + r.h / 2});
        // Right stays held through the loop, so the pictures after 1, 2 and 3 seconds can show
        // different stretches of the level.
        h.press(eng::Key::Right);
        for (int i = 0; i < 3; ++i) {
            h.advance(1.0);
            std::string name = "level1_" + std::to_string(s.w) + "_" + std::to_string(i) + ".png";
            ASSERT_TRUE(h.picture(shot(h, name)));
            EXPECT_EQ(bareSky(h, {s.w, s.h}), 0) << "the clear colour shows through after " << i + 1 << " s";
        }
        h.release(eng::Key::Right);
    }
}

TEST(Scenery, TheHudsPauseButtonOpensThePausePopupAtEachSize) {
    for (Size s : {Size{1280, 720}, Size{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        GameHarness h;
        h.engine().service<eng::Renderer>()->resize(s.w, s.h);
        h.pastSplash();
        ASSERT_TRUE(h.picture(shot(h, "menu.png")));
        auto* menu = MainScreenCtl::CheckInstance();
        eng::PixelRect r = menu->ButtonPlay->object().get<eng::UiRect>()->screenRect();
        h.tap({r.x + r.w / 2, r.y + r.h / 2});
        h.advance(1.0);
        ASSERT_TRUE(h.picture(shot(h, "hud.png")));
        auto* hud = PlayScreenCtl::CheckInstance();
        // Stops the test here if the HUD did not come up, since the next line reads the button
        // through it.
        ASSERT_TRUE(hud && hud->ButtonSetting);
        r = hud->ButtonSetting->object().get<eng::UiRect>()->screenRect();
        // Near the corner of the button, as a hurried finger taps.
        h.tap({r.x + r.w * 0.8f, r.y + r.h * 0.25f});
        h.advance(0.5);
        auto* popup = SettingPopupCtl::CheckInstance();
        // Taken before the popup is checked, so that a failing run still leaves a picture of what
        // was on the screen.
        ASSERT_TRUE(h.picture(shot(h, "paused_" + std::to_string(s.w) + ".png")));
        EXPECT_TRUE(popup && popup->object().activeInHierarchy()) << "the pause popup opens";
    }
}

}  // namespace
}  // namespace brick::test
