#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/GameHarness.h"
#include "engine/assets/AssetPath.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "gameplay/allies/AI.h"
#include "gameplay/allies/AgentRescue.h"
#include "gameplay/allies/Bot.h"
#include "gameplay/allies/ItemDoorRescue.h"
#include "gameplay/allies/ItemKey.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/ObjGameManager.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/PlayerManager.h"
#include "ui/hud/PlayScreenCtl.h"

namespace brick::test {
namespace {

using namespace Drevak;

std::filesystem::path sourceRoot() {
    return std::filesystem::path(BM_SOURCE_ASSETS).parent_path();
}

std::string services() {
    return (sourceRoot() / "tests/data/app/services").string();
}

/// The game's assets with a fixture map in place of "Level 1": every folder is linked in
/// but the maps, whose folder holds the fixture and the terrain it names.
class FixtureAssets {
public:
    explicit FixtureAssets(const std::string& map) {
        saved_ = eng::assetRoot();
        root_ = std::filesystem::temp_directory_path() /
                ("bm-allies-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Level");
        for (auto& entry : std::filesystem::directory_iterator(saved_))
            if (entry.path().filename() != "Level")
                std::filesystem::create_directory_symlink(entry.path(), root_ / entry.path().filename());
        std::filesystem::create_symlink(saved_ / "Level/terrain.tsx", root_ / "Level/terrain.tsx");
        std::filesystem::create_symlink(sourceRoot() / "tests/data/Level" / map, root_ / "Level/Level 1.tmx");
        eng::setAssetRoot(root_);
        eng::Loader::clearCache();
    }
    ~FixtureAssets() {
        eng::setAssetRoot(saved_);
        eng::Loader::clearCache();
        std::filesystem::remove_all(root_);
    }

private:
    std::filesystem::path saved_, root_;
};

/// A stand-in enemy: a post on the enemy layer that counts the hits it takes. The hero
/// walks through it.
class Dummy final : public eng::Component, public IDamage {
public:
    std::vector<DamageInfo> hits;
    void TakeDamage(DamageInfo info) override { hits.push_back(std::move(info)); }
    int count(int damage) const {
        return int(
            std::count_if(hits.begin(), hits.end(), [&](const DamageInfo& i) { return i.damage == damage; }));
    }
};

Dummy* placeDummy(eng::World& world, glm::vec3 at) {
    eng::SceneObject* o = world.create("Dummy");
    o->setLayer(eng::Layers::index("Enemy"));
    o->setPosition(at);
    auto* box = o->add<eng::BoxCollider2D>();
    box->setSize({0.8f, 1.6f});
    box->setOffset({0, 0.8f});
    box->setTrigger(true);
    return o->add<Dummy>();
}

/// Pictures for a person to look at, when BM_SHOTS names a folder.
void shot(GameHarness& h, const char* name) {
    if (const char* dir = std::getenv("BM_SHOTS")) h.picture((std::filesystem::path(dir) / name).string());
}

/// Keys picked up open their cages: the yellow one frees the sword ally, a blue one the
/// archer (spending one key though both of that cage's probes find the hero); the ally
/// and the archer fight an enemy, and a helper bot set down in the scene swings at it.
TEST(Allies, KeysOpenTheirCagesAndTheFreedAlliesFight) {
    FixtureAssets assets("Allies.tmx");
    GameHarness h(3, 1'767'000'000'000, services());
    h.pastSplash();
    if (auto* hud = PlayScreenCtl::Instance()) hud->Show(false);
    GameManager::Instance()->PlayGame(1);
    h.advance(0.3);
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    ASSERT_EQ(ctrl->getStateGame(), GS_PLAYING);
    PlayerManager* hero = PlayerManager::Instance();
    ASSERT_NE(hero, nullptr);

    eng::World& w = h.world();
    ItemDoorRescue *yellow = nullptr, *blue = nullptr;
    for (auto* door : w.findObjectsOfType<ItemDoorRescue>())
        (door->_typeKey == KEY_YELLOW ? yellow : blue) = door;
    ASSERT_TRUE(yellow && blue);
    // Wide probes: standing at its left, the hero is in both at once.
    blue->_sizeBox = {2.2f, 6.6f};
    AI* knight = yellow->_agentRescue ? yellow->_agentRescue->get<AI>() : nullptr;
    AgentRescue* archer = blue->_agentRescue ? blue->_agentRescue->get<AgentRescue>() : nullptr;
    ASSERT_TRUE(knight && archer);
    EXPECT_EQ(knight->ID, 0) << "a yellow cage makes its ally leave a boss fight first";
    const glm::vec3 caged = knight->object().position();

    // The enemy stands on the floor where the archer aims.
    Dummy* enemy = placeDummy(w, {archer->_target->position().x, archer->object().position().y, 0});
    // And one a few steps from the sword ally's cage: the freed ally wanders at random
    // until something comes into view.
    Dummy* near = placeDummy(w, caged + glm::vec3(4, 0, 0));
    eng::SceneObject* botObj = nullptr;
    {
        eng::LoadErrors errors;
        botObj = eng::Loader::instantiate(w, "templates/allies/helper_bot", "{}", nullptr, errors);
        ASSERT_TRUE(errors.ok()) << errors.joined();
        botObj->setPosition(enemy->object().position() - glm::vec3(1.6f, 0, 0));
    }
    h.advance(0.5);
    shot(h, "allies-start.png");

    h.press(eng::Key::Right);
    for (int i = 0; i < 60 * 4 && !yellow->_hasOpenDoor; ++i) {
        h.advance(1.0 / 60);
        if (hero->ListKey.size() == 1 && i % 2 == 0) shot(h, "allies-key-taken.png");
    }
    ASSERT_TRUE(yellow->_hasOpenDoor) << "the hero stands at the yellow cage with its key";
    EXPECT_EQ(std::count(hero->ListKey.begin(), hero->ListKey.end(), KEY_YELLOW), 0);
    EXPECT_EQ(std::count(hero->ListKey.begin(), hero->ListKey.end(), KEY_BLUE), 2);
    EXPECT_FALSE(yellow->_doorGO->activeInHierarchy());
    h.advance(0.5);
    EXPECT_NEAR(knight->object().position().x, caged.x, 0.01f) << "not free before 0.8 s";

    for (int i = 0; i < 60 * 4 && !blue->_hasOpenDoor; ++i)
        h.advance(1.0 / 60);
    ASSERT_TRUE(blue->_hasOpenDoor);
    EXPECT_EQ(std::count(hero->ListKey.begin(), hero->ListKey.end(), KEY_BLUE), 1)
        << "one door, one key, though both probes found the hero";
    shot(h, "allies-open.png");
    // On towards the fight, so that the camera shows it.
    for (int i = 0; i < 60 * 3 && hero->object().position().x < enemy->object().position().x - 5; ++i)
        h.advance(1.0 / 60);
    h.release(eng::Key::Right);
    h.advance(0.2);
    EXPECT_TRUE(archer->isUnlock);
    EXPECT_GT(std::abs(knight->object().position().x - caged.x), 0.3f) << "the freed ally moves";
    for (int i = 0; i < 60 * 40 && (near->count(30) == 0 || enemy->count(25) == 0); ++i) {
        h.advance(1.0 / 60);
        if (i == 60) shot(h, "allies-fight.png");
    }
    EXPECT_GT(enemy->count(25), 0) << "the archer's arrows hit it";
    EXPECT_GT(near->count(30), 0) << "the sword ally's blows hit the other";
    shot(h, "allies-fight-late.png");

    BotHelp* bot = botObj->get<BotHelp>();
    ASSERT_NE(bot, nullptr);
    EXPECT_FALSE(bot->isDead);
    EXPECT_TRUE(bot->isInteracting) << "the bot swings at the enemy in its box";
}

}  // namespace
}  // namespace brick::test

namespace brick::test {
namespace {

/// With a real enemy: the hero frees the sword ally beside him, and the ally meets the
/// toadstool that comes for the hero and kills it.
TEST(Allies, TheFreedAllyKillsARealEnemy) {
    FixtureAssets assets("AllyAndZombie.tmx");
    GameHarness h(3, 1'767'000'000'000, services());
    h.pastSplash();
    if (auto* hud = PlayScreenCtl::Instance()) hud->Show(false);
    GameManager::Instance()->PlayGame(1);
    h.advance(0.1);
    ItemDoorRescue* door = h.world().findObjectOfType<ItemDoorRescue>();
    ASSERT_NE(door, nullptr);
    h.press(eng::Key::Right);
    for (int i = 0; i < 60 * 3 && !door->_hasOpenDoor; ++i)
        h.advance(1.0 / 60);
    h.release(eng::Key::Right);
    ASSERT_TRUE(door->_hasOpenDoor);
    shot(h, "ally-zombie-open.png");
    auto* ctrl = GameplayCtrl::Instance();
    ASSERT_EQ(ctrl->objManager->listEnemyInGame.size(), 1u);
    eng::Ref<eng::SceneObject> zombie = ctrl->objManager->listEnemyInGame.front();
    AI* ally = door->_agentRescue->get<AI>();
    bool pictured = false;
    for (int i = 0; i < 60 * 30 && ctrl->enemyKill == 0 && !PlayerManager::Instance()->isDead; ++i) {
        h.advance(1.0 / 60);
        // Once they meet, the camera leaves the hero to look at the fight.
        if (!pictured && zombie && std::abs(zombie->position().x - ally->object().position().x) < 1.6f) {
            pictured = true;
            if (auto* follow = CameraController::Instance()) follow->setEnabled(false);
            if (auto* cam = eng::Camera2D::main()) {
                glm::vec3 mid = (zombie->position() + ally->object().position()) * 0.5f;
                cam->object().setPosition({mid.x, mid.y + 2, cam->object().position().z});
            }
            h.advance(0.25);
            shot(h, "ally-zombie-fight.png");
        }
    }
    EXPECT_EQ(ctrl->enemyKill, 1) << "the ally kills the toadstool";
    EXPECT_FALSE(PlayerManager::Instance()->isDead) << "before it reaches the hero";
    shot(h, "ally-zombie-end.png");
}

}  // namespace
}  // namespace brick::test
