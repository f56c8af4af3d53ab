/*
 * Drives a boss that charges from wall to wall and is stunned after a number of them. All movement
 * and timing run in the physics step: a wind-up ends in a charge, hitPlayer strikes at the head
 * while it lasts, and wallProbe ends it, turns the boss and counts it. The frame step just shows
 * the stun to the animator. A hold, set when the hero is first disarmed, halts the whole cycle,
 * while HandleSkin still watches the health.
 */
#include "gameplay/bosses/BossTitan.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "gameplay/bosses/Dirt.h"
#include "gameplay/bosses/ItemSpawnWeapon.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/Weapon.h"

namespace Drevak {

void BossTitan::describe(eng::Fields& f) {
    Boss::describe(f);
    f("groundLayer", groundLayer);
    f("targetLayer", targetLayer);
    f("stunFX", stunFX);
    f("FXBossTitanDir", FXBossTitanDir);
    f("FXBossTitanBlood", FXBossTitanBlood);
    f("headPosition", headPosition);
    f("speed", speed);
    f("rayLength", rayLength);
    f("damageRange", damageRange);
    f("chargeTime", chargeTime);
    f("spawnWeapon", spawnWeapon);
    f("dirt", dirt);
}

void BossTitan::Active(BossFightArena& fight) {
    active = true;
    // Searched from the object upwards, so the body may sit on a parent.
    rb2D = object().getInParent<eng::Rigidbody2D>();
    direction = -1;
    chargeCount = 0;
    delayChargingTimer = kFirstWindUp;
    isCharging = false;
    stunTimer = 0;
    if (stunFX) stunFX->setActive(false);
    Boss::Active(fight);
}

void BossTitan::UpdateScript() {
    if (animator) animator->setBool("IsStunning", isStunning);
}

void BossTitan::FixedUpdateScript() {
    if (!active) return;
    charge();
    HandleSkin();
}

void BossTitan::charge() {
    // The early return also freezes both timers and the wall test and leaves isCharging as it is,
    // so the same charge would go on when the hold ends.
    if (hasStop) {
        // Held: the charge is halted where it is, not left to slide on.
        if (rb2D) rb2D->setVelocity({0, rb2D->velocity().y});
        if (animator) animator->setFloat("MoveAmount", 0);
        return;
    }
    float dt = physicsTime();
    if (stunTimer > 0) {
        stunTimer -= dt;
        if (stunTimer <= 0) {
            stunTimer = 0;
            chargeCount = 0;
            // Counts charges, not seconds: the next stun comes after 2, 3 or 4 walls. The first
            // stun uses the value loaded through describe.
            chargeTime = world().random().range(2, 5);
            if (stunFX) stunFX->setActive(false);
            isStunning = false;
        }
    }
    // Waits while the stun lasts, so the pause drawn at the wall is served after it. The stun is
    // handled first, which lets this countdown begin in the very step that ends it.
    if (delayChargingTimer > 0 && !isStunning) {
        delayChargingTimer -= dt;
        if (delayChargingTimer <= 0) {
            isCharging = true;
            if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effBossTitanRunning");
        }
    }
    if (isCharging) {
        if (rb2D) rb2D->setVelocity({float(direction) * speed, rb2D->velocity().y});
        if (!disarmedThisCharge) hitPlayer();
    }
    // Runs on each step, charging or not. The turn made at a wall is what keeps that wall from
    // being found again, so the opposite one must lie farther off than rayLength.
    wallProbe();
    if (!isStunning && direction != 0) turnModel(direction < 0 ? kYawLeft : kYawRight, true);
    if (animator) animator->setFloat("MoveAmount", isCharging ? 1.0f : 0.0f);
}

void BossTitan::hitPlayer() {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return;
    glm::vec3 at = object().position();
    glm::vec2 head(at.x + headPosition.x * float(direction), at.y + headPosition.y);
    // Remembers who was hit in this step, since a hero with several colliders in the circle would
    // otherwise be struck once for each.
    std::vector<PlayerManager*> struck;
    for (eng::Collider2D* c : physics->overlapCircleAll(head, damageRange, targetLayer)) {
        PlayerManager* hero = c->object().getInParent<PlayerManager>();
        if (!hero || std::find(struck.begin(), struck.end(), hero) != struck.end()) continue;
        struck.push_back(hero);
        DamageInfo info;
        info.damage = stats.damage;
        info.hitDirection = direction;
        info.isKnockBack = true;
        info.stunTime = 1;
        bool disarmed = applyWeaponShield(*hero, ShieldAttacker::TitanCharge, info, direction);
        // The weapon takes the whole charge: the knocked-down hero is not struck again
        // before the beetle has turned at a wall.
        disarmedThisCharge = disarmedThisCharge || disarmed;
        // Happens once per boss: the first disarming stops the charge and turns the camera to the
        // spawned weapon. The hold is set even when there is no camera or weapon to show.
        if (disarmed && !First) {
            First = true;
            hasStop = true;
            if (CameraController* cam = CameraController::Instance(); cam && spawnWeapon)
                cam->SetTargetFollow(&spawnWeapon->object(), 0.4f);
        }
    }
}

void BossTitan::wallProbe() {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return;
    glm::vec2 from(object().position());
    if (!physics->raycast(from, {float(direction), 0}, rayLength, groundLayer)) return;
    direction = -direction;
    // A new charge may strike again, even if the last one was spent on a weapon.
    disarmedThisCharge = false;
    if (CameraController* cam = CameraController::Instance()) cam->ShakeCamera(0.35f, 1, 10, 90, true);
    if (FXBossTitanDir) FXBossTitanDir->play();
    if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effBossTitan");
    delayChargingTimer = world().random().range(0.2f, 1.0f);
    isCharging = false;
    if (rb2D) rb2D->setVelocity({0, rb2D->velocity().y});
    ++chargeCount;
    // With chargeTime at 3, the third wall stuns. The count goes back to zero when the stun ends,
    // not here.
    if (chargeCount >= chargeTime) {
        if (stunFX) stunFX->setActive(true);
        isStunning = true;
        if (animator) animator->crossFadeFixed("Stun", kFade);
        stunTimer = kStunTime;
    }
}

void BossTitan::HandleSkin() {
    float maxHealth = stats.maxHealth();
    // The marks are two thirds and a quarter: with 300 health, below 200 and below 75. Each flag
    // lets its shake happen once, and a single blow past both sets off both in the same step.
    if (!action1 && stats.currHealth < maxHealth / 1.5f) {
        action1 = true;
        shakeFloor();
    }
    if (!action2 && stats.currHealth < maxHealth / 4) {
        action2 = true;
        shakeFloor();
    }
}

void BossTitan::shakeFloor() {
    if (animator) animator->crossFadeFixed("Attack", kFade);
    if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effBossTitanBreak");
    if (dirt) dirt->LandShake();
}

void BossTitan::OnTakeDamage(const DamageInfo& info) {
    Boss::OnTakeDamage(info);
    if (takeDamageFX) takeDamageFX->play();
    // dieOrGroan has to stand first in the condition, because its effects are needed even without
    // an animator.
    if (!dieOrGroan() && animator) animator->crossFadeFixed("Hit", kFade);
}

void BossTitan::BossDie() {
    if (animator) animator->object().setActive(false);
    Boss::BossDie();
}

}  // namespace Drevak
