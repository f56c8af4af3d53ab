/*
 * Boots a headless engine for the level-flow tests and puts the real flow objects, loaded from
 * their template, among recording fakes for the hero, sound, screens, analytics and adverts. SetUp
 * publishes the fakes through GameplayLinks::get() before it loads the template; a test then
 * writes a map file, starts it through gm(), steps time with frame() or advance(), and reads what
 * the fakes recorded. The asset root, loader cache, log sink and links outlive a single test, so
 * TearDown puts them back.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/EngineSetup.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "foundation/util/PoolingObject.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayFlowSetup.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/flow/LevelData.h"
#include "gameplay/flow/LevelManager.h"
#include "gameplay/flow/ObjGameManager.h"

namespace flow_test {

using namespace Drevak;

/// The hero as the level sees it: a body on the "Player" layer, and a record of the calls.
struct FakeHero final : HeroLink {
    eng::SceneObject* obj = nullptr;
    std::vector<std::string> calls;
    // Lies far off the standard map, so a reset that never happened cannot pass for one to a real
    // point.
    glm::vec3 resetAt{-99};
    eng::SceneObject* hero() override { return obj; }
    void SetParentPlayer(eng::SceneObject*) override { calls.push_back("SetParentPlayer"); }
    void ResetCharacter(glm::vec3 p) override {
        resetAt = p;
        if (obj) obj->setPosition(p);
        calls.push_back("ResetCharacter");
    }
    void OnPause() override { calls.push_back("OnPause"); }
    void OnResume() override { calls.push_back("OnResume"); }
    void AnimRescue() override { calls.push_back("AnimRescue"); }
    void AnimOnWin(std::string_view pose) override { calls.push_back("AnimOnWin " + std::string(pose)); }
    void OnHealing(float) override { calls.push_back("OnHealing"); }
    void EquipWeapon(std::string_view w) override { calls.push_back("EquipWeapon " + std::string(w)); }
    void OnPickUpItem(std::string_view i) override { calls.push_back("OnPickUpItem " + std::string(i)); }
    void ResetInput() override { calls.push_back("ResetInput"); }
};

struct FakeSound final : SoundLink {
    std::vector<std::string> played;
    bool muted = false;
    void playSoundFx(std::string_view c) override { played.emplace_back(c); }
    void playMusic(std::string_view c) override { played.emplace_back(c); }
    float clipLength(std::string_view) override { return 1; }
    void musicWait(float) override {}
    void enableSoundInAds(bool on) override { muted = !on; }
    int count(std::string_view c) const { return int(std::count(played.begin(), played.end(), c)); }
};

struct FakeScreens final : ScreensLink {
    std::vector<std::string> calls;
    // Starts at -1 so that a win paying 0 coins differs from no win popup at all; clearing calls
    // does not reset it.
    int winCoins = -1, stars = 0;
    void ResetUI() override { calls.push_back("ResetUI"); }
    void SetHeart(int) override {}
    void SetEnemyCount(int, int) override {}
    void ResetStarBar(LevelData*) override {}
    void UpdateStarBar(int s) override { stars = s; }
    void setItemVisible(bool v) override { calls.push_back(v ? "items shown" : "items hidden"); }
    void ShowWinPopup(int c) override {
        winCoins = c;
        calls.push_back("win popup");
    }
    void ShowLosePopup() override { calls.push_back("lose popup"); }
    void ShowRevivePopup() override { calls.push_back("revive popup"); }
    void ShowMainScreen() override { calls.push_back("main screen"); }
    int count(std::string_view c) const { return int(std::count(calls.begin(), calls.end(), c)); }
};

struct FakeAnalytics final : AnalyticsLink {
    std::vector<std::string> events;
    void logEvent(std::string_view n) override { events.emplace_back(n); }
    bool has(std::string_view n) const { return std::find(events.begin(), events.end(), n) != events.end(); }
};

/// Adverts under the test's control: what showGift and showFull answer, and their callbacks.
struct FakeAds final : AdsLink {
    // Handed back by showGift as it stands; the tests use 0 for an accepted request and -1 for one
    // that is not shown.
    int giftAnswer = 0;
    bool fullAnswer = false;
    orvex::sdk::AdCallBack giftCb, fullCb;
    std::vector<std::string> fulls;
    int showGift(int, std::string_view, orvex::sdk::AdCallBack cb) override {
        giftCb = std::move(cb);
        return giftAnswer;
    }
    // Logs the placement even when it refuses, but takes the callback only when it accepts; after
    // a refusal fullCb still holds what it held before.
    bool showFull(int, std::string_view where, orvex::sdk::AdCallBack cb) override {
        fulls.emplace_back(where);
        if (fullAnswer) fullCb = std::move(cb);
        return fullAnswer;
    }
    void loadFull4ThisTurn(int) override {}
    void loadGift4ThisTurn(int) override {}
    void showBannerTop() override {}
};

/// The level controller in a headless app: the pool, the save data, the flow objects from
/// their template, fake neighbours, and maps written by the test into an asset folder of
/// its own (the real templates and art are linked in).
class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        brick::registerAllTypes();
        registerGameplayFlowTypes();
        root_ = std::filesystem::temp_directory_path() /
                ("bm-flow-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover folder of the same name would make the symlink creation below throw.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Level");
        savedRoot_ = eng::assetRoot();
        // Only these folders are links; Level is a real directory here, so maps written by a test
        // do not land among the real ones.
        for (auto dir : {"templates", "art", "rigs", "clips", "animators"})
            std::filesystem::create_directory_symlink(savedRoot_ / dir, root_ / dir);
        eng::setAssetRoot(root_);
        // Cleared after the root changes, so a path loaded under the old root is not served from
        // the cache under the new one.
        eng::Loader::clearCache();

        eng::EngineOptions o;
        o.window = false;
        o.audio = false;
        o.inMemoryPrefs = true;
        o.seed = 11;
        engine = std::make_unique<eng::Engine>(o);
        engine->setClock(std::make_unique<eng::ManualClock>());
        eng::installEngineServices(*engine);

        links = GameplayLinks{};
        links.hero = &hero;
        links.sound = &sound;
        links.screens = &screens;
        links.analytics = &analytics;
        links.ads = &ads;
        // This copies the pointers: changing the links member later has no effect until it is
        // assigned here again, while changes inside the fakes show at once.
        GameplayLinks::get() = links;

        world().create("Pool")->add<PoolingObject>();
        world().create("Data")->add<DataManager>();
        eng::LoadErrors errors;
        flow = eng::Loader::instantiate(world(), "templates/level/gameplay_flow", "", nullptr, errors);
        ASSERT_TRUE(errors.ok()) << errors.joined();
        heroObj = world().create("Hero");
        heroObj->setLayer(eng::Layers::index("Player"));
        heroObj->setTag("Player");
        // Kinematic, so gravity does not carry the hero away from the point where a test or
        // ResetCharacter puts it.
        heroObj->add<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Kinematic);
        heroObj->add<eng::BoxCollider2D>()->setSize({0.8f, 1.8f});
        hero.obj = heroObj;
        // Runs the first frame before capture starts; together with the clear below, the log holds
        // only what comes after the setup.
        frame();
        logLines().clear();
        eng::log::setSink([](eng::LogLevel level, std::string_view text) {
            if (level >= eng::LogLevel::Warning) logLines().emplace_back(text);
        });
    }
    // Order matters: the sink goes first so shutdown messages are not kept, then the engine dies
    // while the links and fakes are still alive, and only then are the links emptied and the old
    // asset root restored.
    void TearDown() override {
        eng::log::setSink(nullptr);
        engine.reset();
        GameplayLinks::get() = GameplayLinks{};
        eng::Loader::clearCache();
        eng::setAssetRoot(savedRoot_);
        // remove_all deletes the symlinks themselves without following them, so the real templates
        // and art stay.
        std::filesystem::remove_all(root_);
    }

    eng::World& world() { return engine->world(); }
    void frame(float dt = 1.0f / 60) { engine->frame(dt); }
    // Rounds to whole frames of 1/60 s: 0.1 s gives int(6.5) = 6 frames and 4.5 s gives 270.
    void advance(float seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            frame();
    }
    GameplayCtrl& ctrl() { return *GameplayCtrl::Instance(); }
    GameManager& gm() { return *GameManager::Instance(); }
    ObjGameManager& objs() { return *ctrl().objManager; }

    /// Writes "Level/Level n.tmx": a floor along the bottom, and these objects (TMX
    /// object elements; y in pixels from the top of a 6-tile-high map of 32-pixel tiles).
    void writeMap(int n, const std::string& objects, int width = 24) {
        // Rows run from the top, so y == 5 is the floor, world height 0 to 1. Commas follow every
        // cell but the very last: the default width of 24 gives 144 cells and 143 commas.
        std::string csv;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < width; ++x)
                csv += std::string(y == 5 ? "1" : "0") + (x + 1 < width || y < 5 ? "," : "") +
                       (x + 1 == width ? "\n" : "");
        std::ofstream(root_ / "Level" / ("Level " + std::to_string(n) + ".tmx"))
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            << "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << width
            << "\" height=\"6\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
            << " <layer id=\"1\" name=\"Ground\" width=\"" << width
            << "\" height=\"6\"><data encoding=\"csv\">\n"
            << csv << "</data></layer>\n <objectgroup id=\"2\" name=\"Objects\">\n"
            << objects << " </objectgroup>\n</map>\n";
    }
    /// A point object of a template at tile coordinates (x, y up from the bottom).
    static std::string place(int id, const std::string& templ, float x, float y,
                             const std::string& props = "") {
        char buf[512];
        // Turns tiles into pixels and flips y, since TMX counts down from the top: (2, 1) becomes
        // x 64, y (6 - 1) * 32 = 160, the top edge of the floor row. Empty props leave out the
        // properties element.
        std::snprintf(buf, sizeof buf,
                      "  <object id=\"%d\" type=\"%s\" x=\"%g\" y=\"%g\">%s%s<point/></object>\n", id,
                      ("templates/" + templ).c_str(), x * 32, (6 - y) * 32,
                      props.empty() ? "" : ("<properties>" + props + "</properties>").c_str(), "");
        return buf;
    }
    /// The standard test map: start (2,1), a coin spot (5,1.5), a checkpoint (8,1), a
    /// star (10,2), a heal (12,1.5), a moving item with no template, and the door (18,1).
    void writeStandardMap(int n) {
        // Object 7 reuses the coin template with its item type overridden to 5, which makes it the
        // skipped one. The order matters too: a test takes the first listed item to be the coin.
        writeMap(n, place(1, "level/level_data", 0, 0) + place(2, "level/player_point", 2, 1) +
                        place(3, "level/item_coin", 5, 1.5f) + place(4, "level/item_savepoint", 8, 1) +
                        place(5, "items/star", 10, 2) + place(6, "level/item_health", 12, 1.5f) +
                        place(7, "level/item_coin", 14, 1.5f,
                              "<property name=\"BaseItem.TypeItem\" type=\"int\" value=\"5\"/>") +
                        place(8, "level/item_win_door", 18, 1));
    }
    static bool logged(std::string_view words) {
        for (auto& l : logLines())
            if (l.find(words) != std::string::npos) return true;
        return false;
    }
    template <class T>
    std::vector<T*> listed(const std::vector<eng::Ref<T>>& list) {
        // Skips references whose object is gone, so the result can be shorter than the list.
        std::vector<T*> out;
        for (auto& r : list)
            if (r) out.push_back(r.get());
        return out;
    }
    /// Puts the hero at a point and lets physics report the contacts there.
    void touch(glm::vec3 at) {
        heroObj->setPosition(at);
        frame();
        frame();
    }

    std::unique_ptr<eng::Engine> engine;
    GameplayLinks links;
    FakeHero hero;
    FakeSound sound;
    FakeScreens screens;
    FakeAnalytics analytics;
    FakeAds ads;
    eng::SceneObject* flow = nullptr;
    eng::SceneObject* heroObj = nullptr;
    // Static because the sink is a lambda without captures; the lines are therefore shared by the
    // tests of a process, and SetUp clears them.
    static std::vector<std::string>& logLines() {
        static std::vector<std::string> lines;
        return lines;
    }

    std::filesystem::path root_, savedRoot_;
};

}  // namespace flow_test
