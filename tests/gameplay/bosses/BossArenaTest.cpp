/*
 * Plays the titan's map through the whole game to check how its fight starts, pauses for a
 * disarmed hero and ends, then uses map 1 as a stage for the floor, the weapon dropper, the fire
 * ball and the arenas. The fight tests call play first and enterArena next, since a hit counts
 * only once the arena has woken the boss. Hits are dealt by calling TakeDamage directly, while the
 * hero walks by the arrow keys. Calls made with no advance between them fall in the same frame.
 */
#include "engine/physics/Collider2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Loader.h"
#include "foundation/save/DataManager.h"
#include "gameplay/bosses/BossArenaFixture.h"
#include "gameplay/bosses/BossTitan.h"
#include "gameplay/bosses/Dirt.h"
#include "gameplay/bosses/FireBall.h"
#include "gameplay/bosses/ItemSpawnWeapon.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/flow/LevelManager.h"
#include "gameplay/objects/ItemCoin.h"

namespace boss_test {
namespace {

class BossArena : public BossArenaFixture {
protected:
    void SetUp() override {
        BossArenaFixture::SetUp();
        // The base SetUp has to run first, as it builds the temporary Level folder whose links
        // install swaps. One map stands under three numbers because the stats depend on the level:
        // 12 keeps the template's, 21 and 32 roll them.
        install("Boss Titan", {12, 21, 32});
    }
    // Searches the current map at each call. A reference taken from it ends with its game, so
    // fetch it again after another play.
    BossTitan& titan() { return boss<BossTitan>(); }
    static DamageInfo hit(int damage) {
        DamageInfo info;
        info.damage = damage;
        return info;
    }
    /// Coins made in the level so far, taken or not (the map has none of its own).
    size_t coinsMade() { return h->world().findObjectsOfType<ItemCoin>(true).size(); }
};

TEST_F(BossArena, ABossNoArenaHasWokenTakesNoHitsAndWakesOnceWithItsRolledStats) {
    play(12);
    BossTitan& t = titan();
    float before = t.stats.currHealth;
    t.TakeDamage(hit(50));
    EXPECT_FLOAT_EQ(t.stats.currHealth, before) << "a hit before the fight is ignored";
    enterArena();
    EXPECT_FLOAT_EQ(t.stats.currHealth, 240) << "at level 12 the template's stats stand";
    // 240 less 40 leaves 200. The hero then stays in the box for a second, so a second waking that
    // restored the health would show as 240.
    t.TakeDamage(hit(40));
    EXPECT_FLOAT_EQ(t.stats.currHealth, 200);
    h->advance(1);
    EXPECT_TRUE(arena().triggered());
    EXPECT_FLOAT_EQ(t.stats.currHealth, 200) << "standing in the box wakes the boss once";
}

// Health must be a whole multiple of the hero's damage, 20 to 29 times it: a hero dealing 10 meets
// 200 to 290 in steps of 10. The boss's damage lies between a ninth and a fifth of the hero's full
// health, in whole division, so 100 gives 11 to 20.
TEST_F(BossArena, BeyondLevelTwentyTheStatsAreRolledFromTheHerosAndAtTwentyOneTooWhateverTheTemplateSays) {
    for (int level : {21, 32}) {
        play(level, uint64_t(level));
        enterArena();
        BossTitan& t = titan();
        int damage = DataManager::Instance()->playerDamage(), hp = DataManager::Instance()->playerMaxHp();
        EXPECT_EQ(t.stats.health % damage, 0);
        EXPECT_GE(t.stats.health, damage * 20);
        EXPECT_LE(t.stats.health, damage * 29);
        EXPECT_GE(t.stats.damage, hp / 9);
        EXPECT_LE(t.stats.damage, hp / 5);
        EXPECT_FLOAT_EQ(t.stats.currHealth, float(t.stats.health));
        h.reset();
    }
}

TEST_F(BossArena, TwoLethalHitsInOneFrameEndTheFightOnce) {
    play(12);
    enterArena();
    BossTitan& t = titan();
    ctrl().coinEarned = 7;
    // Either hit alone exceeds the 240 health of level 12, so the second one strikes a boss that
    // is already dead, before a frame has passed.
    t.TakeDamage(hit(1000));
    t.TakeDamage(hit(1000));
    EXPECT_TRUE(t.isDead());
    h->advance(3);
    EXPECT_EQ(coinsMade(), size_t(GameplayCtrl::kBossCoins)) << "one burst of coins";
    EXPECT_GE(ctrl().coinEarned, 200) << "the level's coins are the boss's";
    EXPECT_FALSE(t.object().activeSelf()) << "the dead beetle is hidden";
}

TEST_F(BossArena, TheBeetlesHoldEndsAlsoWhenAWeaponIsAlreadyLyingUnderTheDropper) {
    play(12);
    enterArena();
    BossTitan& t = titan();
    ItemSpawnWeapon& dropper = *t.spawnWeapon;
    // A sword lies under the dropper already, and the armed hero waits in the charge.
    dropper.weapons[0]->setLocalPosition({0, 0.5f - dropper.distance, 0});
    dropper.weapons[0]->setActive(true);
    // The condition runs before each frame, so steerTo keeps correcting the keys until the hero is
    // within 0.3 of a point 6 units left of the arena's middle and low enough, below 2.2.
    ASSERT_TRUE(runUntil([&] { return steerTo(arena().object().position().x - 6) && heroAt().y < 2.2f; }, 4));
    releaseAll();
    ASSERT_TRUE(runUntil([&] { return t.hasStop; }, 10)) << "the charge disarms the hero";
    // One drop interval is the longest the hold may last here; the extra 0.1 s allows a few frames
    // of slack.
    EXPECT_TRUE(runUntil([&] { return !t.hasStop; }, ItemSpawnWeapon::kDropEvery + 0.1))
        << "the dropper sees its weapon lying there and lets the beetle go on";
    EXPECT_EQ(CameraController::Instance()->targetFollow.get(), arena().center.get());
}

TEST_F(BossArena, TheBeetlesHoldEndsAlsoWhenTheHeroIsArmedAgainBeforeADropLands) {
    play(12);
    enterArena();
    BossTitan& t = titan();
    ASSERT_TRUE(runUntil([&] { return steerTo(arena().object().position().x - 6) && heroAt().y < 2.2f; }, 4));
    releaseAll();
    ASSERT_TRUE(runUntil([&] { return t.hasStop; }, 10)) << "the charge disarms the hero";
    // The hero has a weapon in hand again before the dropper's drop has landed (caught in
    // its fall, or the knocked-away one taken back).
    GameplayLinks::get().hero->EquipWeapon("templates/weapons/sword");
    EXPECT_TRUE(runUntil([&] { return !t.hasStop; }, ItemSpawnWeapon::kDropEvery + 0.1))
        << "the beetle is not held for ever";
}

TEST_F(BossArena, TheFloorAndTheDropperWorkInAMapWithoutABoss) {
    play(1);
    ASSERT_TRUE(ctrl().currMapData->bossInGame.empty());
    eng::SceneObject* map = LevelManager::getInstance().currentMap.get();
    eng::SceneObject* floor = h->world().create("Floor", map);
    eng::SceneObject* piece = h->world().create("Piece", floor);
    eng::SceneObject* solid = h->world().create("Solid", piece);
    auto* dirt = floor->add<Dirt>();
    // Only the piece is listed, yet the checks look at its child: the piece's content is switched
    // off and on.
    dirt->lands.emplace_back(piece);
    dirt->LandShake();
    h->advance(Dirt::kShakeTime + 0.2);
    EXPECT_FALSE(solid->activeSelf()) << "the piece drops away";
    h->advance(Dirt::kReleaseTime + Dirt::kGoneTime);
    EXPECT_TRUE(solid->activeSelf()) << "and comes back";

    eng::LoadErrors errors;
    eng::SceneObject* drop =
        eng::Loader::instantiate(h->world(), "templates/bosses/weapon_dropper", "{}", map, errors);
    ASSERT_NE(drop, nullptr) << errors.joined();
    drop->setPosition(heroAt() + glm::vec3(2, 4, 0));
    // Either weapon will do, as the test does not fix which one the dropper picks.
    ASSERT_TRUE(runUntil(
        [&] {
            return drop->get<ItemSpawnWeapon>()->weapons[0]->activeSelf() ||
                   drop->get<ItemSpawnWeapon>()->weapons[1]->activeSelf();
        },
        ItemSpawnWeapon::kFirstDrop + 0.2))
        << "the bare hero is given a weapon";
    h->advance(1);
    EXPECT_EQ(CameraController::Instance()->targetFollow.get(), &hero().object());
}

TEST_F(BossArena, AFireBallFliesThroughItsShooterAndWhatItDoesNotBurstOnAndGoesFiveSecondsAfterLaunch) {
    play(1);
    eng::SceneObject* map = LevelManager::getInstance().currentMap.get();
    const glm::vec3 from = heroAt() + glm::vec3(0, 60, 0);  // open sky, far above the map
    // Posts are 0.5 wide and 2 tall, centred on the ball's line of flight, so the ball cannot pass
    // over or under one.
    auto post = [&](const char* name, const char* layer, float x) {
        eng::SceneObject* o = h->world().create(name, map);
        o->setLayer(eng::Layers::index(layer));
        o->setPosition(from + glm::vec3(x, 0, 0));
        o->add<eng::BoxCollider2D>()->setSize({0.5f, 2});
        return o;
    };
    eng::SceneObject* shooter = post("Shooter", "Boss", 1);
    post("Sign", "Default", 3);
    eng::LoadErrors errors;
    eng::SceneObject* shot =
        eng::Loader::instantiate(h->world(), "templates/bosses/fireball", "{}", map, errors);
    ASSERT_NE(shot, nullptr) << errors.joined();
    eng::Ref<FireBall> ball(shot->get<FireBall>());
    // A wall that the ball reaches a little before the end of its life.
    post("Wall", "Ground", ball->speed * (FireBall::kLifeTime - 1.2f));
    shot->setPosition(from);
    // The shooter is known to the ball by its slot number, which is how the post at 1 can be told
    // from other things in the way.
    ball->Initialize(int(shooter->slot()), {1, 0}, DamageInfo{});
    // With a life of 5 s the wall's centre is 3.8 s of flight away, and this stops at 3.4 s: past
    // the shooter and the sign, short of the wall.
    double flown = FireBall::kLifeTime - 1.6;
    h->advance(flown);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->active) << "the shooter and a thing of no contact layer are passed";
    EXPECT_GT(shot->position().x, from.x + 3);
    flown += timeUntil([&] { return !ball->active; }, 1);
    ASSERT_FALSE(ball->active) << "the wall bursts it";
    EXPECT_TRUE(ball->impact->activeSelf());
    // Guards the last check: the burst's own end must fall after the moment looked at, or the
    // ball's going would not prove that its lifetime removed it.
    ASSERT_GT(flown + FireBall::kBurstTime, FireBall::kLifeTime + 0.1) << "a burst late in its life";
    h->advance(FireBall::kLifeTime + 0.05 - flown);
    EXPECT_FALSE(ball) << "gone at the end of its life, though its burst began less than 2 s ago";
}

TEST_F(BossArena, EveryArenaWakesAHeroWhoWalksInOnItsFloor) {
    play(1);
    eng::SceneObject* map = LevelManager::getInstance().currentMap.get();
    for (const char* name : {"poppy", "spider", "titan", "witch", "dragon", "ghost"}) {
        SCOPED_TRACE(name);
        eng::LoadErrors errors;
        eng::SceneObject* at = eng::Loader::instantiate(
            h->world(), std::string("templates/bosses/arena_") + name, "{}", map, errors);
        ASSERT_NE(at, nullptr) << errors.joined();
        at->setPosition({200, 2, 0});  // an arena's origin is the top of its floor
        // The floor's top is at y 2, so 1.99 is a hero resting 0.01 below it. A range of 20 would
        // put the entrance check at x 192.
        BossFightArena& a = *at->get<BossFightArena>();
        // A hero standing on the floor rests a hair below its top.
        EXPECT_TRUE(a.holds({200 - a.arenaRangeX * 0.4f, 1.99f, 0})) << "near the entrance";
        EXPECT_TRUE(a.holds({200, 1.99f, 0}));
        h->world().destroy(at);
    }
}

}  // namespace
}  // namespace boss_test
