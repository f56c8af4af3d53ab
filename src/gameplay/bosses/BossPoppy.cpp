/*
 * Alternates between a jump at the hero and a walk that ends in a swipe. The frame step counts
 * down and starts the clips, but the clips' own events move the fight on: PoppyAnimator relays
 * them to Jump, SlamGround, which switches to state 1, and SendSwipingDamage, which switches back
 * to state 2. The clips must therefore carry those event names, or the boss stays in its state.
 */
#include "gameplay/bosses/BossPoppy.h"

#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/Weapon.h"

namespace Drevak {

void PoppyAnimator::Initialize(BossPoppy& boss) {
    poppy = &boss;
    animator = object().get<eng::Animator>();
}

void PoppyAnimator::PlayAnimation(std::string_view state, bool interacting) {
    if (!animator) return;
    animator->crossFadeFixed(state, Boss::kFade);
    animator->setBool("IsInteracting", interacting);
}

// Returns true just for the three names handled here, and false for events that arrive before
// Initialize has set the boss.
bool PoppyAnimator::onAnimationEvent(std::string_view name, const eng::AnimationEventArg&) {
    if (!poppy) return false;
    if (name == "Jump")
        poppy->Jump();
    else if (name == "OnGroundSlam")
        poppy->SlamGround();
    else if (name == "Swiping")
        poppy->SendSwipingDamage();
    else
        return false;
    return true;
}

void BossPoppy::describe(eng::Fields& f) {
    Boss::describe(f);
    f("centerSwipingBox", centerSwipingBox);
    f("sizeSwipingBox", sizeSwipingBox);
    f("centerSlamBox", centerSlamBox);
    f("sizeSlamBox", sizeSlamBox);
    f("targetJump", targetJump);
    f("speed", speed);
}

void BossPoppy::Active(BossFightArena& fight) {
    Boss::Active(fight);
    swipingTimer = 0.1f;
    jumpTimer = 0.1f;
    if (animator) {
        poppyAnimator = animator->object().get<PoppyAnimator>();
        if (poppyAnimator) poppyAnimator->Initialize(*this);
    }
    state = 2;
}

void BossPoppy::UpdateScript() {
    if (!active) return;
    isInteracting = animator && animator->getBool("IsInteracting");
    if (state == 2)
        jumpStep();
    else if (state == 1)
        swipeStep();
}

void BossPoppy::jumpStep() {
    if (isJumping || jumpTimer <= 0) return;
    jumpTimer -= frameTime();
    facePlayer();
    if (jumpTimer <= 0) {
        if (poppyAnimator) poppyAnimator->PlayAnimation("JumpAttack", true);
        // If the clip's Jump event has not come within this second, the countdown ends again and
        // the clip is restarted. The boss goes on facing the hero meanwhile, so the side held when
        // Jump arrives decides the leap.
        jumpTimer = 1;
    }
}

void BossPoppy::Jump() {
    isJumping = true;
    // Equal parts sideways and up give a take-off at 45 degrees, towards the side faced.
    if (rb2d) rb2d->addForce({float(direction) * kJumpImpulse, kJumpImpulse}, eng::ForceMode::Impulse);
}

void BossPoppy::SlamGround() {
    isJumping = false;
    state = 1;
    if (CameraController* cam = CameraController::Instance()) cam->ShakeCamera(0.25f, 0.3f, 10, 90, true);
}

void BossPoppy::swipeStep() {
    if (isInteracting) {
        if (rb2d) rb2d->setVelocity({0, 0});
        return;
    }
    facePlayer();
    if (animator) animator->setFloat("MoveAmount", 0);
    PlayerManager* p = hero();
    if (!p) return;
    glm::vec2 to(p->object().position() - object().position());
    float dist = glm::length(to);
    // She stops at the box width less 2, which is 0.6 units by default. The distance counts height
    // but the walk is sideways, so a hero 3 across and 4 up gives dir.x = 0.6 and a pace of 1.8 at
    // speed 3.
    if (dist > sizeSwipingBox.x - 2) {
        glm::vec2 dir = dist > 0 ? to / dist : glm::vec2(0);
        if (rb2d) rb2d->setVelocity({dir.x * speed, 0});
        if (animator) animator->setFloat("MoveAmount", 1);
        return;
    }
    if (rb2d) rb2d->setVelocity({0, 0});
    // Runs down just while the hero is near enough, and keeps its value when he steps away.
    if (swipingTimer > 0) {
        swipingTimer -= frameTime();
        if (swipingTimer <= 0) {
            if (poppyAnimator) poppyAnimator->PlayAnimation("Swiping", true);
            swipingTimer = 1;
        }
    }
}

void BossPoppy::SendSwipingDamage() {
    // Set before the hero is looked for, so a missed swipe also leads on to the next jump.
    state = 2;
    PlayerManager* p = hero();
    if (!p) return;
    glm::vec3 at = object().position();
    // The box is mirrored with the side faced. With the default sizes, a boss at x = 10 facing
    // left has its centre at 8.6 and strikes from 7.3 to 9.9.
    glm::vec2 c(at.x + centerSwipingBox.x * float(direction), at.y + centerSwipingBox.y);
    glm::vec2 pos(p->object().position());
    if (std::abs(pos.x - c.x) <= sizeSwipingBox.x / 2 && std::abs(pos.y - c.y) <= sizeSwipingBox.y / 2) {
        DamageInfo info;
        info.damage = stats.damage;
        // An armed hero loses the weapon instead, as with the other bosses' blows.
        applyWeaponShield(*p, ShieldAttacker::SpiderBoss, info);
    }
}

void BossPoppy::OnTakeDamage(const DamageInfo& info) {
    Boss::OnTakeDamage(info);
    if (takeDamageFX) takeDamageFX->play();
    dieOrGroan();
}

}  // namespace Drevak
