/*
 * Implements a character whose parts reach one another through a shared Core. A blow enters at
 * Combat::TakeDamage(), which pushes the body through Movement, marks the Controller as stunned
 * and passes the hit on for it to choose a pose; Combat::UpdateLogic() later ends the stun.
 * CollisionSenses answers ground and wall questions with rays turned by the facing direction.
 * CharacterAnimator plays the slashes, and its clip events decide when the weapon strikes and when
 * a combo may continue. Core::Initialize() has to run first, since the parts depend on the links
 * it sets.
 */
#include "gameplay/allies/Controller.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/Loader.h"

namespace Drevak {
namespace {
const glm::vec2 kDown{0, -1};
}

// ---- Controller --------------------------------------------------------------------------

void Controller::describe(eng::Fields& f) {
    f("ID", ID);
    f("typeKey", typeKey);
    f("core", core);
    f("character", character);
    f("stats", stats);
}

// The length of the stun picks the reaction: from kKnockBackStun up the character is thrown back,
// below that it flinches without turning. Facing 1 with a hit direction of 1 means the push comes
// from behind, hence the Flip().
void Controller::OnTakeDamage(DamageInfo info) {
    if (!character) return;
    if (info.stunTime >= kKnockBackStun) {
        // Turn to face the blow before being thrown back by it.
        if (core && core->movement && info.hitDirection == core->movement->facingDirection)
            core->movement->Flip();
        character->PlayAnimation("KnockBack", CharacterAnimator::kTransition, CharacterAnimator::kAttackLayer,
                                 true);
    } else {
        character->PlayAnimation("Hit", CharacterAnimator::kTransition, CharacterAnimator::kAttackLayer,
                                 true);
    }
}

// Takes a life on each call and does not check for an earlier death, so call it once per death.
void Controller::Die(bool deactiveCharacter) {
    isActive = false;
    --lifeCount;
    if (deactiveCharacter && character) character->DeactiveCharacter();
}

void Controller::Pause() {
    if (character) character->PauseAnimator();
    if (core) core->Pause();
}

void Controller::Resume() {
    if (character) character->ResumeAnimator();
    if (core) core->Resume();
}

// ---- Core --------------------------------------------------------------------------------

void Core::describe(eng::Fields& f) {
    f("movement", movement);
    f("collisionSenses", collisionSenses);
    f("combat", combat);
}

void Core::Initialize(Controller& owner) {
    // Set before the parts are initialized, so that they can already reach the owner through the
    // core.
    controller = &owner;
    if (movement) movement->Initialize(*this);
    if (collisionSenses) collisionSenses->Initialize(*this);
    if (combat) combat->Initialize(*this);
    pause = false;
}

void Core::Active() {
    pause = false;
    object().setActive(true);
    if (movement) movement->SetVelocityZero();
}

// A static body is not moved by gravity or forces, which holds the character in place until
// Resume() makes it dynamic again.
void Core::Pause() {
    pause = true;
    if (movement) movement->SetBodyType(eng::BodyType::Static);
}

void Core::Resume() {
    pause = false;
    if (movement) movement->SetBodyType(eng::BodyType::Dynamic);
}

// ---- Movement ----------------------------------------------------------------------------

void Movement::describe(eng::Fields& f) {
    f("rb", rb);
}

void Movement::Initialize(Core& c) {
    CoreComponent::Initialize(c);
    facingDirection = 1;
}

// Refreshes the cached velocity from the body. SetVelocityX() and SetVelocityY() take the other
// axis from this cache, so run it before them to keep what the physics did.
void Movement::UpdateLogic() {
    if (rb) currentVelecity = rb->velocity();
}

// Updating the cache as well lets setters be combined within a frame. From 0, -3, SetVelocityX(4)
// gives 4, -3 and SetVelocityY(6) then gives 4, 6.
void Movement::apply() {
    if (rb) rb->setVelocity(workSpace);
    currentVelecity = workSpace;
}

void Movement::SetVelocityX(float x) {
    workSpace = {x, currentVelecity.y};
    apply();
}

void Movement::SetVelocityY(float y) {
    workSpace = {currentVelecity.x, y};
    apply();
}

void Movement::SetVelocity(float x, float y) {
    workSpace = {x, y};
    apply();
}

void Movement::SetBodyType(eng::BodyType type) {
    if (rb) rb->setBodyType(type);
}

// ---- CollisionSenses ---------------------------------------------------------------------

void CollisionSenses::describe(eng::Fields& f) {
    f("footOffset", footOffset);
    f("groundRayDistance", groundRayDistance);
    f("groundLayer", groundLayer);
    f("groundAheadRayOffset", groundAheadRayOffset);
    f("wallRayOffset", wallRayOffset);
}

int CollisionSenses::facing() const {
    return core && core->movement ? core->movement->facingDirection : 1;
}

// Starts at the controller's position, not at this component's object. Without physics or an owner
// it returns false, which callers read as no ground and no wall.
bool CollisionSenses::ray(glm::vec2 offset, glm::vec2 dir, float length) const {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics || !core || !core->controller) return false;
    glm::vec2 from = glm::vec2(core->controller->object().position()) + offset;
    return bool(physics->raycast(from, dir, length, groundLayer));
}

// One foot on the ground is enough, so the character still counts as grounded at an edge.
bool CollisionSenses::IsOnGround() const {
    return ray({footOffset, 0}, kDown, groundRayDistance) || ray({-footOffset, 0}, kDown, groundRayDistance);
}

bool CollisionSenses::GroundAhead() const {
    // Multiplying by the facing mirrors the offset: 0.5 ahead becomes -0.5 when facing left.
    return ray({groundAheadRayOffset.x * float(facing()), groundAheadRayOffset.y}, kDown, kProbeLength);
}

bool CollisionSenses::IsTouchWall() const {
    const float f = float(facing());
    return ray({wallRayOffset.x * f, wallRayOffset.y}, {f, 0}, kProbeLength);
}

bool CollisionSenses::IsTouchWallBehind() const {
    // The negated facing turns both the start point and the ray. Facing 1 with an offset of 0.4
    // starts at -0.4 and looks left.
    const float f = -float(facing());
    return ray({wallRayOffset.x * f, wallRayOffset.y}, {f, 0}, kProbeLength);
}

// ---- Combat ------------------------------------------------------------------------------

void Combat::describe(eng::Fields& f) {
    f("stunTimer", stunTimer);
}

void Combat::Initialize(Core& c) {
    CoreComponent::Initialize(c);
}

// Changes the sideways speed and keeps the vertical one: a force of 3 with direction -1 gives x =
// -3. A hit during a stun is accepted and restarts the timer.
void Combat::TakeDamage(DamageInfo info) {
    if (!core) return;
    if (core->movement) core->movement->SetVelocityX(info.stunForce * float(info.hitDirection));
    Controller* owner = core->controller.get();
    if (!owner) return;
    owner->isStunning = true;
    // Read before info is moved into the call below.
    stunTimer = info.stunTime;
    owner->OnTakeDamage(std::move(info));
}

void Combat::UpdateLogic() {
    Controller* owner = core ? core->controller.get() : nullptr;
    if (!owner) return;
    if (stunTimer > 0) {
        // A wall at the back stops the push, so the stun wears off sooner.
        const float rate = core->collisionSenses && core->collisionSenses->IsTouchWallBehind() ? 3.0f : 1.0f;
        // Against a wall a 0.6 s stun is over in 0.2 s.
        stunTimer -= time().delta * rate;
    }
    // Also covers a hit with no stun time, whose flag is cleared on the next update.
    if (stunTimer <= 0) owner->isStunning = false;
}

// ---- CharacterAnimator -------------------------------------------------------------------

void CharacterAnimator::describe(eng::Fields& f) {
    f("defaultWeapon", defaultWeapon);
    f("controller", controller);
}

// The animator is fetched first because ResetCharacter() rebinds it. The default weapon is created
// just when none is held, so initializing again does not add a second. If its template fails to
// load, currentWeapon stays empty and SendDamage() does nothing.
void CharacterAnimator::Initialize(Controller& owner) {
    animator = object().get<eng::Animator>();
    controller = &owner;
    ResetCharacter();
    currentIndexMoveSet = 1;
    if (!currentWeapon && !defaultWeapon.path.empty()) {
        eng::LoadErrors errors;
        if (eng::SceneObject* w =
                eng::Loader::instantiate(world(), defaultWeapon.path, "{}", &object(), errors))
            currentWeapon = w->get<Weapon>();
    }
}

// A call inside the combo window continues the chain, one while idle starts it at Slash1, and one
// during a strike outside the window is ignored.
void CharacterAnimator::HandleCombo() {
    if (!animator) return;
    if (animator->getBool("CandoCombo")) {
        // Cycles 1, 2, 3 and back to 1.
        currentIndexMoveSet = currentIndexMoveSet % 3 + 1;
        PlayAnimation("Slash" + std::to_string(currentIndexMoveSet), kTransition, kAttackLayer, true);
        // Closes the window so that one opening yields one slash.
        SetBool("CandoCombo", false);
    } else if (!animator->getBool("IsInteracting")) {
        currentIndexMoveSet = 1;
        PlayAnimation("Slash1", kTransition, kAttackLayer, true);
    }
}

void CharacterAnimator::PlayAnimation(std::string_view stateName, float normalisedTransition, int layer,
                                      bool interacting) {
    if (!animator) return;
    animator->crossFade(stateName, normalisedTransition, layer);
    animator->setBool("IsInteracting", interacting);
}

void CharacterAnimator::SetFloat(std::string_view name, float v) {
    if (animator) animator->setFloat(name, v);
}

void CharacterAnimator::SetBool(std::string_view name, bool v) {
    if (animator) animator->setBool(name, v);
}

void CharacterAnimator::PauseAnimator() {
    if (animator) animator->speed = 0;
}

void CharacterAnimator::ResumeAnimator() {
    if (animator) animator->speed = 1;
}

// Reverses both DeactiveCharacter() and PauseAnimator(), then rebinds the animator.
void CharacterAnimator::ResetCharacter() {
    object().setActive(true);
    if (animator) {
        animator->speed = 1;
        animator->rebind();
    }
}

void CharacterAnimator::DeactiveCharacter() {
    object().setActive(false);
}

// Gathers the wielder's data at the moment of the strike, so a change to the stats or the facing
// during the swing still counts. Without a movement part the facing is taken as 1.
void CharacterAnimator::SendDamage() {
    if (!currentWeapon || !controller) return;
    WeaponUser user;
    user.object = &controller->object();
    user.damage = controller->stats.damage;
    user.facing =
        controller->core && controller->core->movement ? controller->core->movement->facingDirection : 1;
    user.id = controller->ID;
    currentWeapon->TriggerSkill(user);
}

// False tells the caller that the event name is not one handled here.
bool CharacterAnimator::onAnimationEvent(std::string_view name, const eng::AnimationEventArg&) {
    if (name == "SendDamage")
        SendDamage();
    else if (name == "ActiveCombo")
        ActiveCombo();
    else if (name == "DeactiveCombo")
        DeactiveCombo();
    else
        return false;
    return true;
}

}  // namespace Drevak
