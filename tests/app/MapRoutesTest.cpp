#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Route.h"
#include "app/GameHarness.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/World.h"
#include "foundation/save/GameRes.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/player/PlayerManager.h"
#include "platform/desktop/PretendAdScreen.h"
#include "ui/hud/PlayScreenCtl.h"
#include "ui/popups/LevelEndPopups.h"

namespace brick::test {
namespace {

using namespace Drevak;

std::string services() {
    return (std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/app/services").string();
}

/// Starts map `n` on a fresh save as its own level, the HUD hidden, and returns its win popup.
WinPopupCrl* startMap(GameHarness& h, int n) {
    h.advance(0.2);
    auto* win = h.world().findObjectOfType<WinPopupCrl>(true);
    orvex::sdk::GameRes::setLevel(n);
    if (auto* hud = PlayScreenCtl::Instance()) hud->Show(false);
    GameManager::Instance()->PlayGame(n);
    return win;
}

/// The real hero, on a fresh save, plays map `n` by its route as a player would (closing an
/// advert when it offers its close button) after standing still `wait` seconds at the start,
/// and wins it, with all three stars on an ordinary map.
void winsByItsRoute(int n, double wait) {
    GameHarness h(1, 1'767'000'000'000, services());
    Route route;
    std::string error;
    ASSERT_TRUE(
        route.load(eng::assetRoot() / "Level/routes" / ("Level " + std::to_string(n) + ".route.json"), error))
        << error;
    auto* win = startMap(h, n);
    ASSERT_NE(win, nullptr);
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    auto hero = [] {
        auto* link = GameplayLinks::get().hero;
        return link ? link->hero() : nullptr;
    };
    std::string death;
    double start = h.world().time().time;
    // A map takes up to a minute; a boss map that and up to a minute and a half of fight.
    const double limit = Route::bossMap(n) ? 60 + 90 : 60;
    // Frames, not game time: an advert stops the game's clock.
    for (int frame = 0; frame < 60 * (limit + 30 + wait) && !win->object().activeInHierarchy(); ++frame) {
        HeroView view = HeroView::of(hero(), h.world());
        if (h.world().time().time - start >= wait) route.drive(view, h.input());
        if (auto* ad = h.world().findObjectOfType<plat::PretendAdScreen>())
            if (ad->fullScreenShowing() && ad->countdownLeft() <= 0) ad->pressClose();
        h.advance(1.0 / 60);
        if (ctrl->getStateGame() == GS_GAMEOVER && death.empty() && !win->object().activeInHierarchy())
            death = view.describe(h.world());
    }
    ASSERT_TRUE(win->object().activeInHierarchy())
        << (death.empty() ? "not won: " : "the hero died " + death + "; ") << route.where()
        << "; the hero is " << HeroView::of(hero(), h.world()).describe(h.world());
    if (!Route::bossMap(n)) {
        EXPECT_EQ(GameManager::Instance()->star, 3) << route.where();
    }
    EXPECT_LE(h.world().time().time - start, limit + wait);
    EXPECT_EQ(orvex::sdk::GameRes::Level(), n + 1) << "the win opens the next map";
}

TEST(MapRoutes, TheRealHeroWinsEachMapByItsRouteWithAllThreeStars) {
    for (int n : Route::authoredMaps(eng::assetRoot() / "Level")) {
        SCOPED_TRACE("map " + std::to_string(n));
        winsByItsRoute(n, 0);
    }
}

/// Lifts, wheels, traps and enemies keep moving while a player stands at the start (or an
/// advert holds the game before the level): a route that waits on what it sees wins whatever
/// their phase when it sets off. The waits are no multiple of the usual trap periods.
TEST(MapRoutes, EachOrdinaryRouteWinsAfterThePlayerHasStoodStillAtTheStart) {
    for (int n : Route::authoredMaps(eng::assetRoot() / "Level")) {
        if (Route::bossMap(n)) continue;
        for (double wait : {1.3, 2.6}) {
            SCOPED_TRACE(fmt::format("map {} after standing {} s", n, wait));
            winsByItsRoute(n, wait);
        }
    }
}

/// Standing still survives the first three seconds of every map; running right and jumping
/// whenever on the ground, with no thought, wins none.
TEST(MapRoutes, IdleSurvivesTheStartAndRunningRightWinsNothing) {
    for (int n : Route::authoredMaps(eng::assetRoot() / "Level")) {
        SCOPED_TRACE("map " + std::to_string(n));
        for (bool right : {false, true}) {
            GameHarness h(1, 1'767'000'000'000, services());
            auto* win = startMap(h, n);
            ASSERT_NE(win, nullptr);
            GameplayCtrl* ctrl = GameplayCtrl::Instance();
            auto* link = GameplayLinks::get().hero;
            eng::SceneObject* hero = link ? link->hero() : nullptr;
            ASSERT_NE(hero, nullptr);
            double start = h.world().time().time;
            for (int frame = 0; frame < 60 * (right ? 60 : 3) && ctrl->getStateGame() != GS_GAMEOVER;
                 ++frame) {
                if (auto* ad = h.world().findObjectOfType<plat::PretendAdScreen>())
                    if (ad->fullScreenShowing() && ad->countdownLeft() <= 0) ad->pressClose();
                if (right) {
                    h.press(eng::Key::Right);
                    HeroView::of(hero, h.world()).ground ? h.press(eng::Key::Space)
                                                         : h.release(eng::Key::Space);
                }
                h.advance(1.0 / 60);
            }
            if (right) {
                h.advance(3);
                EXPECT_FALSE(win->object().activeInHierarchy()) << "running right won the map";
            } else {
                EXPECT_NE(ctrl->getStateGame(), GS_GAMEOVER)
                    << "standing still the hero died " << HeroView::of(hero, h.world()).describe(h.world())
                    << " after " << h.world().time().time - start << " s";
            }
        }
    }
}

/// Running right and jumping whenever on the ground, with no thought, ends in a pit: lava
/// kills at once, and the level is lost.
TEST(MapRoutes, LavaKillsTheHeroWhoOnlyRunsRight) {
    GameHarness h(1, 1'767'000'000'000, services());
    h.advance(0.2);
    if (auto* hud = PlayScreenCtl::Instance()) hud->Show(false);
    GameManager::Instance()->PlayGame(1);
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    auto* link = GameplayLinks::get().hero;
    eng::SceneObject* hero = link ? link->hero() : nullptr;
    ASSERT_NE(hero, nullptr);
    for (int frame = 0; frame < 60 * 30 && ctrl->getStateGame() != GS_GAMEOVER; ++frame) {
        h.press(eng::Key::Right);
        if (HeroView::of(hero, h.world()).ground)
            h.press(eng::Key::Space);
        else
            h.release(eng::Key::Space);
        h.advance(1.0 / 60);
    }
    ASSERT_EQ(ctrl->getStateGame(), GS_GAMEOVER);
    auto* player = hero->getInChildren<PlayerManager>(true);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isDead);
    EXPECT_LT(hero->position().y, 2.0f) << "it died in the pit, not on the way";
}

}  // namespace
}  // namespace brick::test
