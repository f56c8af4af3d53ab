/*
 * Drives a ground enemy through patrol, chase and attack, and adds a separate state that only
 * turns to the hero. Transitions are made in UpdateState, while the two moving states set the
 * body's velocity in UpdatePhysics. Chase sits in the middle: patrol and attack both lead to it,
 * and it leads back to either.
 */
#include "gameplay/ai/WalkerStates.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Fields.h"
#include "foundation/audio/SoundManager.h"
#include "gameplay/ai/StateRules.h"

namespace Drevak {

using namespace state_rules;

void PatrolState::describe(eng::Fields& f) {
    f("chaseState", chaseState);
}

void PatrolState::EnterState(AICharacter& ai) {
    ai.SetFacingDirection(1);
    State::EnterState(ai);
}

void PatrolState::UpdateState() {
    AICharacter* ai = aiCharacter.get();
    if (!ai || !ai->isOnGround) return;
    // Being within attackRange counts as noticing the hero even when SeesPlayer is false.
    if (ai->SeesPlayer() || ai->DistanceToPlayer(false) <= ai->attackRange) {
        ai->DetectMainPlayer();
        ai->SwitchState(chaseState.get());
    }
}

void PatrolState::UpdatePhysics() {
    AICharacter* ai = aiCharacter.get();
    if (!ai || !ai->isOnGround) return;
    if (ai->isInteracting) {
        setVelocity(*ai, {0, 0});
        return;
    }
    // The vertical speed is passed through unchanged, so walking does not cancel a fall.
    setVelocity(*ai, {ai->movementSpeed * float(ai->facingDirection()), velocity(*ai).y});
    // The velocity is already set, so a turn made here moves the body the other way from the next
    // physics step.
    if (!ai->hasGroundAhead || ai->isTouchingWall) ai->SetFacingDirection(-ai->facingDirection());
    walkTurn(*ai);
}

void ChaseState::describe(eng::Fields& f) {
    f("patrolState", patrolState);
    f("attackState", attackState);
}

void ChaseState::UpdateState() {
    AICharacter* ai = aiCharacter.get();
    if (!ai) return;
    // Sight is tested before range: a hero who is close but unseen sends the enemy back to patrol.
    if (!ai->SeesPlayer())
        ai->SwitchState(patrolState.get());
    else if (ai->DistanceToPlayer(true) <= ai->attackRange)
        ai->SwitchState(attackState.get());
}

void ChaseState::UpdatePhysics() {
    AICharacter* ai = aiCharacter.get();
    if (!ai) return;
    if (ai->isInteracting) {
        setVelocity(*ai, {0, 0});
        return;
    }
    glm::vec2 d = towardPlayer(*ai);
    facePlayer(*ai, d, Turn::World);
    // d is a unit vector, so height costs speed: a hero 3 units right and 4 up gives d.x = 0.6,
    // which is 1.2 times movementSpeed instead of 2.
    setVelocity(*ai, {ai->movementSpeed * d.x * 2, velocity(*ai).y});
    // It waits at the ledge or the wall for the hero to come back.
    if (!ai->hasGroundAhead || ai->isTouchingWall) setVelocity(*ai, {0, 0});
}

void AttackState::describe(eng::Fields& f) {
    f("chaseState", chaseState);
}

void AttackState::EnterState(AICharacter& ai) {
    State::EnterState(ai);
    attackTimer = kFirstBlow;
    setVelocity(ai, {0, 0});
}

void AttackState::UpdateState() {
    AICharacter* ai = aiCharacter.get();
    // A dead enemy strikes no more, even as it falls.
    if (!ai || ai->isDead) return;
    if (attackTimer > 0) {
        attackTimer -= time().delta;
        if (attackTimer <= 0) {
            if (auto* sound = SoundManager::Instance())
                sound->playRandFx(ai->TypeEnemy() == E_PIGMAN ? TYPE_RAND_FX::FX_SLASH
                                                              : TYPE_RAND_FX::FX_HIT);
            ai->Attack();
            // attackSpeed counts blows per second, so 2 gives a blow every 0.5 s. The new value
            // must be above 0, because a timer at or below 0 is not counted down again until the
            // state is re-entered.
            attackTimer = 1 / ai->attackSpeed;
        }
    }
    if (!ai->isInteracting) {
        glm::vec2 d = towardPlayer(*ai);
        facePlayer(*ai, {d.x, 0}, Turn::Halfway);
    }
    if (ai->DistanceToPlayer(true) > ai->attackRange) ai->SwitchState(chaseState.get());
}

}  // namespace Drevak

void LookAtState::UpdatePhysics() {
    Drevak::AICharacter* ai = aiCharacter.get();
    glm::vec3 p;
    if (!ai || !ai->PlayerPosition(p)) return;
    glm::vec3 d = p - ai->object().position();
    // On the hero's exact position there is no direction to normalize, so the old rotation stays.
    if (glm::length(d) <= 0) return;
    ai->object().setRotation(glm::quatLookAt(glm::normalize(d), glm::vec3(0, 1, 0)));
}
