#pragma once
// The whole game on a small flat arena written by the test: the real hero, the real scene
// and the shipped enemy templates, spawned from a placeholder by the level's own spawner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/GameHarness.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/save/GameRes.h"
#include "gameplay/ai/AICharacter.h"
#include "gameplay/ai/EnemyAnimationHandle.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/flow/ObjGameManager.h"
#include "gameplay/objects/ItemCoin.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerManager.h"
#include "ui/hud/PlayScreenCtl.h"

namespace ai_test {

using namespace Drevak;

/// Where one kind and the hero stand in the arena (tiles from the bottom left; the floor
/// is the bottom row, so y = 1 stands on it).
struct Placing {
    std::string kind;  ///< "zombie": templates/level/enemy_zombie
    TYPE_ENEMY reports;
    glm::vec2 enemy;
    float heroX;
    bool heroLeft = false;   ///< the hero turns left before the fight
    float armedHeroX = -1;   ///< where an armed hero stands instead, when it matters
    std::string props = {};  ///< extra TMX properties of the placeholder
    std::string extra = {};  ///< more TMX objects of the arena
};

class EnemyArena : public ::testing::Test {
protected:
    static constexpr int kWidth = 18, kHeight = 10;

    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("bm-ai-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Level");
        savedRoot_ = eng::assetRoot();
        for (auto& entry : std::filesystem::directory_iterator(savedRoot_))
            if (entry.path().filename() != "Level")
                std::filesystem::create_directory_symlink(entry.path(), root_ / entry.path().filename());
        std::filesystem::create_symlink(savedRoot_ / "Level/terrain.tsx", root_ / "Level/terrain.tsx");
        eng::setAssetRoot(root_);
    }
    void TearDown() override {
        game.reset();
        eng::Loader::clearCache();
        eng::setAssetRoot(savedRoot_);
        std::filesystem::remove_all(root_);
    }

    /// Writes the arena with one placeholder, launches the game and starts the level.
    /// `armedSpot`: the hero stands where an armed hero fights it.
    void start(const Placing& s, bool armed = false, bool armedSpot = false, uint64_t seed = 1) {
        const float heroX = armedSpot && s.armedHeroX >= 0 ? s.armedHeroX : s.heroX;
        std::string csv;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                bool solid = y == kHeight - 1 || x == 0 || x == kWidth - 1;
                csv += std::string(solid ? "1" : "0") + (x + 1 < kWidth || y + 1 < kHeight ? "," : "") +
                       (x + 1 == kWidth ? "\n" : "");
            }
        auto at = [](float x, float y) {
            return "x=\"" + std::to_string(x * 32) + "\" y=\"" + std::to_string((kHeight - y) * 32) + "\"";
        };
        std::ofstream(root_ / "Level/Level 1.tmx")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
            << "renderorder=\"right-down\" width=\"" << kWidth << "\" height=\"" << kHeight
            << "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
            << " <tileset firstgid=\"1\" source=\"terrain.tsx\"/>\n"
            << " <layer id=\"1\" name=\"Ground\" width=\"" << kWidth << "\" height=\"" << kHeight
            << "\"><data encoding=\"csv\">\n"
            << csv << "</data></layer>\n <objectgroup id=\"2\" name=\"Objects\">\n"
            << "  <object id=\"1\" type=\"templates/level/level_data\" " << at(0, 0) << "><point/></object>\n"
            << "  <object id=\"2\" type=\"templates/level/player_point\" " << at(heroX, 1)
            << "><point/></object>\n"
            << "  <object id=\"3\" type=\"templates/level/enemy_" << s.kind << "\" "
            << at(s.enemy.x, s.enemy.y) << ">"
            << (s.props.empty() ? "" : "<properties>" + s.props + "</properties>") << "<point/></object>\n"
            << s.extra << " </objectgroup>\n</map>\n";
        game.reset();  // one game at a time: the hubs keep the first one made
        game = std::make_unique<brick::test::GameHarness>(
            seed, 1'767'000'000'000,
            (std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/app/services").string());
        game->pastSplash();
        orvex::sdk::GameRes::setLevel(1);
        if (auto* hud = PlayScreenCtl::Instance()) hud->Show(false);
        GameManager::Instance()->PlayGame(1);
        game->advance(0.05);
        ASSERT_EQ(ctrl().getStateGame(), GS_PLAYING);
        if (armed) GameplayLinks::get().hero->EquipWeapon("templates/weapons/sword");
        if (s.heroLeft) {
            game->press(eng::Key::Left);
            game->advance(1.0 / 60);
            game->release(eng::Key::Left);
        }
    }
    /// Plays the level once more: everything back to the pool and out again (no frame run yet).
    void restart(bool armed = false) {
        ASSERT_TRUE(ctrl().StartGame(1));
        if (armed) GameplayLinks::get().hero->EquipWeapon("templates/weapons/sword");
    }

    GameplayCtrl& ctrl() { return *GameplayCtrl::Instance(); }
    PlayerManager& hero() { return *PlayerManager::Instance(); }
    bool heroArmed() { return hero().combatHandle && !hero().combatHandle->holdsPrimary(); }
    /// The spawned enemy of the level (the first one listed).
    AICharacter* enemy() {
        auto& list = ctrl().objManager->listEnemyInGame;
        return list.empty() || !list.front() ? nullptr : list.front()->get<AICharacter>();
    }
    eng::Animator* animator(AICharacter& ai) { return ai.character ? ai.character->animator() : nullptr; }
    int droppedCoins() {
        int n = 0;
        for (auto& item : ctrl().objManager->listItemInGame)
            if (item && dynamic_cast<ItemCoin*>(item.get())) ++n;
        return n;
    }
    /// Advances until the condition holds or the time runs out; returns whether it held.
    template <class F>
    bool until(double seconds, F done) {
        for (int i = 0, n = int(seconds * 60); i < n; ++i) {
            if (done()) return true;
            game->advance(1.0 / 60);
        }
        return done();
    }

    std::unique_ptr<brick::test::GameHarness> game;
    std::filesystem::path root_, savedRoot_;
};

}  // namespace ai_test
