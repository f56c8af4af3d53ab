/*
 * Drives the hero's body in a fixed order per physics step. Probes first set the contact flags,
 * then running, jumping, the fall limit and the dash each rewrite the body's velocity, so a later
 * handler overrides an earlier one. UpdateScript moves nothing: it turns the flags and the
 * velocity left by the last step into animator parameters. Initialize should come first, because
 * without a body both routines return at once.
 */
#include "gameplay/player/PlayerMovement.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "gameplay/player/Character.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/PlayerLinks.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {
namespace {
constexpr float kInteractingSlowdown = 1.25f;  ///< running is this much slower during a pose
// The box probes start at shoulder height beside the hero and reach this far.
constexpr float kPushProbeLength = 0.7f;
// With the probe length added, a box is noticed up to 1.3 units to the right of the hero's
// position and 1.5 to the left.
const glm::vec2 kPushProbeRight{0.6f, 1}, kPushProbeLeft{-0.8f, 1};
}  // namespace

void PlayerMovement::describe(eng::Fields& f) {
    f("player", player);
    f("rigidBody", rigidBody);
    f("input", input);
    f("direction", direction);
    f("speed", speed);
    f("jumpForce", jumpForce);
    f("jumpDuration", jumpDuration);
    f("maxFallVelocity", maxFallVelocity);
    f("dashForce", dashForce);
    f("dashTime", dashTime);
    f("dashRecoveryTime", dashRecoveryTime);
    f("footOffset", footOffset);
    f("groundRayDistance", groundRayDistance);
    f("groundLayer", groundLayer);
    f("boxLayer", boxLayer);
    f("dashFx", dashFx);
}

// The owner is replaced on every call, while a body or input that is already set is kept.
void PlayerMovement::Initialize(PlayerManager& owner) {
    player = &owner;
    if (!rigidBody) rigidBody = object().get<eng::Rigidbody2D>();
    if (!input) input = owner.input;
}

void PlayerMovement::PhysicsStep() {
    if (!rigidBody) return;
    PhysicCheck();
    HandleMovement();
    HandleJump();
    HandleFalling();
    HandleDash();
}

void PlayerMovement::PhysicCheck() {
    // The previous step's wind state picks the ray length, so it must be read before the reset.
    // Wind is entered within 0.2 units of the feet but held up to 2 units above, which keeps a
    // lifted hero from dropping out of it.
    bool wasWind = isWind;
    isOnGround = false;
    groundRayDistance = wasWind ? kWindRayDistance : kGroundRayDistance;
    isWind = false;
    SetParentPlayer(nullptr);

    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return;
    glm::vec2 pos(object().position());
    // One ray per foot, footOffset to either side, so a hero with one foot over an edge still
    // stands.
    auto probeA = physics->raycast(pos + glm::vec2(footOffset, 0), {0, -1}, groundRayDistance, groundLayer);
    auto probeB = physics->raycast(pos - glm::vec2(footOffset, 0), {0, -1}, groundRayDistance, groundLayer);
    if (probeA || probeB) {
        bool windA = probeA && probeA.collider->object().compareTag("Wind");
        bool windB = probeB && probeB.collider->object().compareTag("Wind");
        // Wind under either foot outweighs solid ground under the other. isOnGround then stays
        // false, so there is no jumping from wind.
        if (windA || windB) {
            isWind = true;
        } else {
            isOnGround = true;
            int platform = eng::Layers::index("Platform");
            if (probeA && probeA.collider->object().layer() == platform)
                SetParentPlayer(&probeA.collider->object());
            else if (probeB && probeB.collider->object().layer() == platform)
                SetParentPlayer(&probeB.collider->object());
        }
    }

    auto right = physics->raycast(pos + kPushProbeRight, {1, 0}, kPushProbeLength, boxLayer);
    auto left = physics->raycast(pos + kPushProbeLeft, {-1, 0}, kPushProbeLength, boxLayer);
    // A box counts only on the side the hero faces. The facing is the one from the step before,
    // since HandleMovement runs after the probes.
    isPushObs = (right && direction == 1) || (left && direction == -1);
}

void PlayerMovement::HandleMovement() {
    glm::vec2 v = rigidBody->velocity();
    if (player && player->isDead) {
        // The vertical speed is kept so that a hero killed in the air still falls.
        rigidBody->setVelocity({0, v.y});
        return;
    }
    // Leaving before the velocity is written lets a push given to a stunned hero carry on.
    if (player && player->isStunning) return;
    float h = input ? input->horizontal : 0;
    float run = h * speed;
    // At the default speed of 8 a full run drops to 6.4.
    if (player && player->isInteracting) run /= kInteractingSlowdown;
    rigidBody->setVelocity({run, v.y});
    FlipCharacter(h);
}

// Zero input keeps the last facing, which the dash and the box probes still need while the hero
// stands.
void PlayerMovement::FlipCharacter(float h) {
    if (h < 0) {
        object().setLocalScale({-1, 1, 1});
        direction = -1;
    } else if (h > 0) {
        object().setLocalScale({1, 1, 1});
        direction = 1;
    }
}

void PlayerMovement::HandleJump() {
    if (player && (player->isStunning || player->isDead)) return;
    glm::vec2 v = rigidBody->velocity();
    // Just after take-off the short rays can still touch the ground, so the count is cleared only
    // when the hero is not rising.
    if (isOnGround && v.y <= kRestingSpeed) jumpCount = 0;
    if (input && input->jumpPressed && isOnGround) {
        isOnGround = false;
        jumpTimer = time().time + jumpDuration;
        ++jumpCount;
        // The vertical speed is set, not added to, so each jump starts equally fast.
        rigidBody->setVelocity({v.x, jumpForce});
        PlayerLinks::sound("effJump");
    }
}

void PlayerMovement::HandleFalling() {
    glm::vec2 v = rigidBody->velocity();
    // Both numbers are negative: a fall at -14 becomes -10, while rising speeds pass untouched.
    if (v.y < maxFallVelocity) rigidBody->setVelocity({v.x, maxFallVelocity});
}

void PlayerMovement::HandleDash() {
    double now = time().time;
    // The dead do not dash: a latched press would drag the body off in the dash pose.
    const bool dead = player && player->isDead;
    // Both timers count from the dash's start. With the defaults, a dash at 3.0 s ends at 3.2 s
    // and the next can start at 3.5 s.
    if (!dead && input && input->dashPressed && dashTimer <= now && dashRecoveryTimer <= now) {
        dashTimer = now + dashTime;
        dashRecoveryTimer = now + dashRecoveryTime;
        if (player && player->character) player->character->PlayAnimation("Dash", 0, true);
        isDashing = true;
        PlayerLinks::sound("effDash");
        if (dashFx) {
            dashFx->play();
            start(stopDashFx());
        }
    }
    // Running last, this replaces the run and fall speeds, so the dash is level. The facing is
    // read anew each step, so turning midway reverses it.
    if (now < dashTimer)
        rigidBody->setVelocity({dashForce * float(direction), 0});
    else
        isDashing = false;
}

eng::Routine PlayerMovement::stopDashFx() {
    co_await eng::seconds(kDashFxTime);
    // The reference is tested again because it may have been cleared during the wait.
    if (dashFx) dashFx->stop();
}

void PlayerMovement::UpdateScript() {
    eng::Animator* anim = player && player->character ? player->character->animator.get() : nullptr;
    if (!anim || !rigidBody) return;
    glm::vec2 v = rigidBody->velocity();
    if (isWind) {
        anim->setBool("IsFly", true);
    } else {
        moveAmount = input ? std::abs(input->horizontal) : 0;
        anim->setBool("IsFly", false);
        // Against a box, full input sends 2 in place of the input amount and no input sends 0.
        // Anything between, such as 0.5, leaves the parameter at its last value.
        if (!isPushObs)
            anim->setFloat("MoveAmount", moveAmount);
        else if (moveAmount >= 1)
            anim->setFloat("MoveAmount", 2);
        else if (moveAmount <= 0)
            anim->setFloat("MoveAmount", 0);
        anim->setFloat("VelocityY", v.y);
    }
    // The speed test keeps a rising hero from showing as grounded while the rays still reach the
    // floor.
    anim->setBool("IsOnGround", isOnGround && v.y <= kRestingSpeed);
    anim->setBool("IsDashing", isDashing);
}

void PlayerMovement::SetParentPlayer(eng::SceneObject* parent) {
    if (object().parent() != parent) object().setParent(parent, true);
}

void PlayerMovement::Pause() {
    if (!rigidBody) return;
    // Saved before the body is zeroed, for Resume to restore. Calls must alternate: a second Pause
    // would save the zero.
    currentVelocity = rigidBody->velocity();
    rigidBody->setBodyType(eng::BodyType::Kinematic);
    rigidBody->setVelocity({0, 0});
}

void PlayerMovement::Resume() {
    if (!rigidBody) return;
    rigidBody->setBodyType(eng::BodyType::Dynamic);
    rigidBody->setVelocity(currentVelocity);
}

// The horizontal part lasts only until the next PhysicsStep unless the hero is stunned, since
// HandleMovement writes it again.
void PlayerMovement::SetVelocity(glm::vec2 v) {
    if (rigidBody) rigidBody->setVelocity(v);
}

void PlayerMovement::AddForce(glm::vec2 dir, float force) {
    if (rigidBody) rigidBody->addForce(dir * force);
}

}  // namespace Drevak
