#include "AlliesFixture.h"
#include "engine/physics/Rigidbody2D.h"

namespace allies_test {
namespace {

struct BotCase {
    const char* name;
    const char* weapon;  ///< the bot's current weapon
    bool wall;           ///< a wall between the bot and the enemy
    bool attacks;
};

/// The bot swings at an enemy in its attack box, but not while it holds only its bare
/// primary weapon, nor through a wall.
TEST_F(AlliesFixture, TheBotSwingsAtAnEnemyInItsBoxWithAClearView) {
    const BotCase cases[] = {
        {"sword, clear view", "templates/weapons/sword", false, true},
        {"bare hand", "templates/weapons/hand", false, false},
        {"behind a wall", "templates/weapons/sword", true, false},
    };
    hero->object().setPosition({-12, 0.05f, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string over = std::string(R"({"components": [{"type": "BotCombatHandle", "currentWeapon": ")") +
                           c.weapon + R"("}]})";
        eng::SceneObject* o = place("allies/helper_bot", {0, 0.05f, 0}, over);
        BotHelp* bot = o->get<BotHelp>();
        Dummy* enemy = placeDummy(world(), {1.6f, 0, 0}, {0.3f, 1.6f});
        eng::SceneObject* wall = c.wall ? terrain("Wall", {0.8f, 0}, 1, 3) : nullptr;
        if (wall) enemy->object().setPosition({2.3f, 0, 0});
        advance(0.6f);
        EXPECT_EQ(bot->isInteracting, c.attacks);
        EXPECT_TRUE(enemy->hits.empty()) << "the bot's blows deal nothing";
        EXPECT_NEAR(o->position().x, 0, 0.05f) << "it never walks";
        world().destroyNow(o);
        world().destroyNow(&enemy->object());
        if (wall) world().destroyNow(wall);
    }
}

/// A knock-back slides the bot until the stun ends, then it stops at once; one hit that is
/// not absorbed kills it. While the level is paused its steps stand still, but its body
/// still falls.
TEST_F(AlliesFixture, TheBotIsKnockedBackThenStopsAndDiesAtOneHit) {
    hero->object().setPosition({-12, 0.05f, 0});
    eng::SceneObject* o = place("allies/helper_bot", {0, 0.05f, 0});
    BotHelp* bot = o->get<BotHelp>();
    advance(0.5f);
    bot->Knockback(0.5f, 1);
    advance(0.3f);
    EXPECT_GT(o->position().x, 0.5f) << "sliding";
    EXPECT_TRUE(bot->isStunning);
    advance(0.3f);
    EXPECT_FALSE(bot->isStunning);
    const float stopped = o->position().x;
    advance(0.3f);
    EXPECT_NEAR(o->position().x, stopped, 0.05f);

    DamageInfo hit;
    hit.damage = 10;
    bot->Knockback(0.5f, 0);
    bot->combatHandle->TakeDamage(hit);
    EXPECT_FALSE(bot->isDead) << "stunned bots are immune";
    advance(0.6f);
    bot->combatHandle->TakeDamage(hit);
    EXPECT_TRUE(bot->isDead);
    frame();
    EXPECT_EQ(animState(bot->bot->animator.get(), 1), "Dead");

    eng::SceneObject* other = place("allies/helper_bot", {4, 3, 0});
    BotHelp* second = other->get<BotHelp>();
    state = GS_PAUSEGAME;
    second->Knockback(1, 0);
    const float stun = second->stunTime;
    advance(0.5f);
    EXPECT_FLOAT_EQ(second->stunTime, stun) << "its steps stand still";
    EXPECT_LT(other->position().y, 2.5f) << "but nothing freezes its body";
}

}  // namespace
}  // namespace allies_test
