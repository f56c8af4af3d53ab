#include <cmath>

#include "AlliesFixture.h"
#include "engine/physics/Rigidbody2D.h"

namespace allies_test {
namespace {

/// Caged, the ally's patrol runs but its body does not move; freed, it walks off, and a
/// level pause does not stop it (nothing pauses the ally).
TEST_F(AlliesFixture, TheCagedAllyStandsStillAndTheFreedOneWalksEvenInAPause) {
    AI* ai = place("allies/ally_knight", {0, 0.05f, 0})->get<AI>();
    hero->object().setPosition({-12, 0.05f, 0});
    advance(3);
    EXPECT_NEAR(ai->object().position().x, 0, 0.01f);
    EXPECT_EQ(animState(ai->character->animator.get(), 1), "Caged");
    ai->Free();
    state = GS_PAUSEGAME;
    advance(1);
    EXPECT_GT(std::abs(ai->object().position().x), 1) << "it patrols";
    EXPECT_NE(animState(ai->character->animator.get(), 1), "Caged");
}

struct HitCase {
    float stunTime;
    const char* reaction;
};

/// A blow stuns and pushes the ally without hurting it: from a stun of 0.5 s it is knocked
/// back (turning to face the blow first), below that it flinches. A wall at its back ends
/// the stun three times as fast.
TEST_F(AlliesFixture, ABlowStunsTheAllyButNeverHurtsIt) {
    for (HitCase c : {HitCase{0.4f, "Hit"}, HitCase{0.5f, "KnockBack"}}) {
        SCOPED_TRACE(c.reaction);
        AI* ai = freeKnight(0);
        const int facing = ai->facing();
        DamageInfo hit;
        hit.damage = 500;
        hit.stunTime = c.stunTime;
        hit.stunForce = 3;
        hit.hitDirection = facing;
        ai->core->combat->TakeDamage(hit);
        EXPECT_TRUE(ai->isStunning);
        frame();
        EXPECT_EQ(animState(ai->character->animator.get(), 1), c.reaction);
        EXPECT_EQ(ai->facing(), c.stunTime >= 0.5f ? -facing : facing);
        EXPECT_FLOAT_EQ(ai->stats.currHealth, float(ai->stats.health));
        EXPECT_TRUE(ai->isActive);
        advance(c.stunTime + 0.1f);
        EXPECT_FALSE(ai->isStunning);
        world().destroyNow(&ai->object());
    }

    AI* ai = freeKnight(0);
    ai->core->movement->facingDirection = 1;
    ai->SwitchState(ai->attackState.get());  // it stands still
    terrain("Wall", {-1.3f, 0}, 1, 4);
    DamageInfo hit;
    hit.stunTime = 0.9f;
    ai->core->combat->TakeDamage(hit);
    advance(0.4f);
    EXPECT_FALSE(ai->isStunning) << "0.9 s of stun end in 0.3 s against a wall";
}

/// Each blow struck inside the combo window of the last one plays the next slash.
TEST_F(AlliesFixture, CombosCycleThroughTheThreeSlashes) {
    AI* ai = freeKnight(0);
    CharacterAnimator& c = *ai->character;
    std::vector<std::string> played;
    c.SetBool("IsInteracting", false);
    c.HandleCombo();
    played.push_back(animState(c.animator.get(), 1));
    for (int i = 0; i < 3; ++i) {
        c.ActiveCombo();
        c.HandleCombo();
        played.push_back(animState(c.animator.get(), 1));
        EXPECT_FALSE(c.animator->getBool("CandoCombo"));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Slash1", "Slash2", "Slash3", "Slash1"}));
    c.HandleCombo();
    EXPECT_EQ(animState(c.animator.get(), 1), "Slash1") << "no window open: the swing goes on";
}

/// Looking for a platform ahead: up to 2 units above is one jump, up to 3 two jumps 0.3 s
/// apart, higher is ignored.
TEST_F(AlliesFixture, APlatformAheadIsReachedWithOneOrTwoJumps) {
    struct Case {
        float height;
        int jumps;
    };
    for (Case c : {Case{1.5f, 1}, Case{2.5f, 2}, Case{3.5f, 0}}) {
        SCOPED_TRACE(c.height);
        AI* ai = freeKnight(0);
        ai->core->movement->facingDirection = 1;
        eng::SceneObject* ledge = terrain("Ledge", {3, c.height}, 3, 1, "Platform");
        auto& patrol = static_cast<PatrolStateAI&>(*ai->patrolState);
        patrol.LookForNewPlatform();
        if (c.jumps == 0) {
            EXPECT_TRUE(ai->queueAction.empty());
        } else {
            ASSERT_EQ(ai->queueAction.size(), 1u);
            auto* jump = dynamic_cast<JumpAction*>(ai->queueAction.front().get());
            ASSERT_NE(jump, nullptr);
            EXPECT_EQ(jump->jumpCount, c.jumps);
            EXPECT_FLOAT_EQ(ai->core->movement->currentVelecity.y, JumpAction::kJumpVelocity);
            int kicks = 1;
            float last = ai->core->movement->currentVelecity.y;
            for (int i = 0; i < 60 && !ai->queueAction.empty(); ++i) {
                frame();
                if (ai->core->movement->workSpace.y == JumpAction::kJumpVelocity &&
                    last != JumpAction::kJumpVelocity)
                    ++kicks;
                last = ai->core->movement->workSpace.y;
            }
            EXPECT_TRUE(ai->queueAction.empty());
            EXPECT_EQ(kicks, c.jumps);
        }
        world().destroyNow(ledge);
        world().destroyNow(&ai->object());
    }
}

/// Chasing: a target straight above does not turn the ally; one to its side does, and in
/// reach the ally stops and attacks.
TEST_F(AlliesFixture, TheAllyChasesWhatItSeesAndAttacksInReach) {
    AI* ai = freeKnight(0);
    ai->core->movement->facingDirection = 1;
    Dummy* above = placeDummy(world(), {0.05f, 2.2f, 0}, {0.6f, 0.6f});
    ai->viewBounds = {8, 8};
    ai->SwitchState(ai->chaseTarget.get());
    frame();
    EXPECT_EQ(ai->facing(), 1) << "straight above: no turn";
    world().destroyNow(&above->object());

    Dummy* enemy = placeDummy(world(), {-3.5f, 0, 0});
    ai->viewBounds = {16, 3};
    for (int i = 0; i < 60 * 4 && enemy->hits.empty(); ++i)
        frame();
    EXPECT_EQ(ai->facing(), -1);
    EXPECT_FALSE(enemy->hits.empty()) << "the sword strikes it";
    EXPECT_EQ(ai->currentState, ai->attackState.get());
}

}  // namespace
}  // namespace allies_test
