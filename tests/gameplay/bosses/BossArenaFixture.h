#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/GameHarness.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "foundation/save/GameRes.h"
#include "gameplay/bosses/Boss.h"
#include "gameplay/bosses/BossFightArena.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/LevelData.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerManager.h"
#include "ui/menu/MainScreenCtl.h"

namespace boss_test {

using namespace Drevak;
using brick::test::GameHarness;

/// The whole game with a boss arena's map laid in among the numbered maps: the game's own
/// assets, with the test maps of tests/data/Level added as "Level N".
class BossArenaFixture : public ::testing::Test {
protected:
    /// Lays the test map `file` (tests/data/Level, without ".tmx") in as these map numbers.
    void install(const std::string& file, std::initializer_list<int> numbers) {
        for (int n : numbers)
            std::filesystem::create_symlink(testMaps() / (file + ".tmx"),
                                            root_ / "Level" / ("Level " + std::to_string(n) + ".tmx"));
    }

    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("bm-boss-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Level");
        saved_ = eng::assetRoot();
        for (auto& e : std::filesystem::directory_iterator(saved_))
            if (e.path().filename() != "Level") std::filesystem::create_symlink(e.path(), root_ / e.path().filename());
        for (auto& e : std::filesystem::directory_iterator(saved_ / "Level"))
            std::filesystem::create_symlink(e.path(), root_ / "Level" / e.path().filename());
        eng::setAssetRoot(root_);
        eng::Loader::clearCache();
    }

    void TearDown() override {
        for (auto k : {eng::Key::Left, eng::Key::Right, eng::Key::Space})
            if (h) h->release(k);
        h.reset();
        eng::setAssetRoot(saved_);
        eng::Loader::clearCache();
        std::filesystem::remove_all(root_);
    }

    /// Launches the game and plays map `level` from the menu's Play button.
    void play(int level, uint64_t seed = 1) {
        h = std::make_unique<GameHarness>(seed, 1'767'000'000'000, services());
        h->advance(0.5);
        orvex::sdk::GameRes::setLevel(level);
        auto* menu = MainScreenCtl::CheckInstance();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(h->picture((h->dataDir() / "menu.png").string()));
        auto* rect = menu->ButtonPlay->object().get<eng::UiRect>();
        ASSERT_NE(rect, nullptr);
        eng::PixelRect r = rect->screenRect();
        h->tap({r.x + r.w / 2, r.y + r.h / 2});
        h->advance(0.2);
        ASSERT_EQ(ctrl().getStateGame(), GS_PLAYING) << "map " << level << " plays";
        ASSERT_EQ(GameManager::Instance()->CurrLevel, level);
    }

    GameplayCtrl& ctrl() { return *GameplayCtrl::Instance(); }
    PlayerManager& hero() { return *PlayerManager::Instance(); }
    glm::vec3 heroAt() { return hero().object().position(); }
    bool armed() { return hero().combatHandle && !hero().combatHandle->holdsPrimary(); }

    template <class T>
    T& boss() {
        T* b = nullptr;
        for (auto& obj : ctrl().currMapData->bossInGame)
            if (obj && (b = obj->get<T>())) break;
        EXPECT_NE(b, nullptr);
        return *b;
    }
    BossFightArena& arena() { return *h->world().findObjectOfType<BossFightArena>(true); }

    /// Holds a key for this long.
    void hold(eng::Key k, double seconds) {
        h->press(k);
        h->advance(seconds);
        h->release(k);
    }
    /// Runs frames until the condition holds or the time is up; whether it held.
    template <class F>
    bool runUntil(F&& cond, double seconds) {
        for (int i = 0, n = int(seconds * 60); i < n; ++i) {
            if (cond()) return true;
            h->advance(1.0 / 60);
        }
        return cond();
    }
    void shot(const std::string& name) {
        std::filesystem::create_directories(pictures());
        EXPECT_TRUE(h->picture((pictures() / (name + ".png")).string()));
    }
    static std::filesystem::path pictures() {
        return std::filesystem::temp_directory_path() / "bm-boss-pictures";
    }

    std::unique_ptr<GameHarness> h;

private:
    static std::filesystem::path testMaps() {
        return std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/Level";
    }
    static std::string services() {
        return (std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/app/services").string();
    }
    std::filesystem::path root_, saved_;
};

}  // namespace boss_test
