/*
 * Wins level 1 twice in a windowless game, once with keys and once with fingers. In each frame of
 * a play loop a HeroView is read, the route turns it into key changes, and one frame is advanced.
 * With keys the changes go straight to the input; with touch, TouchPlayer turns them into pointer
 * presses. Order matters: the splash must pass before a tap reaches the menu, and a picture must
 * be drawn before a control's screen position is read.
 */
#include <gtest/gtest.h>

#include "Route.h"
#include "app/GameHarness.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/World.h"

#include <fstream>
#include "engine/ui/UiRect.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/flow/LevelData.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/TouchControls.h"
#include "ui/hud/PlayScreenCtl.h"
#include "ui/menu/MainScreenCtl.h"
#include "ui/popups/LevelEndPopups.h"

namespace brick::test {
namespace {

using namespace Drevak;

/// The services another part of the app brings (pool, coins, sound), as a test scene.
std::string services() {
    return (std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/app/services").string();
}

/// Taps the middle of a button, as a finger would. The screen is drawn first: without a
/// window the UI is laid out only when a frame is drawn.
void tapButton(GameHarness& h, eng::UiButton* button) {
    // A failed ASSERT leaves only this helper; the calling test records the failure and runs on.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(h.picture((h.dataDir() / "before-tap.png").string()));
    auto* rect = button->object().get<eng::UiRect>();
    ASSERT_NE(rect, nullptr);
    eng::PixelRect r = rect->screenRect();
    // The tap itself plays 0.05 s down and 0.05 s up, so six frames of the game pass before this
    // returns.
    h.tap({r.x + r.w / 2, r.y + r.h / 2});
}

bool shown(eng::Component* c) {
    return c && c->object().activeInHierarchy();
}

// Looked up anew on each call, and null while no hero is linked, so no caller holds a hero from an
// earlier level.
eng::SceneObject* hero(GameHarness& h) {
    (void)h;
    auto* link = GameplayLinks::get().hero;
    return link ? link->hero() : nullptr;
}

TEST(GamePlay, FromTheMenuThroughLevelOneToLevelTwoAndKeptAcrossARelaunch) {
    GameHarness h(1, 1'767'000'000'000, services());
    h.pastSplash();
    auto* menu = MainScreenCtl::CheckInstance();
    ASSERT_TRUE(shown(menu)) << "the game opens on the main menu";
    EXPECT_EQ(GameplayCtrl::Instance()->getStateGame(), GS_FIRST);
    int coinsBefore = DataManager::Instance()->coin();

    tapButton(h, menu->ButtonPlay.get());
    h.advance(0.2);
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    ASSERT_EQ(ctrl->getStateGame(), GS_PLAYING);
    EXPECT_EQ(GameManager::Instance()->CurrLevel, 1);
    EXPECT_TRUE(shown(PlayScreenCtl::CheckInstance())) << "the HUD replaces the menu";
    EXPECT_FALSE(shown(menu));
    ASSERT_TRUE(ctrl->currMapData && ctrl->currMapData->playerPoint);
    // A copy, so the checks after the run still compare with the starting point.
    glm::vec3 start = ctrl->currMapData->playerPoint->position();
    ASSERT_NE(hero(h), nullptr);
    EXPECT_NEAR(hero(h)->position().x, start.x, 0.05f) << "the hero stands at the start";
    EXPECT_NEAR(hero(h)->position().y, start.y, 0.5f);

    // The route below therefore takes over wherever this half second of running left the hero, not
    // at the start point.
    h.press(eng::Key::Right);
    h.advance(0.5);
    h.release(eng::Key::Right);
    EXPECT_GT(hero(h)->position().x, start.x + 2) << "holding Right runs the hero right";

    Route route;
    std::string error;
    ASSERT_TRUE(route.load(eng::assetRoot() / "Level/routes/Level 1.route.json", error)) << error;
    auto* win = h.world().findObjectOfType<WinPopupCrl>(true);
    ASSERT_NE(win, nullptr);
    // Each pass advances exactly one frame, so the cap of 5400 passes is 90 s of play.
    for (int frame = 0; frame < 60 * 90 && !shown(win); ++frame) {
        route.drive(HeroView::of(hero(h), h.world()), h.input());
        h.advance(1.0 / 60);
        // Fails only when the game is over, the win popup is hidden and more than 4800 frames (80
        // s) have passed; an earlier game over does not stop the loop.
        ASSERT_NE(ctrl->getStateGame() == GS_GAMEOVER && !shown(win) && frame > 60 * 80, true)
            << route.where();
    }
    // The loop stops as soon as the popup shows, perhaps with keys still held, so they are let go
    // before the next level.
    for (auto k : {eng::Key::Left, eng::Key::Right, eng::Key::Space})
        h.release(k);
    ASSERT_TRUE(shown(win)) << "level 1 is won: " << route.where();
    EXPECT_EQ(orvex::sdk::GameRes::Level(), 2);
    int coins = DataManager::Instance()->coin();
    EXPECT_GE(coins, coinsBefore);

    h.advance(1.0);  // the popup's entrance
    tapButton(h, win->ButtonNextLevel.get());
    h.advance(0.3);
    EXPECT_FALSE(shown(win));
    EXPECT_EQ(GameManager::Instance()->CurrLevel, 2);
    EXPECT_EQ(GameplayCtrl::Instance()->getStateGame(), GS_PLAYING);
    h.advance(0.2);

    // The relaunch destroys the old game and its world, so `menu`, `win` and `ctrl` no longer
    // point at anything usable; the menu is fetched again below.
    h.relaunch();
    h.pastSplash();
    menu = MainScreenCtl::CheckInstance();
    ASSERT_TRUE(shown(menu));
    ASSERT_NE(menu->txtLevel.get(), nullptr);
    EXPECT_EQ(menu->txtLevel->text, "Level2") << "the menu offers the next level";
    EXPECT_EQ(DataManager::Instance()->coin(), coins) << "the coins are kept";
    tapButton(h, menu->ButtonPlay.get());
    h.advance(0.2);
    EXPECT_EQ(GameManager::Instance()->CurrLevel, 2);
}

}  // namespace
}  // namespace brick::test

namespace brick::test {
namespace {

using namespace Drevak;

// A null object or one without a UiRect gives (-1, -1), which ready() takes as not found.
glm::vec2 centreOf(eng::SceneObject* o) {
    auto* rect = o ? o->get<eng::UiRect>() : nullptr;
    if (!rect) return {-1, -1};
    eng::PixelRect r = rect->screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

/// A player on a phone: holds the touch controls that stand for the route's keys, one
/// finger for the pad and one for each button.
class TouchPlayer {
public:
    // Positions are read once, here, so the controls must already be laid out; a later move of a
    // control would not be followed. Without an InputHandle all four stay at -1.
    explicit TouchPlayer(GameHarness& h) : h_(h) {
        auto* in = h.world().findObjectOfType<InputHandle>(true);
        if (!in) return;
        jump_ = centreOf(in->jumpButton ? &in->jumpButton->object() : nullptr);
        dash_ = centreOf(in->dashButton ? &in->dashButton->object() : nullptr);
        for (auto* half : h.world().findObjectsOfType<StaticThumbHalf>(true))
            (half->side < 0 ? left_ : right_) = centreOf(&half->object());
    }
    bool ready() const { return jump_.x >= 0 && dash_.x >= 0 && left_.x >= 0 && right_.x >= 0; }

    // Takes the key changes of Route::drive. Repeating a state is harmless, since pad() and
    // finger() act only on a change; keys without a control are ignored.
    void set(eng::Key k, bool down) {
        switch (k) {
            case eng::Key::Right:
                pad(1, down);
                break;
            case eng::Key::Left:
                pad(-1, down);
                break;
            case eng::Key::Space:
                finger(kJump, jump_, jumpDown_, down);
                break;
            case eng::Key::LeftShift:
                finger(kDash, dash_, dashDown_, down);
                break;
            default:
                break;
        }
    }

private:
    static constexpr int kPad = 1, kJump = 2, kDash = 3;
    // One finger serves both halves, so it is lifted from one before it goes down on the other.
    // With Right held, Left down lifts at right_, presses at left_ and sets padSide_ to -1; a
    // Right up that follows does nothing, as that side is no longer held.
    void pad(int side, bool down) {
        if (down && padSide_ != side) {
            if (padSide_ != 0) h_.input().pointerUp(kPad, side < 0 ? right_ : left_);
            h_.input().pointerDown(kPad, side < 0 ? left_ : right_);
            padSide_ = side;
        } else if (!down && padSide_ == side) {
            h_.input().pointerUp(kPad, side < 0 ? left_ : right_);
            padSide_ = 0;
        }
    }
    // `isDown` refers to the button's own flag, so the change is remembered for the next call.
    void finger(int id, glm::vec2 at, bool& isDown, bool down) {
        if (down == isDown) return;
        down ? h_.input().pointerDown(id, at) : h_.input().pointerUp(id, at);
        isDown = down;
    }
    GameHarness& h_;
    glm::vec2 jump_{-1}, dash_{-1}, left_{-1}, right_{-1};
    // -1 while the left half is held, 1 for the right, 0 when the finger is up.
    int padSide_ = 0;
    bool jumpDown_ = false, dashDown_ = false;
};

TEST(GamePlay, LevelOneIsWonByTouchOnAPhone) {
    GameHarness h(2, 1'767'000'000'000, services());
    // The harness empties its folder when constructed, so the file can only be written afterwards,
    // and the relaunch then starts on it. The stream is a temporary: it closes at the end of this
    // statement, before the relaunch.
    std::ofstream(h.dataDir() / "device.json") << R"({"touch": true})";
    h.relaunch();
    h.pastSplash();
    ASSERT_TRUE(h.input().touchMode()) << "device.json makes the desktop a phone";
    auto* menu = MainScreenCtl::CheckInstance();
    ASSERT_TRUE(shown(menu));
    tapButton(h, menu->ButtonPlay.get());
    h.advance(0.2);
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    ASSERT_EQ(ctrl->getStateGame(), GS_PLAYING);
    auto* hud = PlayScreenCtl::CheckInstance();
    ASSERT_TRUE(shown(hud));
    ASSERT_TRUE(hud->touchControls && hud->touchControls->activeInHierarchy())
        << "on a phone the HUD shows the touch controls";
    EXPECT_FALSE(hud->keyHint && hud->keyHint->activeInHierarchy());

    ASSERT_TRUE(h.picture((h.dataDir() / "hud.png").string()));  // lays the controls out
    TouchPlayer player(h);
    ASSERT_TRUE(player.ready()) << "the pad halves and the jump and dash buttons are found";
    Route route;
    std::string error;
    ASSERT_TRUE(route.load(eng::assetRoot() / "Level/routes/Level 1.route.json", error)) << error;
    auto* win = h.world().findObjectOfType<WinPopupCrl>(true);
    ASSERT_NE(win, nullptr);
    // May be null, which shown() accepts. The loop also ends on this popup, so a loss fails at
    // once instead of running out the 90 s.
    auto* lose = h.world().findObjectOfType<LosePopupCtl>(true);
    for (int frame = 0; frame < 60 * 90 && !shown(win) && !shown(lose); ++frame) {
        route.drive(HeroView::of(hero(h), h.world()), [&](eng::Key k, bool down) { player.set(k, down); });
        h.advance(1.0 / 60);
    }
    for (auto k : Route::kKeys)
        player.set(k, false);
    ASSERT_TRUE(shown(win)) << "level 1 is won by touch: " << route.where();
    EXPECT_EQ(orvex::sdk::GameRes::Level(), 2);
}

}  // namespace
}  // namespace brick::test
