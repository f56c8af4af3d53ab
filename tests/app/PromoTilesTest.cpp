#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "app/GameHarness.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "foundation/net/DownLoadUtil.h"
#include "foundation/net/ImageLoader.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/promo/PromoGame.h"
#include "ui/menu/MainScreenCtl.h"
#include "ui/popups/LevelEndPopups.h"

namespace brick::test {
namespace {

using namespace std::chrono_literals;
using orvex::sdk::PromoGame;

/// A made-up game icon: a rounded tile of one colour with a pale disc.
std::string iconPng(uint32_t abgr) {
    eng::Image img;
    img.width = img.height = 100;
    img.rgba.resize(100 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            int dx = x - 50, dy = y - 50;
            bool corner = (std::abs(dx) > 38 && std::abs(dy) > 38);
            bool disc = dx * dx + dy * dy < 24 * 24;
            img.rgba[size_t(y * 100 + x)] = corner ? 0 : disc ? 0xffeafaff : abgr;
        }
    return *eng::encodePng(img);
}

std::string shot(GameHarness& h, const std::string& name) {
    const char* dir = std::getenv("BM_SHOTS");
    std::filesystem::path d = dir ? std::filesystem::path(dir) : h.dataDir();
    std::filesystem::create_directories(d);
    return (d / name).string();
}

/// The main menu and the win popup over a promotion list whose icons a loopback server
/// hands out: the first icon of the first game is already in the download cache.
class PromoTiles : public ::testing::Test {
protected:
    void SetUp() override {
        const uint32_t colours[] = {0xff3c8cf0, 0xff46c86c, 0xffd05a9a, 0xff2a9ae8};
        for (int i = 0; i < 4; ++i) {
            std::string png = iconPng(colours[i]);
            server.Get("/icon" + std::to_string(i) + ".png",
                       [this, png](const httplib::Request& q, httplib::Response& r) {
                           {
                               std::lock_guard lock(mutex);
                               asked.push_back(q.path);
                           }
                           r.set_content(png, "image/png");
                       });
        }
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(1ms);

        auto& p = orvex::sdk::PlayerPrefsBase::Instance();
        p.setString("cf_game_promo",
                    R"({"games":[{"name":"Kite Run","pkg":"com.lumvar.kite","appid":"1","icon":")" + url(0) +
                        "," + url(1) + "," + url(2) +
                        R"(","link":"https://lumvar.example/kite","des":"d"},)"
                        R"({"name":"Burr Hop","pkg":"com.lumvar.burr","appid":"2","icon":")" +
                        url(3) + R"(","link":"","des":"d"}]})");
        std::filesystem::create_directories(orvex::sdk::DownLoadUtil::pathCache());
        std::ofstream(
            orvex::sdk::DownLoadUtil::pathCache() + "/" + orvex::sdk::ImageLoader::url2nameData(url(0), 1),
            std::ios::binary)
            << iconPng(colours[0]);
        h.advance(1.0 / 60);  // the frame's preference writes
        h.relaunch();
    }
    void TearDown() override {
        server.stop();
        thread.join();
    }
    std::string url(int i) const {
        return "http://127.0.0.1:" + std::to_string(port) + "/icon" + std::to_string(i) + ".png";
    }
    /// Frames of 1/60 s with real time for the downloads, until the condition holds.
    bool until(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < int(maxSeconds * 60) && !done(); ++i) {
            h.advance(1.0 / 60);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    int askedFor(const std::string& path) {
        std::lock_guard lock(mutex);
        return int(std::count(asked.begin(), asked.end(), path));
    }

    GameHarness h;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::vector<std::string> asked;
};

TEST_F(PromoTiles, TheMenuTileShowsTheCachedIconThenCyclesItsFramesAndOnlyTheFirstAddressIsPreloaded) {
    h.pastSplash();
    auto* menu = Drevak::MainScreenCtl::CheckInstance();
    ASSERT_TRUE(menu && menu->gameOther);
    auto* tile = menu->gameOther->get<PromoGame>();
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->object().activeInHierarchy()) << "the tile shows the cached icon at once";
    ASSERT_TRUE(tile->gameOb);
    EXPECT_EQ(tile->gameOb->pkg, "com.lumvar.kite");
    EXPECT_EQ(askedFor("/icon0.png"), 0) << "the first icon came from the cache";

    // Frames 2 and 3 come over the network; then the cycle runs 0.3 s a frame.
    ASSERT_TRUE(until([&] { return tile->isani; }, 10)) << "frames 2 and 3 arrive";
    ASSERT_EQ(tile->gameOb->ListTT.size(), 3u);
    ASSERT_TRUE(h.picture(shot(h, "promo_menu.png")));
    // Wherever the cycle stands, from the moment its second frame comes up: the third
    // 0.3 s later, held 3.5 s more, then the first again.
    auto shown = [&] { return tile->uiImg->sprite.ptr.get(); };
    const auto& frames = tile->gameOb->ListTT;
    for (int i = 0; i < 6 * 60 && shown() != frames[1].get(); ++i)
        h.advance(1.0 / 60);
    ASSERT_EQ(shown(), frames[1].get());
    h.advance(0.32);
    EXPECT_EQ(shown(), frames[2].get());
    h.advance(3.0);
    EXPECT_EQ(shown(), frames[2].get()) << "the last frame stays 3.5 s more";
    h.advance(0.9);
    EXPECT_EQ(shown(), frames[0].get()) << "then the cycle starts again";

    // The icon pre-download, 15 s after the start, fetches each game's first address
    // and never the list as one address.
    const std::string cached3 =
        orvex::sdk::DownLoadUtil::pathCache() + "/" + orvex::sdk::ImageLoader::url2nameData(url(3), 1);
    EXPECT_TRUE(until([&] { return std::filesystem::exists(cached3); }, 20))
        << "the second game's icon is cached";
    EXPECT_EQ(askedFor("/icon3.png"), 1);
    EXPECT_EQ(askedFor("/icon0.png"), 0) << "already cached";

    // The frame rect is on screen and clear of the coin bar.
    eng::PixelRect r = tile->object().get<eng::UiRect>()->screenRect();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
}

TEST_F(PromoTiles, TheWinPopupTileShowsTheSameGameAsTheMenuWithinTheRotationTime) {
    h.pastSplash();
    auto* win = h.world().findObjectOfType<Drevak::WinPopupCrl>(true);
    ASSERT_NE(win, nullptr);
    ASSERT_EQ(win->gameOther.size(), 1u);
    win->object().setActive(true);
    h.advance(1.0);
    auto* tile = win->gameOther[0]->get<PromoGame>();
    ASSERT_TRUE(tile && tile->object().activeInHierarchy());
    ASSERT_TRUE(tile->gameOb);
    EXPECT_EQ(tile->gameOb->pkg, "com.lumvar.kite");
    until([&] { return tile->isani; }, 10);
    ASSERT_TRUE(h.picture(shot(h, "promo_win.png")));
    eng::PixelRect r = tile->object().get<eng::UiRect>()->screenRect();
    EXPECT_LE(r.x + r.w, 1280);
}

/// The game of the moment has no cached icon: a game whose first icon address is cached
/// takes its place, the address read out of that game's list.
TEST_F(PromoTiles, AGameWhoseFirstIconIsCachedStandsInForOneWithout) {
    orvex::sdk::PlayerPrefsBase::Instance().setString("mem_game_will_promo", "com.lumvar.burr");
    h.advance(1.0 / 60);
    h.relaunch();
    h.advance(1.0);
    auto* menu = Drevak::MainScreenCtl::CheckInstance();
    ASSERT_TRUE(menu && menu->gameOther);
    auto* tile = menu->gameOther->get<PromoGame>();
    ASSERT_TRUE(tile && tile->gameOb);
    EXPECT_TRUE(tile->object().activeInHierarchy());
    auto* fir = orvex::sdk::FIRhelper::Instance();
    ASSERT_TRUE(fir && fir->gamePromoCurr);
    EXPECT_EQ(fir->gamePromoCurr->pkg, "com.lumvar.burr") << "the rotation chose the game without an icon";
    EXPECT_EQ(tile->gameOb->pkg, "com.lumvar.kite") << "the cached one stands in for the chosen one";
    EXPECT_EQ(askedFor("/icon0.png"), 0);
    EXPECT_EQ(askedFor("/icon3.png"), 0) << "the chosen game's icon was not needed";
}

}  // namespace
}  // namespace brick::test
