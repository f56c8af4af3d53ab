/*
 * Runs the lantern's beam attack on two clocks. The state counts a pause, strikes the pose and
 * calls `Active` on the beam, which then charges, burns and casts a damaging shot on each burning
 * frame by its own timer. The state closes the cycle with `Deactive`, and calls it on death, exit
 * and reset too, so putting the beam out does not depend on the beam's timer.
 */
#include "gameplay/ai/EndermanLaser.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "gameplay/ai/StateRules.h"

void LaserBeam::describe(eng::Fields& f) {
    f("damageLayer", damageLayer);
    f("beam", beam);
    f("beamStart", beamStart);
    f("beamEnd", beamEnd);
    f("activeTime", activeTime);
    f("angle", angle);
}

void LaserBeam::Active(int direction, Drevak::DamageInfo info) {
    object().setActive(true);
    glm::vec3 at = object().position();
    // Both ends start at the emitter, so the line has no length while charging instead of showing
    // the last shot's ray.
    if (beam) {
        beam->setPositionCount(2);
        beam->setPosition(0, at);
        beam->setPosition(1, at);
    }
    if (beamStart) beamStart->play();
    if (beamEnd) beamEnd->stop();
    damageInfo = std::move(info);
    currentAngle = angle;
    facingDirection = direction;
    timer = -kChargeTime;
    state = 1;
}

void LaserBeam::Deactive() {
    state = 0;
    object().setActive(false);
}

void LaserBeam::onFrame() {
    const float dt = time().delta;
    if (state == 1) {
        timer += dt;
        if (timer >= 0) {
            timer = activeTime;
            state = 2;
            if (beamStart) {
                glm::vec3 p = beamStart->object().position();
                beamStart->object().setPosition({p.x, p.y, kStartDepth});
            }
            if (beamEnd) beamEnd->play();
        }
        // The frame that ends the charge casts nothing; the first shot comes on the next one.
        return;
    }
    if (state != 2) return;
    // At 90 the direction is (1, 0) when facing right. After 1 s of burning the angle is 85, about
    // (0.996, 0.087), which lifts the far end of a 10 unit beam by some 0.87.
    currentAngle -= kTurnSpeed * dt;
    float a = glm::radians(currentAngle);
    glm::vec2 origin(object().position());
    glm::vec2 dir(std::sin(a) * float(facingDirection), std::cos(a));
    Drevak::DamageInfo info = damageInfo;
    info.hitDirection = facingDirection;
    info.isKnockBack = true;
    info.stunTime = 1;
    shared_.lineRenderer = beam;
    shared_.reflections = 1;
    shared_.maxLength = kReach;
    Drevak::LaserBeam::Shot shot = shared_.shoot(world(), origin, dir, damageLayer, info);
    if (beamEnd) beamEnd->object().setPosition({shot.point, 0});
    timer -= dt;
    if (timer <= 0) {
        timer = 0;
        Deactive();
    }
}

namespace Drevak {

using namespace state_rules;

void EndermanLaser::describe(eng::Fields& f) {
    f("chaseState", chaseState);
    f("laserBeam", laserBeam);
}

void EndermanLaser::EnterState(AICharacter& ai) {
    State::EnterState(ai);
    eng::log::debug("Enter");
    delayAttack = kFirstDelay;
    setVelocity(ai, {0, 0});
    isPerfomingAction = false;
    attackTimer = kPoseToBeam;
}

void EndermanLaser::ResetLife() {
    isPerfomingAction = false;
    attackTimer = kPoseToBeam;
    delayAttack = kFirstDelay;
    if (laserBeam) laserBeam->Deactive();
}

void EndermanLaser::UpdateState() {
    AICharacter* ai = aiCharacter.get();
    if (!ai) return;
    if (ai->isDead) {
        if (laserBeam) laserBeam->Deactive();
        return;
    }
    // A cycle under way is finished even if the hero slips out of sight; the chase resumes only
    // once `isInteracting` is clear as well.
    if (!isPerfomingAction && !ai->isInteracting && !ai->SeesPlayer()) {
        ai->SwitchState(chaseState.get());
        return;
    }
    if (!ai->isInteracting) facePlayer(*ai, towardPlayer(*ai), Turn::Local);
    if (delayAttack == 0) laserStep(*ai);
    // The clamp lands on exactly 0, which the equality test above relies on.
    if (delayAttack > 0) delayAttack = std::max(0.0f, delayAttack - time().delta);
}

// The sign of `attackTimer` is the phase: above 0 it counts 0.3 s down from pose to beam, below 0
// it counts 1.5 s up to the end. Those 1.5 s equal 0.5 s of charge plus the default `activeTime`
// of 1; a longer `activeTime` would be cut short here.
void EndermanLaser::laserStep(AICharacter& ai) {
    if (ai.isDead) return;
    isPerfomingAction = true;
    if (!ai.isInteracting) ai.PlayAnimation("EndermanLaser", 1, true);
    if (attackTimer > 0) {
        attackTimer -= time().delta;
        if (attackTimer <= 0) {
            DamageInfo info;
            info.damage = kDamage;
            if (laserBeam) laserBeam->Active(ai.facingDirection(), info);
            attackTimer = -kBeamCycle;
        }
    } else if (attackTimer < 0) {
        attackTimer += time().delta;
        if (attackTimer >= 0) {
            attackTimer = kPoseToBeam;
            delayAttack = kNextDelay;
            ai.PlayAnimation("EndermanLaserEnd", 1, true);
            if (laserBeam) laserBeam->Deactive();
            isPerfomingAction = false;
        }
    }
}

void EndermanLaser::ExitState() {
    if (AICharacter* ai = aiCharacter.get()) ai->PlayAnimation("EndermanLaserEnd", 1, true);
    if (laserBeam) laserBeam->Deactive();
}

}  // namespace Drevak
