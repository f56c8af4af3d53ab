/*
 * Runs a repeating slide attack from two countdowns, slideTime and slideDelay, both advanced in
 * UpdatePhysics. A slide progresses only while slideDelay is 0, and finishing one refills
 * slideTime and starts the cooldown. UpdateState decides when to leave, and isPerfomingAction
 * blocks that while a slide is under way.
 */
#include "gameplay/ai/PigletAttackState.h"

#include "gameplay/ai/StateRules.h"

namespace Drevak {

using namespace state_rules;

void PigletAttackState::describe(eng::Fields& f) {
    f("slideTime", slideTime);
    f("slideDelay", slideDelay);
    f("chaseState", chaseState);
}

void PigletAttackState::EnterState(AICharacter& ai) {
    State::EnterState(ai);
    damageTrigger = false;
    setVelocity(ai, {0, 0});
    slideTime = kSlideLength;
    // The cooldown of an earlier visit still runs: it delays the first slide.
}

void PigletAttackState::ResetLife() {
    isPerfomingAction = false;
    damageTrigger = false;
    slideTime = kSlideLength;
    slideDelay = 0;
}

void PigletAttackState::UpdatePhysics() {
    AICharacter* ai = aiCharacter.get();
    if (!ai) return;
    if (!ai->isInteracting) facePlayer(*ai, towardPlayer(*ai), Turn::Local);
    if (slideDelay == 0) slideStep(*ai);
    // The clamp must land on exactly 0, because the test above compares with ==; a negative rest
    // would stop the slides for good.
    if (slideDelay > 0) slideDelay = std::max(0.0f, slideDelay - time().delta);
}

void PigletAttackState::slideStep(AICharacter& ai) {
    if (!ai.isInteracting) ai.PlayAnimation("PigSlide", 1, true);
    if (slideTime > 0) {
        isPerfomingAction = true;
        slideTime -= time().delta;
        if (slideTime <= kWindUpEnd) {
            setVelocity(ai, {float(ai.facingDirection()) * kSlideSpeed, 0});
            // Reach is tested on each step of the charge until one hit lands, then damageTrigger
            // blocks more.
            if (!damageTrigger && ai.DistanceToPlayer(false) <= kHitReach) {
                ai.SendDamage();
                damageTrigger = true;
            }
        }
    }
    // Tested again after the countdown, so the slide ends in the same step that uses up its time.
    if (slideTime <= 0) {
        isPerfomingAction = false;
        damageTrigger = false;
        slideTime = kSlideLength;
        ai.PlayAnimation("PigSlideEnd", 1, true);
        slideDelay = kCooldown;
    }
}

void PigletAttackState::UpdateState() {
    AICharacter* ai = aiCharacter.get();
    if (!ai || isPerfomingAction) return;
    if (ai->DistanceToPlayer(true) > ai->attackRange) ai->SwitchState(chaseState.get());
}

void PigletAttackState::ExitState() {
    if (AICharacter* ai = aiCharacter.get()) ai->PlayAnimation("Empty", 1, false);
}

}  // namespace Drevak
