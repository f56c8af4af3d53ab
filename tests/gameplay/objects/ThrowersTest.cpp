/*
 * Plays map 5 and checks what shoots, drops or falls there: crossbows, bombs and a stone. The
 * tests find an object by name, put the hero or a counting target in its way, step time and read
 * the outcome from the object's own state. Bolts and bombs show their effect in the hero's death,
 * the stone in the hits its target has recorded. Times add up from the start of the map or from a
 * blast, so a changed step shifts the checks after it.
 */
#include "LevelObjectsFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Layers.h"
#include "foundation/util/PoolingObject.h"
#include "gameplay/objects/ItemBoom.h"
#include "gameplay/objects/ItemCrossbow.h"
#include "gameplay/objects/ItemStone.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/PlayerStats.h"

namespace objects_test {
namespace {

/// An enemy's stand-in: a body on the "Enemy" layer that counts its hits.
struct Target final : eng::Component, IDamage {
    std::vector<int> hits;
    void TakeDamage(DamageInfo info) override { hits.push_back(info.damage); }
};

// Puts a target under the current map with its feet at `at`. The box is 1.6 high and raised by
// half of that, 0.8, so it reaches from `at.y` to `at.y` + 1.6.
Target* addTarget(eng::World& world, glm::vec2 at) {
    eng::SceneObject* o = world.create("Target", LevelManager::getInstance().currentMap.get());
    o->setLayer(eng::Layers::index("Enemy"));
    o->setPosition({at, 0});
    o->add<eng::BoxCollider2D>()->setSize({0.8f, 1.6f});
    o->get<eng::BoxCollider2D>()->setOffset({0, 0.8f});
    return o->add<Target>();
}

// Looks for bolts only below the given crossbow in the hierarchy, so those of the map's other
// crossbow are not counted.
std::vector<ItemArrow*> flying(eng::SceneObject* crossbow) {
    std::vector<ItemArrow*> out;
    crossbow->getAllInChildren(out);
    return out;
}

TEST_F(LevelObjects, ACrossbowShootsEveryTwoSecondsAndItsBoltKillsTheHeroItReaches) {
    play(5);
    eng::SceneObject* bow = named("Crossbow");
    ASSERT_NE(bow, nullptr);
    putHero({9, 1});
    advance(1.8);
    EXPECT_TRUE(flying(bow).empty()) << "the first bolt leaves 2 s after the start";
    advance(0.3);
    ASSERT_EQ(flying(bow).size(), 1u);
    ItemArrow* bolt = flying(bow)[0];
    EXPECT_TRUE(bolt->canMove);
    picture("crossbow_bolt");
    advance(0.4);
    EXPECT_TRUE(dead()) << "an empty hit still kills the bare hero";
    EXPECT_FALSE(bolt->object().activeSelf()) << "the bolt went back to the pool";
    // The steps add up to 1.8 + 0.3 + 0.4 + 1.6 = 4.1 s, just past the second shot at 4 s.
    advance(1.6);
    EXPECT_EQ(flying(bow).size(), 1u) << "the next one 2 s later, from the pool";
}

TEST_F(LevelObjects, ABoltFlyingLeftFindsTheHeroOnlyOnceItHasPassedIntoIt) {
    play(5);
    eng::SceneObject* bow = named("CrossbowLeft");
    ASSERT_NE(bow, nullptr);
    putHero({30, 1});
    advance(2.0 + 2.0 / 60);
    ASSERT_EQ(flying(bow).size(), 1u);
    ItemArrow* bolt = flying(bow)[0];
    float firstX = 0;
    // Going frame by frame stops the loop in the frame of the hero's death, so `firstX` holds
    // where the bolt was just then. The limit of 60 frames ends the loop if the bolt misses.
    for (int i = 0; i < 60 && !dead(); ++i) {
        advance(1.0 / 60);
        firstX = bolt->object().position().x;
    }
    EXPECT_TRUE(dead());
    // Its probe looks to its right, behind it: it meets the hero only once inside the body.
    EXPECT_LT(firstX, hero()->position().x + 0.36f);
}

TEST_F(LevelObjects, ABombDropsExplodesOnTheFirstTargetAndANewOneGrowsTwoSecondsLater) {
    play(5);
    auto* spawn = component<ItemBoomSpawn>("BombSpawn");
    ASSERT_NE(spawn, nullptr);
    ItemBoom* bomb = spawn->itemBoom.get();
    putHero({12, 1});
    advance(0.3);
    EXPECT_GT(bomb->object().localScale().x, 0.3f) << "it grows as it falls";
    // Stops at the frame of the blast, or after 2 s without one. The waits below count from that
    // frame: 1.9 s is short of the 2 s rearming time and 2.1 s is past it.
    for (int i = 0; i < 120 && !bomb->hasExplosion; ++i)
        advance(1.0 / 60);
    ASSERT_TRUE(bomb->hasExplosion);
    EXPECT_TRUE(dead()) << "the hero was the target it met";
    EXPECT_EQ(sound.count("effBombBlast"), 1);
    EXPECT_FALSE(bomb->_boomGO->activeSelf());
    picture("bomb_blast");
    advance(1.9);
    EXPECT_TRUE(bomb->hasExplosion);
    advance(0.2);
    EXPECT_FALSE(bomb->hasExplosion) << "rearmed 2 s after the blast";
    EXPECT_EQ(sound.count("effBombFuse"), 1) << "its fuse is heard as it grows";
    EXPECT_NEAR(bomb->object().localPosition().y, 0, 0.2f) << "back at the chute";
}

TEST_F(LevelObjects, StandingOnTheCraneButtonHaltsTheCarriageAndOpensTheClamp) {
    play(5);
    auto* crane = component<ItemBoomMachine>("BombMachine");
    ASSERT_NE(crane, nullptr);
    eng::SceneObject* carriage = crane->shuttle.mover.get();
    ItemBoom* bomb = crane->itemBoom.get();
    advance(1.5);
    const float before = carriage->position().x;
    EXPECT_GT(before, crane->shuttle.StartAnchor->position().x) << "it runs along its rail";
    picture("crane_running");
    putHero({16, 1});
    advance(0.1);
    // Measured 0.1 s after the hero lands on the button, so that the press has taken effect before
    // the position is used as the halting point.
    const float halted = carriage->position().x;
    advance(0.3);
    EXPECT_NEAR(carriage->position().x, halted, 1e-4) << "halted wherever it is";
    EXPECT_EQ(CameraController::Instance()->targetFollow.get(), carriage)
        << "the first press shows the carriage";
    EXPECT_EQ(bomb->_rigidbody2D->bodyType(), eng::BodyType::Dynamic) << "the bomb falls";
    EXPECT_NEAR(crane->Left->localEuler().z, -20, 0.5f) << "the clamp is open";
    EXPECT_EQ(sound.count("effBombMachine"), 1) << "heard letting go, once";
    picture("crane_drop");
    // Stepping off the button frees the carriage while the bomb is already on its way down, and
    // the loop then follows the bomb to its blast.
    putHero({13, 1});
    for (int i = 0; i < 120 && !bomb->hasExplosion; ++i)
        advance(1.0 / 60);
    EXPECT_TRUE(bomb->hasExplosion) << "it blew up on the ground";
    advance(2.9);
    EXPECT_TRUE(bomb->hasExplosion);
    EXPECT_GT(carriage->position().x, halted) << "free again, it carries on toward the same stop";
    // 2.9 + 0.2 = 3.1 s since the blast, just past the 3 s a new bomb takes. By then the camera
    // must have returned to the hero as well.
    advance(0.2);
    EXPECT_FALSE(bomb->hasExplosion) << "a new bomb 3 s after the blast";
    EXPECT_EQ(bomb->_rigidbody2D->bodyType(), eng::BodyType::Kinematic) << "held in the clamp";
    EXPECT_EQ(CameraController::Instance()->targetFollow.get(), hero());
}

TEST_F(LevelObjects, AFallingStoneHurtsTheEnemyItLandsOnWithTheHerosDamageAndBreaks) {
    play(5);
    auto* stone = component<ItemStone>("Stone");
    ASSERT_NE(stone, nullptr);
    Target* enemy = addTarget(world(), {30, 1});
    advance(1.5);
    ASSERT_EQ(enemy->hits.size(), 1u);
    // Compared with the hero's current stats and not with a fixed number, so retuning his damage
    // does not break the test.
    EXPECT_EQ(enemy->hits[0], player().playerStats->stats.damage);
    EXPECT_FALSE(stone->sprite->activeSelf()) << "it broke";
    EXPECT_FALSE(stone->collider2D->enabled());
    // More time after the break shows that the stone does not hit the same target twice.
    advance(0.5);
    EXPECT_EQ(enemy->hits.size(), 1u);
}

}  // namespace
}  // namespace objects_test
