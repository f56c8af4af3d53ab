#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>

#include "app/GameHarness.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "platform/desktop/PretendAdScreen.h"
#include "ui/menu/MainScreenCtl.h"
#include "ui/popups/SettingPopupCtl.h"

namespace brick::test {
namespace {

using namespace Drevak;

/// The points scripts/drive.sh clicks in the real window ("PLAY=(640 506)" lines).
std::map<std::string, glm::vec2> drivePoints() {
    std::ifstream in(std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "scripts/drive.sh");
    std::map<std::string, glm::vec2> points;
    std::regex line(R"(^([A-Z]+)=\((\d+) (\d+)\)$)");
    std::smatch m;
    for (std::string s; std::getline(in, s);)
        if (std::regex_match(s, m, line)) points[m[1]] = {std::stof(m[2]), std::stof(m[3])};
    return points;
}

std::string services() {
    return (std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/app/services").string();
}

bool shown(eng::Component* c) {
    return c && c->object().activeInHierarchy();
}

/// The clicks of the real-window check land on their buttons in the 1280x720 layout:
/// Play starts level 1, Close closes the interstitial before it, pause opens the pause
/// menu, its Home returns to the menu.
TEST(DriveLayout, TheScriptsPointsHitPlayPauseAndHome) {
    auto points = drivePoints();
    ASSERT_EQ(points.size(), 4u) << "scripts/drive.sh names PLAY, CLOSE, PAUSE and HOME";
    GameHarness h(1, 1'767'000'000'000, services());
    h.closesAdverts = false;  // the script's click closes it
    h.pastSplash();
    auto* menu = MainScreenCtl::CheckInstance();
    ASSERT_TRUE(shown(menu));
    // Without a window the screens are laid out when a frame is drawn.
    ASSERT_TRUE(h.picture((h.dataDir() / "menu.png").string()));
    h.tap(points["PLAY"]);
    h.advance(1.0);
    if (auto* ad = h.world().findObjectOfType<plat::PretendAdScreen>(); ad && ad->fullScreenShowing()) {
        ASSERT_TRUE(h.picture((h.dataDir() / "advert.png").string()));
        h.tap(points["CLOSE"]);
        h.advance(0.5);
        EXPECT_FALSE(ad->fullScreenShowing()) << "CLOSE missed the advert's Close button";
    }
    ASSERT_EQ(GameplayCtrl::Instance()->getStateGame(), GS_PLAYING) << "PLAY missed the Play button";
    EXPECT_EQ(GameManager::Instance()->CurrLevel, 1);

    ASSERT_TRUE(h.picture((h.dataDir() / "level.png").string()));
    h.tap(points["PAUSE"]);
    h.advance(1.0);
    // The popup is a copy that is gone once it closes: held by a weak reference.
    eng::Ref<SettingPopupCtl> pause(h.world().findObjectOfType<SettingPopupCtl>(true));
    ASSERT_TRUE(shown(pause.get())) << "PAUSE missed the pause button";

    ASSERT_TRUE(h.picture((h.dataDir() / "pause.png").string()));
    h.tap(points["HOME"]);
    h.advance(1.0);
    EXPECT_FALSE(shown(pause.get()));
    EXPECT_TRUE(shown(MainScreenCtl::CheckInstance())) << "HOME missed the pause menu's Home button";
}

}  // namespace
}  // namespace brick::test
