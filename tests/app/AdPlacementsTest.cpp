#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/GameHarness.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "platform/desktop/PretendAdScreen.h"
#include "ui/menu/MainScreenCtl.h"
#include "ui/popups/LevelEndPopups.h"

namespace brick::test {
namespace {

using namespace Drevak;

int count(GameHarness& h, const std::string& name) {
    std::ifstream in(h.dataDir() / "analytics.jsonl");
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (line.find(R"("service":"firebase")") != std::string::npos &&
            line.find("\"name\":\"" + name + "\"") != std::string::npos)
            ++n;
    return n;
}

void tapOn(GameHarness& h, eng::Component* c) {
    // Without a window the screens are laid out when a frame is drawn.
    ASSERT_TRUE(h.picture((h.dataDir() / "layout.png").string()));
    eng::PixelRect r = c->object().get<eng::UiRect>()->screenRect();
    h.tap({r.x + r.w / 2, r.y + r.h / 2});
}

/// Watches an interstitial that is up as a player does: it stays, with the game standing
/// still, until its close button is tapped. With BM_SHOTS set the frame under it is saved
/// there. Answers whether one was up.
bool closeInterstitialByTap(GameHarness& h, const std::string& shot) {
    auto& s = plat::PretendAdScreen::of(h.world());
    if (!s.interstitialShowing()) return false;
    h.advance(1.5);
    EXPECT_TRUE(s.interstitialShowing()) << "it stays until the player closes it";
    EXPECT_EQ(h.world().timeScale(), 0.0f) << "the game stands still under it";
    const char* dir = std::getenv("BM_SHOTS");
    EXPECT_TRUE(h.picture(dir ? std::string(dir) + "/" + shot + ".png" : (h.dataDir() / "ad.png").string()));
    eng::PixelRect r = s.closeButton()->get<eng::UiRect>()->screenRect();
    h.tap({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_FALSE(s.fullScreenShowing()) << "a tap on Close ends it";
    return true;
}

/// Frames until the pretend screen shows a full-screen advert, or `seconds` passed.
bool advertUp(GameHarness& h, double seconds) {
    auto& s = plat::PretendAdScreen::of(h.world());
    for (int i = 0; i < int(seconds * 60) && !s.fullScreenShowing(); ++i)
        h.advance(1.0 / 60);
    return s.fullScreenShowing();
}

/// The running game's own placements, through the real controller, adapters and desktop
/// SDKs down to the placeholders a player sees: the banner over the menu and the level,
/// the interstitial behind the lose popup's buttons, and a rewarded advert that a player
/// watches to its end and closes.
TEST(AdPlacements, TheBannerTheLosePopupsInterstitialsAndARewardedAdvertReachThePlaceholders) {
    GameHarness h;
    h.closesAdverts = false;
    auto& screen = plat::PretendAdScreen::of(h.world());
    h.pastSplash();
    EXPECT_TRUE(screen.bannerVisible()) << "a banner over the menu";

    auto* menu = MainScreenCtl::CheckInstance();
    int fullBefore = count(h, "show_ads_full");
    tapOn(h, menu->ButtonPlay.get());
    for (int i = 0; i < 180 && GameplayCtrl::Instance()->getStateGame() != GS_PLAYING; ++i) {
        h.advance(1.0 / 60);
        closeInterstitialByTap(h, "ad-interstitial-in-game");
    }
    ASSERT_EQ(GameplayCtrl::Instance()->getStateGame(), GS_PLAYING) << "Play went on after its advert";
    const int playAdverts = count(h, "show_ads_full") - fullBefore;
    EXPECT_LE(playAdverts, 1);
    EXPECT_TRUE(screen.bannerVisible()) << "and over the level";

    // A lost level: its popup's Home waits for an interstitial, shown as the gates allow.
    int before = count(h, "show_ads_full");
    GameplayCtrl::Instance()->onGameLose();
    for (int i = 0; i < 120; ++i) {
        h.advance(1.0 / 60);
        closeInterstitialByTap(h, "ad-interstitial-in-game");
    }
    auto* lose = h.world().findObjectOfType<LosePopupCtl>();
    ASSERT_TRUE(lose && lose->object().activeInHierarchy());
    tapOn(h, lose->ButtonHome.get());
    for (int i = 0; i < 60; ++i) {
        h.advance(1.0 / 60);
        closeInterstitialByTap(h, "ad-interstitial-in-game");
    }
    EXPECT_TRUE(MainScreenCtl::CheckInstance()->object().activeInHierarchy())
        << "Home went on after the advert";
    const int homeAdverts = count(h, "show_ads_full") - before;
    EXPECT_LE(homeAdverts, 1);
    EXPECT_FALSE(screen.fullScreenShowing());

    // A rewarded advert at a placement of the level: watched to its end, then closed.
    tapOn(h, MainScreenCtl::CheckInstance()->ButtonPlay.get());
    for (int i = 0; i < 180 && GameplayCtrl::Instance()->getStateGame() != GS_PLAYING; ++i)
        h.advance(1.0 / 60);
    ASSERT_EQ(GameplayCtrl::Instance()->getStateGame(), GS_PLAYING);
    int gifts = count(h, "show_ads_reward");
    bool rewarded = false;
    int answer = GameplayLinks::adverts().showGift(1, "eat_item_healing", [&](orvex::sdk::AD_State s) {
        if (s == orvex::sdk::AD_REWARD_OK) rewarded = true;
    });
    ASSERT_EQ(answer, 0) << "a rewarded advert is loaded by now";
    ASSERT_TRUE(advertUp(h, 0.5));
    EXPECT_EQ(h.world().timeScale(), 0.0f) << "the level stands still under it";
    for (int i = 0; i < 5 * 60 && screen.countdownLeft() > 0; ++i)
        h.advance(1.0 / 60);
    screen.pressClose();
    h.advance(0.5);
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(count(h, "show_ads_reward") - gifts, 1);
    EXPECT_FALSE(screen.fullScreenShowing());
    EXPECT_EQ(h.world().timeScale(), 1.0f);
    EXPECT_EQ(playAdverts + homeAdverts, 1)
        << "one of the two, the gap between interstitials holds the other";
    std::printf("placements: %d interstitial at Play, %d at the lose popup's Home\n", playAdverts,
                homeAdverts);
}

}  // namespace
}  // namespace brick::test
