/*
 * Runs the shipped enemies against the real hero on the small arena and checks how they attack,
 * die, pause, drop coins and return from the pool. Two tables drive the broad tests: one places
 * each kind and the hero, the other says how its hit meets an armed hero. start launches a fresh
 * game for a placement, while restart replays the level in the same game, so pooled objects come
 * back. Most tests then wait with until for a condition, or advance a fixed time and look at the
 * enemy, the hero and the level's counters.
 */
#include "EnemyArena.h"
#include "engine/render/SkeletonRenderer.h"
#include "foundation/save/DataManager.h"
#include "gameplay/ai/EndermanLaser.h"
#include "gameplay/ai/EnemyKinds.h"
#include "gameplay/ai/ExplodeState.h"
#include "gameplay/ai/WalkerStates.h"
#include "gameplay/flow/LevelManager.h"

namespace ai_test {
namespace {

/// Each shipped placeholder, with the hero where the kind can reach him.
const Placing kKinds[] = {
    {"zombie", E_ZOMBIE, {4, 1}, 10, true},
    {"golem", E_GOLEM, {4, 1}, 10, true},
    {"piglet", E_PIG, {4, 1}, 10, true},
    {"piglet_slide", E_PIG, {3, 1}, 11, true},
    {"pigman", E_PIGMAN, {4, 1}, 10, true},
    {"creeper", E_CREEPER, {4, 1}, 10, true},
    {"spider", E_SPIDER, {4, 1}, 10, true},
    {"enderman", E_ENDERMAN, {4, 1}, 10, true},
    {"enderman_laser", E_ENDERMAN, {3, 1}, 11, true, 8},
    {"skeleton", E_PIG, {12, 1}, 6, false, 10.8f},
    {"spider_hanging",
     E_PIG,
     {9, 6},
     9,
     false,
     8,
     "<property name=\"BaseEnemy.moveRange\" type=\"float\" value=\"4.5\"/>"},
    {"bee", E_BEE, {12, 1.3f}, 6, false},
};

/// How each kind's hit meets a hero holding a picked-up weapon.
enum class Shield { Knocked, Killed };
// Uses the same names as kKinds, since setupOf looks each one up there. A kind added to one table
// has to be added to the other, or it is left out of the armed test or throws.
const std::pair<const char*, Shield> kShield[] = {
    {"zombie", Shield::Knocked},       {"golem", Shield::Knocked},         {"piglet", Shield::Knocked},
    {"piglet_slide", Shield::Knocked}, {"pigman", Shield::Knocked},        {"creeper", Shield::Knocked},
    {"spider", Shield::Knocked},       {"enderman", Shield::Knocked},      {"enderman_laser", Shield::Killed},
    {"skeleton", Shield::Killed},      {"spider_hanging", Shield::Killed}, {"bee", Shield::Knocked},
};

// Returns a reference into the constant table, so a test that changes a placement takes a copy
// first. An unknown name throws, which makes a misspelling fail at once.
const Placing& setupOf(std::string_view kind) {
    for (auto& s : kKinds)
        if (s.kind == kind) return s;
    throw std::runtime_error("no setup for " + std::string(kind));
}

// The damage is far above an enemy's health, so one hit kills whatever stats it has.
DamageInfo lethal() {
    DamageInfo info;
    info.damage = 100000;
    info.hitDirection = 1;
    return info;
}

TEST_F(EnemyArena, EachKindNoticesAndKillsABareHeroAndDoesTheSameOutOfThePool) {
    for (const Placing& s : kKinds) {
        SCOPED_TRACE(s.kind);
        start(s);
        AICharacter* ai = enemy();
        ASSERT_NE(ai, nullptr) << "the placeholder spawns its kind";
        EXPECT_EQ(ai->TypeEnemy(), s.reports);
        // Remembered so the second play can show that the pool returned this very object and not a
        // new one.
        eng::SceneObject* obj = &ai->object();
        EXPECT_TRUE(until(15, [&] { return hero().isDead; })) << "the bare hero is killed";
        // The pod's burst is its own death, and counts as one.
        EXPECT_EQ(ctrl().enemyKill, s.kind == "creeper" ? 1 : 0);

        // Killed in action, pooled, and out again for the next play.
        ai->TakeDamage(lethal());
        EXPECT_TRUE(ai->isDead);
        // No frame runs after this, so the checks below see the state the pool reset left, before
        // the enemy has had a chance to act.
        restart();
        ai = enemy();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(&ai->object(), obj) << "the level takes the same enemy from the pool";
        EXPECT_FALSE(ai->isDead);
        EXPECT_FLOAT_EQ(ai->myStats.currHealth, ai->myStats.maxHealth());
        EXPECT_EQ(ai->currentState.get(), ai->firstState.get());
        EXPECT_TRUE(until(15, [&] { return hero().isDead; })) << "and kills the hero again";
    }
}

TEST_F(EnemyArena, AHeroHoldingAWeaponIsKnockedByBlowsButKilledByShots) {
    for (auto [kind, shield] : kShield) {
        SCOPED_TRACE(kind);
        start(setupOf(kind), true);
        ASSERT_NE(enemy(), nullptr);
        // The hero holds the sword but strikes nothing: only the enemy's hit is seen.
        hero().targetLayer = eng::LayerMask{};
        // Stays true once a stun has been seen. The wait ends on death or when the stun is over,
        // so a hero who dies during the knock is still caught.
        bool knocked = false;
        until(12, [&] {
            knocked |= hero().isStunning;
            return hero().isDead || (knocked && !hero().isStunning);
        });
        if (shield == Shield::Knocked) {
            EXPECT_TRUE(knocked) << "the blow knocks the hero up";
            EXPECT_FALSE(hero().isDead);
            EXPECT_TRUE(heroArmed()) << "and he keeps his weapon";
        } else {
            EXPECT_TRUE(hero().isDead) << "a shot ignores the weapon";
        }
    }
}

TEST_F(EnemyArena, AnArmedHeroKillsEachKindForAKillAndCoins) {
    for (const Placing& s : kKinds) {
        SCOPED_TRACE(s.kind);
        // The armed spot moves the hero closer for kinds that give one, such as 10.8 instead of 6
        // for the skeleton, so his sword can reach.
        start(s, true, true);
        AICharacter* ai = enemy();
        ASSERT_NE(ai, nullptr);
        // A walker is met halfway, as a player would.
        if (s.heroLeft) game->press(eng::Key::Left);
        bool killed = until(15, [&] { return ctrl().enemyKill >= 1; });
        // Released before the assertion, so the key isn't left held if the kill never comes.
        game->release(eng::Key::Left);
        ASSERT_TRUE(killed) << "the armed hero kills it";
        EXPECT_TRUE(ai->isDead);
        if (s.kind == "spider") {
            EXPECT_EQ(droppedCoins(), 0) << "a burr drops no coins";
        } else {
            EXPECT_GT(droppedCoins(), 0) << "the kill drops coins";
        }
    }
}

TEST_F(EnemyArena, EachKindFreezesWithThePauseAndThawsWithItsVelocity) {
    for (const Placing& s : kKinds) {
        SCOPED_TRACE(s.kind);
        start(s);
        AICharacter* ai = enemy();
        ASSERT_NE(ai, nullptr);
        // Gives the enemy time to get moving, so the pause has a velocity to stop and restore.
        game->advance(0.6);
        glm::vec2 before = ai->rigidBody2D ? ai->rigidBody2D->velocity() : glm::vec2(0);
        GameManager::Instance()->PauseGame();
        // Taken after the pause call, so the distance below measures movement during the pause
        // alone.
        glm::vec3 at = ai->object().position();
        game->advance(1.0);
        EXPECT_NEAR(glm::distance(ai->object().position(), at), 0, 0.02) << "it stands still while paused";
        ASSERT_NE(animator(*ai), nullptr);
        EXPECT_EQ(animator(*ai)->speed, 0);
        GameManager::Instance()->ResumeGame();
        // Checked without running a frame: the resume call itself must restore the speed and the
        // velocity.
        EXPECT_EQ(animator(*ai)->speed, 1);
        if (ai->rigidBody2D) {
            // Just the horizontal part is compared, and kinds without a body skip the check.
            EXPECT_NEAR(ai->rigidBody2D->velocity().x, before.x, 1e-3);
        }
    }
}

TEST_F(EnemyArena, ADeadWalkerNeitherStartsNorLandsABlow) {
    start(setupOf("zombie"));
    AICharacter* ai = enemy();
    ASSERT_NE(ai, nullptr);
    ASSERT_TRUE(until(10, [&] { return animator(*ai)->isInState("Attack", 1); }));
    ai->TakeDamage(lethal());
    // Calls the attack directly, as a state still running at the moment of death might.
    ai->Attack();
    EXPECT_TRUE(animator(*ai)->isInState("Dead", 1)) << "no new blow starts";
    ai->character->SendDamage();  // the blow's event, as the falling clip would send it
    EXPECT_FALSE(hero().isDead);
}

TEST_F(EnemyArena, AWalkerStrikesThreeTenthsOfASecondAfterComingInReachThenAtItsOwnPace) {
    start(setupOf("zombie"));
    AICharacter* ai = enemy();
    ASSERT_NE(ai, nullptr);
    // Two blows a second means one every 0.5 s, which is 30 frames at 60 a second.
    ai->attackSpeed = 2;
    ai->targetLayer = {};  // its blows find nobody, so the hero stays to be struck again
    // Looks up the current state again at each call, because a pointer kept across frames could
    // belong to a state the enemy has left.
    auto attacking = [&] { return dynamic_cast<AttackState*>(ai->currentState.get()); };
    ASSERT_TRUE(until(15, [&] { return attacking() != nullptr; }));
    std::vector<int> blows;  // frames after coming in reach
    float last = attacking()->attackTimer;
    // 90 frames leave room for the expected blows at about frames 18, 48 and 78.
    for (int frame = 1; frame <= 90 && blows.size() < 3; ++frame) {
        game->advance(1.0 / 60);
        AttackState* state = attacking();
        ASSERT_NE(state, nullptr) << "the hero stays in reach";
        // A blow is recognised by the timer jumping up as it is set again. One frame changes a
        // running timer by about 0.017, well under the 0.1 threshold.
        if (state->attackTimer > last + 0.1f) blows.push_back(frame);
        last = state->attackTimer;
    }
    ASSERT_EQ(blows.size(), 3u);
    EXPECT_NEAR(blows[0], 18, 2) << "the first blow comes 0.3 s after reaching the hero, not at once";
    EXPECT_NEAR(blows[1] - blows[0], 30, 2) << "then one every 1 / attackSpeed";
    EXPECT_NEAR(blows[2] - blows[1], 30, 2);
    EXPECT_FALSE(hero().isDead);
}

TEST_F(EnemyArena, APodKilledDuringItsFuseComesBackFromThePoolUnlit) {
    start(setupOf("creeper"));
    AICharacter* ai = enemy();
    ASSERT_NE(ai, nullptr);
    auto* fuse = ai->object().get<ExplodeState>();
    auto* skin = dynamic_cast<eng::SkeletonRenderer*>(ai->renderChar.get());
    ASSERT_TRUE(fuse && skin);
    ASSERT_TRUE(until(10, [&] { return fuse->animExplosion; })) << "the pod lights its fuse";
    // The green part of the tint drops as the pod glows, which gives the later checks a visible
    // effect to find gone.
    game->advance(0.5);
    EXPECT_LT(skin->color.g, 0.9f) << "and glows";
    ai->TakeDamage(lethal());
    // A long wait after death, in which a fuse that had kept running could still harm the hero.
    game->advance(2.5);
    EXPECT_FALSE(hero().isDead) << "a pod killed during its fuse does not burst";
    restart();
    ASSERT_EQ(enemy(), ai);
    EXPECT_FALSE(fuse->animExplosion);
    EXPECT_EQ(skin->color, eng::Color{});
    // A second look after a while, because a colour animation that survived the pool would tint
    // the skin again only once frames run.
    game->advance(1.0);
    EXPECT_EQ(skin->color, eng::Color{}) << "no glow left running from the last life";
    EXPECT_TRUE(until(15, [&] { return hero().isDead; })) << "the fuse lights again and bursts";
}

TEST_F(EnemyArena, AHangingBurrRunsOneClimbAtItsFirstSpawnAndAfterThePool) {
    start(setupOf("spider_hanging"));
    AICharacter* ai = enemy();
    ASSERT_NE(ai, nullptr);
    // One tween on the object is its climb. A second would move it against the first, so the count
    // is checked here and again after the pool.
    EXPECT_EQ(game->world().tweens().countFor(&ai->object()), 1);
    float top = ai->object().position().y;
    game->advance(0.4 + 1.6 + 0.1);
    // The 4.5 comes from the moveRange property that this kind's placeholder sets in kKinds.
    EXPECT_NEAR(ai->object().position().y, top - 4.5f, 0.05f) << "one drop of its range";
    ai->TakeDamage(lethal());
    restart();
    ASSERT_EQ(enemy(), ai);
    EXPECT_EQ(game->world().tweens().countFor(&ai->object()), 1);
    // It died at the bottom of its drop, so this shows that the new life starts from the
    // placeholder and not from where the last one ended.
    EXPECT_NEAR(ai->object().position().y, top, 0.01f) << "back at its placeholder";
}

TEST_F(EnemyArena, ABurrBurstsIntoTwoLittleBurrsWhoPauseWithTheLevelAndWhoseKillsPassItsCount) {
    start(setupOf("spider"), true, true);
    game->press(eng::Key::Left);
    ASSERT_TRUE(until(15, [&] { return ctrl().enemyKill >= 1; }));
    game->release(eng::Key::Left);
    std::vector<Spider*> little;
    // Filtered by object name, because the burr that burst is a Spider too.
    for (Spider* b : game->world().findObjectsOfType<Spider>())
        if (b->object().name() == "SpiderMini") little.push_back(b);
    ASSERT_EQ(little.size(), 2u) << "two little burrs come out of it";
    game->advance(0.5);
    // They are not in the level's list, yet they stand still through its pause too.
    // (The one farther from the arena's left wall: the other may have come out inside it.)
    Spider* watched =
        little[0]->object().position().x > little[1]->object().position().x ? little[0] : little[1];
    // At 2 units a second an unpaused burr would cover about 2 units in the second below, far more
    // than the 0.02 allowed.
    watched->rigidBody2D->setVelocity({2, 0});  // on its way somewhere
    GameManager::Instance()->PauseGame();
    // One frame lets the pause take hold before the reference position is read.
    game->advance(1.0 / 60);
    glm::vec3 at = watched->object().position();
    game->advance(1.0);
    EXPECT_NEAR(glm::distance(watched->object().position(), at), 0, 0.02);
    GameManager::Instance()->ResumeGame();
    for (Spider* b : little)
        b->TakeDamage(lethal());
    // One kill for the big burr and two for the little ones. The level's own count stays at 1, so
    // kills can exceed it.
    EXPECT_EQ(ctrl().enemyKill, 3) << "and count as kills";
    EXPECT_EQ(ctrl().enemyCount, 1);
    EXPECT_EQ(droppedCoins(), 0) << "burrs drop no coins";
}

TEST_F(EnemyArena, BeyondTheLastMapEveryEnemyRollsItsStatsFromTheHeros) {
    start(setupOf("zombie"));
    // Set before the restart, because the stats are rolled when the enemy comes out for the new
    // play.
    GameManager::Instance()->CurrLevel = GameManager::Instance()->maxLevel + 1;
    restart();
    AICharacter* ai = enemy();
    ASSERT_NE(ai, nullptr);
    auto* data = game->world().findObjectOfType<DataManager>();
    ASSERT_NE(data, nullptr);
    int health = ai->myStats.health, damage = ai->myStats.damage;
    // Health is a whole multiple of the hero's damage, from 3 to 7 times: with a damage of 10 it
    // is one of 30, 40, 50, 60 or 70.
    EXPECT_EQ(health % data->playerDamage(), 0);
    EXPECT_GE(health / data->playerDamage(), 3);
    EXPECT_LE(health / data->playerDamage(), 7);
    // The blow lies between a ninth and a fifth of the hero's full health: 10 to 18 for a hero
    // with 90.
    EXPECT_GE(damage, data->playerMaxHp() / 9);
    EXPECT_LE(damage, data->playerMaxHp() / 5);
    EXPECT_FLOAT_EQ(ai->myStats.currHealth, float(health));
}

TEST_F(EnemyArena, LavaKillsAWalkerAndCountsTheKill) {
    Placing s = setupOf("zombie");
    // The arena is 10 tiles of 32 pixels high, so y = 3 is pixel row 224. The lava starts at row
    // 256 and spans x 352 to 448, so the enemy at x = 384 begins a tile above it and falls in.
    s.enemy = {12, 3};
    s.extra =
        "  <object id=\"9\" type=\"templates/level/lava\" x=\"352\" y=\"256\" width=\"96\" height=\"32\"/>\n";
    start(s);
    AICharacter* ai = enemy();
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(until(3, [&] { return ai->isDead; })) << "it falls into the lava and dies";
    EXPECT_EQ(ctrl().enemyKill, 1);
}

TEST_F(EnemyArena, ALanternsBeamGoesOutTheMomentItDies) {
    start(setupOf("enderman_laser"));
    auto* ai = dynamic_cast<Enderman*>(enemy());
    ASSERT_TRUE(ai && ai->laserBeam);
    ASSERT_TRUE(until(10, [&] { return ai->laserBeam->state == 2; })) << "the beam burns";
    ai->TakeDamage(lethal());
    // A single frame, so the beam has to be put out by the death itself and not by running its
    // course.
    game->advance(1.0 / 60);
    EXPECT_EQ(ai->laserBeam->state, 0);
    EXPECT_FALSE(ai->laserBeam->object().activeSelf());
}

TEST_F(EnemyArena, ALittleKiteLeavesACoinButNoKillAndIsGoneThreeSecondsLater) {
    start(setupOf("zombie"));
    eng::LoadErrors errors;
    // Made directly under the current map instead of by the level's spawner, so the test has to
    // call Initialize and ResetStatEnemy itself before the kite is ready.
    eng::SceneObject* obj = eng::Loader::instantiate(game->world(), "templates/enemies/dragon_minion", "{}",
                                                     LevelManager::getInstance().currentMap.get(), errors);
    ASSERT_TRUE(obj) << errors.joined();
    obj->setPosition({8, 4, 0});
    auto* kite = obj->get<DragonMinion>();
    ASSERT_NE(kite, nullptr);
    kite->Initialize();
    kite->ResetStatEnemy(nullptr);
    game->advance(0.5);
    // Counted just before the kill, so that just the coins the death adds are tested.
    int coins = droppedCoins();
    kite->TakeDamage(lethal());
    EXPECT_TRUE(kite->isDead);
    EXPECT_EQ(ctrl().enemyKill, 0) << "it reports no kill";
    EXPECT_GT(droppedCoins(), coins) << "it leaves coins";
    // The reference turns false once the object is destroyed, while the plain pointers obj and
    // kite would dangle.
    eng::Ref<eng::SceneObject> gone(obj);
    game->advance(2.9);
    EXPECT_TRUE(gone);
    // 2.9 + 0.2 = 3.1 s after the death, so the two checks bracket the 3 s mark by 0.1 s on either
    // side.
    game->advance(0.2);
    EXPECT_FALSE(gone) << "it is destroyed 3 s after its death";
}

}  // namespace
}  // namespace ai_test
