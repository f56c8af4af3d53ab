#include <gtest/gtest.h>

#include "Route.h"
#include "app/GameHarness.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "foundation/save/GameRes.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/flow/LevelData.h"
#include "platform/desktop/PretendAdScreen.h"
#include "ui/menu/MainScreenCtl.h"
#include "ui/popups/LevelEndPopups.h"

namespace brick::test {
namespace {

using namespace Drevak;

std::string services() {
    return (std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/app/services").string();
}

bool shown(eng::Component* c) {
    return c && c->object().activeInHierarchy();
}

/// What a player does between moves: closes an advert once it offers its close button.
int closed = 0;
void closeAdverts(GameHarness& h) {
    if (auto* ad = h.world().findObjectOfType<plat::PretendAdScreen>())
        if (ad->fullScreenShowing() && ad->countdownLeft() <= 0) {
            ad->pressClose();
            ++closed;
        }
}

/// Taps a button in its middle as a finger would, once it stands on screen.
void tap(GameHarness& h, eng::UiButton* button) {
    ASSERT_TRUE(shown(button));
    h.picture((h.dataDir() / "before-tap.png").string());  // lays the screen out
    eng::PixelRect r = button->object().get<eng::UiRect>()->screenRect();
    h.tap({r.x + r.w / 2, r.y + r.h / 2});
}

/// One save, from the menu's Play through every level by the real buttons, adverts on:
/// each level is played by its map's route (levels above the last map replay a map the
/// game draws for them), the win popup's Next leads on. With all 32 maps it runs through
/// level 34 and ends with level 35 reached.
TEST(Campaign, OneSaveGoesFromTheMenuThroughTheLevelsByTheButtons) {
    const auto maps = Route::authoredMaps(eng::assetRoot() / "Level");
    int authored = 0;
    while (authored < int(maps.size()) && maps[size_t(authored)] == authored + 1)
        ++authored;
    ASSERT_GE(authored, 1);
    const int last = authored == 32 ? 34 : authored;

    GameHarness h(3, 1'767'000'000'000, services());
    h.pastSplash();
    auto* menu = MainScreenCtl::CheckInstance();
    ASSERT_TRUE(shown(menu));
    tap(h, menu->ButtonPlay.get());
    auto* win = h.world().findObjectOfType<WinPopupCrl>(true);
    ASSERT_NE(win, nullptr);
    for (int level = 1; level <= last; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Into the level: an advert may stand before it.
        GameplayCtrl* ctrl = GameplayCtrl::Instance();
        for (int frame = 0; frame < 60 * 20 && ctrl->getStateGame() != GS_PLAYING; ++frame) {
            closeAdverts(h);
            h.advance(1.0 / 60);
        }
        ASSERT_EQ(ctrl->getStateGame(), GS_PLAYING);
        ASSERT_EQ(GameManager::Instance()->CurrLevel, level);
        ASSERT_TRUE(ctrl->currMapData);
        const int map = ctrl->currMapData->levelIndex;
        Route route;
        std::string error;
        ASSERT_TRUE(route.load(
            eng::assetRoot() / "Level/routes" / ("Level " + std::to_string(map) + ".route.json"), error))
            << error;
        std::string death;
        for (int frame = 0; frame < 60 * 120 && !shown(win); ++frame) {
            auto* link = GameplayLinks::get().hero;
            HeroView view = HeroView::of(link ? link->hero() : nullptr, h.world());
            route.drive(view, h.input());
            closeAdverts(h);
            h.advance(1.0 / 60);
            if (ctrl->getStateGame() == GS_GAMEOVER && death.empty() && !shown(win))
                death = view.describe(h.world());
        }
        for (auto k : Route::kKeys)
            h.release(k);
        auto* ad = h.world().findObjectOfType<plat::PretendAdScreen>();
        ASSERT_TRUE(shown(win)) << "map " << map << ": "
                                << (death.empty() ? "not won; " : "the hero died " + death + "; ")
                                << route.where() << "; time scale " << h.world().timeScale()
                                << (ad && ad->fullScreenShowing() ? ", an advert showing"
                                                                  : ", no advert showing");
        EXPECT_EQ(orvex::sdk::GameRes::Level(), level + 1);
        // The popup's entrance, and an advert that may come with the win.
        for (int frame = 0; frame < 60; ++frame) {
            closeAdverts(h);
            h.advance(1.0 / 60);
        }
        tap(h, win->ButtonNextLevel.get());
        h.advance(0.2);
    }
    EXPECT_EQ(orvex::sdk::GameRes::Level(), last + 1);
    EXPECT_GT(closed, 0) << "no advert came on the way: the run was meant with adverts on";
}

}  // namespace
}  // namespace brick::test
