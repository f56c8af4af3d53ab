/*
 * Plays real levels in the game harness and checks the advert billboards standing in their
 * scenery. Starting a level takes billboards from AdmixHelper's in-use list, one for each spot in
 * the map data, and leaving the level must empty that list again. The first test expects the
 * advertising service's picture on every face. The second turns the service off and serves house
 * advert frames from a local HTTP server, so game frames and real network time have to advance
 * together.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ads/billboards/AdMixObject.h"
#include "ads/billboards/AdmixHelper.h"
#include "app/GameHarness.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/LevelData.h"
#include "platform/desktop/DesktopMaxSdk.h"
#include "ui/hud/PlayScreenCtl.h"

namespace brick::test {
namespace {

using namespace std::chrono_literals;
using namespace orvex::sdk;

// The folder is created on demand, and without BM_SHOTS the picture goes to the harness's own data
// folder.
std::string shot(GameHarness& h, const std::string& name) {
    const char* dir = std::getenv("BM_SHOTS");
    std::filesystem::path d = dir ? std::filesystem::path(dir) : h.dataDir();
    std::filesystem::create_directories(d);
    return (d / name).string();
}

/// A made-up house advert frame: one colour with a pale band.
std::string framePng(uint32_t abgr) {
    // The colour is packed as alpha, blue, green, red from the high byte down. Rows 20 to 29 of
    // the 50 get the pale band.
    eng::Image img;
    img.width = 60;
    img.height = 50;
    img.rgba.assign(60 * 50, abgr);
    for (int x = 0; x < 60; ++x)
        for (int y = 20; y < 30; ++y)
            img.rgba[size_t(y * 60 + x)] = 0xffeafaff;
    return *eng::encodePng(img);
}

void playLevel(GameHarness& h, int level) {
    h.pastSplash();
    if (auto* hud = Drevak::PlayScreenCtl::Instance()) hud->Show(false);
    Drevak::GameManager::Instance()->PlayGame(level);
    h.advance(0.5);
}

// Empty when there is no helper as well as when no billboard is in use; null entries in the list
// are skipped.
std::vector<AdMixObject*> inUse() {
    std::vector<AdMixObject*> out;
    if (!AdmixHelper::Instance) return out;
    for (auto& ref : AdmixHelper::Instance->listAdsUse[AdmixType::Size6x5])
        if (ref) out.push_back(ref.get());
    return out;
}

// Null if the face, its renderer or its sprite is absent. The renderer keeps the sprite, so the
// pointer should be read before the billboard changes its picture.
const eng::Sprite* faceSprite(AdMixObject& b) {
    eng::SceneObject* face = b.object().find("Face");
    auto* r = face ? face->get<eng::SpriteRenderer>() : nullptr;
    return r ? r->sprite.get() : nullptr;
}

/// Each of the first maps has billboard spots in its scenery: a level puts a standing,
/// visible billboard on each, showing the advertising service's advert, and gives them
/// back when it ends.
TEST(BillboardsInMaps, EachOfTheFirstMapsStandsABillboardOnEachSpot) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameHarness h;
        playLevel(h, level);
        auto* ctrl = Drevak::GameplayCtrl::Instance();
        ASSERT_TRUE(ctrl && ctrl->currMapData);
        const auto& spots = ctrl->currMapData->listPosAdmix;
        ASSERT_EQ(spots.size(), 2u) << "two spots in the scenery";
        std::vector<AdMixObject*> boards = inUse();
        // Guards the loop below, which pairs boards[i] with spots[i] and so also relies on both
        // lists having the same order.
        ASSERT_EQ(boards.size(), spots.size());
        for (size_t i = 0; i < boards.size(); ++i) {
            AdMixObject& b = *boards[i];
            EXPECT_TRUE(b.object().activeInHierarchy());
            EXPECT_NEAR(b.object().position().x, spots[i]->position().x, 1e-3f);
            EXPECT_NEAR(b.object().position().y, spots[i]->position().y, 1e-3f);
            EXPECT_TRUE(b.object().find("Board")->activeSelf()) << "the board stands";
            const eng::Sprite* face = faceSprite(b);
            ASSERT_NE(face, nullptr);
            EXPECT_NE(face->file.find("billboard_advert"), std::string::npos) << "the service's advert is up";
        }
        // Map 2's first billboard stands beside the start, in the first view.
        if (level == 2) {
            ASSERT_TRUE(h.picture(shot(h, "billboard_level2_start.png")));
        }
        Drevak::GameManager::Instance()->BackMenu(false);
        h.advance(1.0);
        EXPECT_TRUE(inUse().empty()) << "the level gave them back";
    }
}

/// With no advert from the service the billboards show the game's own house adverts
/// from the remote configuration, their frames fetched once over the network.
TEST(BillboardsInMaps, WithoutServiceAdvertsTheBillboardsShowTheHouseAdverts) {
    httplib::Server server;
    // Atomic because the request handlers run on the server's threads while the test reads the
    // count.
    std::atomic<int> asked{0};
    for (int i = 0; i < 2; ++i) {
        std::string png = framePng(i ? 0xff46c86c : 0xff3c8cf0);
        server.Get("/house" + std::to_string(i) + ".png",
                   [png, &asked](const httplib::Request&, httplib::Response& r) {
                       ++asked;
                       r.set_content(png, "image/png");
                   });
    }
    // The system picks a free port. It has to be known before the house advert's addresses can be
    // built.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(1ms);
    auto url = [&](int i) {
        return "http://127.0.0.1:" + std::to_string(port) + "/house" + std::to_string(i) + ".png";
    };

    // Set before the harness exists, so the game starts without an advertising service, and reset
    // after the harness is gone so that later tests do not inherit it.
    plat::setAdsModeOverride(plat::AdsMode::None);
    {
        GameHarness h;
        // Frame addresses are separated by commas, and the store address follows the semicolon; it
        // comes back as urlStore below.
        PlayerPrefsBase::Instance().setString("admix_v1_6x5",
                                              url(0) + "," + url(1) + ";https://lumvar.example/kite");
        h.advance(1.0 / 60);
        // The setting is stored in a running game, and the relaunch makes a new start read it.
        h.relaunch();
        playLevel(h, 2);
        std::vector<AdMixObject*> boards = inUse();
        ASSERT_EQ(boards.size(), 2u);
        auto housed = [&] {
            for (AdMixObject* b : boards)
                if (!b->isgetAllImg) return false;
            return true;
        };
        // The harness steps game time without waiting, but the downloads need real time. The 2 ms
        // sleep gives them at least 1.2 s over 600 frames, and the loop ends early once both
        // billboards are complete.
        for (int i = 0; i < 600 && !housed(); ++i) {
            h.advance(1.0 / 60);
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(housed()) << "both billboards have every frame of the house advert";
        for (AdMixObject* b : boards) {
            ASSERT_TRUE(b->obTTDefault) << "a house advert was handed out";
            EXPECT_EQ(b->obTTDefault->urlStore, "https://lumvar.example/kite");
            const eng::Sprite* face = faceSprite(*b);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->file.find("billboard_placeholder"), std::string::npos)
                << "the house advert replaced it; frames asked " << asked << ", face " << face->file;
            EXPECT_TRUE(b->object().find("Board")->activeSelf());
        }
        // Two billboards with two frames each would make four requests if each fetched its own.
        EXPECT_LE(asked.load(), 2) << "the frames are fetched once for both billboards";
        ASSERT_TRUE(h.picture(shot(h, "billboard_house_level2.png")));
    }
    plat::setAdsModeOverride(std::nullopt);
    // The thread returns from listening only once the server is stopped, so joining first would
    // wait forever.
    server.stop();
    thread.join();
}

}  // namespace
}  // namespace brick::test
