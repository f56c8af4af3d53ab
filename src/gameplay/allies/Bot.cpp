/*
 * Runs the helper bot through four cooperating components. BotHelp drives the rest: onStart()
 * hands itself to them, and onFrame() copies the animator's flags into its own fields, counts the
 * stun down, then updates movement and combat. A strike played through Bot::PlayAnimation() raises
 * "IsInteracting", while clip events open and close "CandoCombo"; both come back to the combat
 * code through those copied fields. BotMovement::PhysicsStep() runs on the physics step and
 * settles ground contact, platform riding and velocity.
 */
#include "gameplay/allies/Bot.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Layers.h"
#include "gameplay/allies/AlliesLinks.h"
#include "gameplay/flow/Constant.h"
#include "gameplay/player/AttackSight.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/PlayerLinks.h"

namespace Drevak {
namespace {
constexpr float kBoxAngle = 1;           ///< degrees: the boxes are tilted a hair, as designed
constexpr float kOnGroundRise = 0.001f;  ///< units per second: faster upwards is airborne

bool paused() {
    return PlayerLinks::state() == GS_PAUSEGAME;
}
}  // namespace

// ---- Bot ---------------------------------------------------------------------------------

void Bot::describe(eng::Fields& f) {
    f("bot", bot);
}

// The animator and skeleton are not among the described fields, so they are fetched from the bot's
// own object here. Until this has run, PlayAnimation() does nothing.
void Bot::Initialize(BotHelp& owner) {
    bot = &owner;
    skeletonKorvel = object().get<eng::Skeleton>();
    animator = object().get<eng::Animator>();
    if (animator) animator->speed = 1;
}

// BotHelp::onFrame() reads "IsInteracting" back on its next run. While it is true, the combat code
// opens no new attack and accepts just a combo follow-up.
void Bot::PlayAnimation(std::string_view stateName, int layer, bool isInteracting) {
    if (!animator) return;
    animator->crossFade(stateName, kTransition, layer);
    animator->setBool("IsInteracting", isInteracting);
}

// Undoes a pause or a hidden look before rebinding the animator; the opening clip follows after a
// short delay.
void Bot::ResetScript() {
    if (animator) animator->speed = 1;
    object().setActive(true);
    if (skeletonKorvel) skeletonKorvel->setBonesToSetupPose();
    if (animator) animator->rebind();
    invoke("FirstAnim", kFirstAnimDelay, [this] { PlayAnimation("FirstAnim", kActionLayer, true); });
}

// Returns true for the names it knows, including the two that have no effect here, and false for
// others.
bool Bot::onAnimationEvent(std::string_view name, const eng::AnimationEventArg&) {
    if (name == "ActiveCombo" || name == "DeactiveCombo") {
        if (animator) animator->setBool("CandoCombo", name == "ActiveCombo");
    } else if (name == "ActionRun") {
        PlayerLinks::sound("effRun");
    } else if (name != "SendDamage" && name != "TriggerSkill") {
        return false;
    }
    // The bot's strikes deal nothing: SendDamage and TriggerSkill are empty.
    return true;
}

// ---- BotMovement -------------------------------------------------------------------------

void BotMovement::describe(eng::Fields& f) {
    f("botHelp", botHelp);
    f("rigidBody", rigidBody);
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
    f("detectSize", detectSize);
    f("offSetsize", offSetsize);
}

// A body already set through the fields is kept; the lookup on the object is just the fallback.
void BotMovement::Initialize(BotHelp& owner) {
    botHelp = &owner;
    direction = 1;
    if (!rigidBody) rigidBody = object().get<eng::Rigidbody2D>();
    moveAmount = 0;
    jumpCount = 0;
}

void BotMovement::UpdateScript() {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (physics && botHelp) {
        // The result of this box query goes to the debug log and nowhere else.
        if (eng::Collider2D* seen = physics->overlapBox(glm::vec2(object().position()), glm::vec2(detectSize),
                                                        kBoxAngle, botHelp->targetLayer))
            eng::log::debug("aaaaaaa{}", seen->object().name());
    }
    moveAmount = 0;
    Bot* look = botHelp ? botHelp->bot.get() : nullptr;
    if (!look || !look->animator) return;
    const float vy = rigidBody ? rigidBody->velocity().y : 0;
    look->animator->setFloat("MoveAmount", 0);
    look->animator->setFloat("VelocityY", vy);
    // Right after a knock upwards the ground rays can still reach the floor. The speed test makes
    // the animator show the bot as airborne then: at vy = 5 the flag is false even if isOnGround
    // is true.
    look->animator->setBool("IsOnGround", isOnGround && vy <= kOnGroundRise);
}

void BotMovement::PhysicsStep() {
    // The probe length is set to 0.2 on each step, whatever the field held before.
    groundRayDistance = 0.2f;
    isOnGround = false;
    // Detaching first means a bot that has left a platform is no longer carried. If it still
    // stands on one, the code below attaches it again in the same step.
    if (object().parent()) object().setParent(nullptr, true);
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (physics) {
        glm::vec2 pos(object().position());
        // Two rays, one on either side of the centre, keep the bot grounded when just one foot is
        // over an edge.
        auto a = physics->raycast(pos + glm::vec2(footOffset, 0), {0, -1}, groundRayDistance, groundLayer);
        auto b = physics->raycast(pos - glm::vec2(footOffset, 0), {0, -1}, groundRayDistance, groundLayer);
        if (a || b) {
            isOnGround = true;
            // Moving platforms carry it.
            const int platform = eng::Layers::index(Constant::layerPlatform);
            // When both feet are on platforms, the one under the right-hand ray (for a positive
            // footOffset) becomes the parent.
            if (a && a.collider->object().layer() == platform)
                object().setParent(&a.collider->object(), true);
            else if (b && b.collider->object().layer() == platform)
                object().setParent(&b.collider->object(), true);
        }
    }
    if (!rigidBody || !botHelp) return;
    glm::vec2 v = rigidBody->velocity();
    // It stands still; a knock-back plays out while the stun lasts.
    if (!(botHelp->isStunning && !botHelp->isDead)) v.x = 0;
    // Caps falling alone: with the limit at -10, a speed of -14 becomes -10, while upward speeds
    // pass unchanged.
    if (v.y < maxFallVelocity) v.y = maxFallVelocity;
    rigidBody->setVelocity(v);
}

void BotMovement::SetVelocity(float x, float y) {
    if (rigidBody) rigidBody->setVelocity({x, y});
}

void BotMovement::AddForce(glm::vec2 dir, float force) {
    if (rigidBody) rigidBody->addForce(dir * force);
}

// Stores the velocity for Resume() before zeroing it. Call it once per Resume(), because a second
// call would store the zero.
void BotMovement::Pause() {
    if (!rigidBody) return;
    currentVelocity = rigidBody->velocity();
    rigidBody->setBodyType(eng::BodyType::Kinematic);
    rigidBody->setVelocity({0, 0});
}

void BotMovement::Resume() {
    if (!rigidBody) return;
    rigidBody->setVelocity(currentVelocity);
    rigidBody->setBodyType(eng::BodyType::Dynamic);
    // Setting the velocity again after the switch to dynamic makes the stored value stand even if
    // the change of type alters it.
    rigidBody->setVelocity(currentVelocity);
}

// ---- BotCombatHandle ---------------------------------------------------------------------

void BotCombatHandle::describe(eng::Fields& f) {
    f("effTakeDamage", effTakeDamage);
    f("botHelp", botHelp);
    f("input", input);
    f("primaryWeapon", primaryWeapon);
    f("secondaryWeapon", secondaryWeapon);
    f("currentWeapon", currentWeapon);
    f("sword", sword);
    f("sizeDetect", sizeDetect);
    f("offset", offset);
}

void BotCombatHandle::Initialize(BotHelp& owner) {
    botHelp = &owner;
    currentIndexMoveSet = 0;
}

// Moves the attack box along with its size: half the width plus half a unit ahead, and half the
// height up. A size of 2 by 1 gives an offset of 1.5, 0.5.
void BotCombatHandle::SetDetectSize(float x, float y) {
    sizeDetect = {x, y, 0};
    offset = {x * 0.5f + 0.5f, y * 0.5f, offset.z};
}

// Strikes start here without a button press; the input can merely switch weapons once a target is
// in sight. Nothing is struck while the primary weapon is held.
void BotCombatHandle::UpdateScript() {
    if (!botHelp) return;
    steerAttackBox(botHelp->botMovement ? botHelp->botMovement->horizontal : 0, offset, _horizon,
                   _Currentoffset);
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics || holdsPrimary() || !currentWeapon) return;
    const eng::LayerMask ground = botHelp->botMovement ? botHelp->botMovement->groundLayer : eng::LayerMask{};
    if (!attackTargetInSight(*physics, object().position(), _Currentoffset, sizeDetect, _horizon,
                             botHelp->targetLayer, ground))
        return;  // nothing there, or behind a wall

    // Tested before isInteracting because the combo window opens during a strike, when that flag
    // is still true. The other way round, no follow-up would be played.
    if (botHelp->candoCombo) {
        HandleCombo();
        return;
    }
    if (botHelp->isInteracting) return;
    currentIndexMoveSet = 0;
    if (input && input->comboPressed) currentWeapon = primaryWeapon;
    // Assigned last, so the secondary weapon wins when both buttons are pressed.
    if (input && input->skillPressed) currentWeapon = secondaryWeapon;
    const Weapon* w = currentWeapon.get();
    // Checked again because the switch above may have picked an empty weapon slot.
    if (!w || w->moveSets.empty()) return;
    if (botHelp->bot) botHelp->bot->PlayAnimation(w->moveSets[0], Bot::kActionLayer, true);
    currentIndexMoveSet = 1;
}

// Plays the next move and advances the index. With three moves, index 1 plays a random later move
// and becomes 2, index 2 plays the third and wraps to 0, and index 0 then plays the first.
void BotCombatHandle::HandleCombo() {
    const Weapon* w = currentWeapon.get();
    if (!w || w->moveSets.empty()) return;
    const int moves = int(w->moveSets.size());
    int entry = currentIndexMoveSet == 1 ? world().random().range(1, 3) : currentIndexMoveSet;
    if (entry >= moves) entry = moves - 1;  // a weapon with fewer moves plays what it has
    if (botHelp->bot) botHelp->bot->PlayAnimation(w->moveSets[size_t(entry)], Bot::kActionLayer, true);
    if (!holdsPrimary()) currentWeapon = secondaryWeapon;
    ++currentIndexMoveSet;
    const Weapon* now = currentWeapon.get();
    // Compared with the weapon held now, which may have fewer moves than the one that just struck.
    if (!now || currentIndexMoveSet >= int(now->moveSets.size())) currentIndexMoveSet = 0;
    // Uses up the combo window; otherwise onFrame() would read the flag as still set and play
    // another move on the next frame.
    if (botHelp->bot && botHelp->bot->animator) botHelp->bot->animator->setBool("CandoCombo", false);
}

// Hits on a stunned or dead bot are dropped before the sound and the particles start.
void BotCombatHandle::TakeDamage(DamageInfo info) {
    if (!botHelp || botHelp->isStunning || botHelp->isDead) return;
    PlayerLinks::randSound(TYPE_RAND_FX::FX_TAKE_DAMAGE);
    if (effTakeDamage) effTakeDamage->play();
    botHelp->OnTakeDamage(std::move(info));
}

// ---- BotHelp -----------------------------------------------------------------------------

void BotHelp::describe(eng::Fields& f) {
    f("hasKey", hasKey);
    f("typeKey", typeKey);
    f("botMovement", botMovement);
    f("combatHandle", combatHandle);
    f("bot", bot);
    f("targetLayer", targetLayer);
    f("obstacleLayer", obstacleLayer);
}

void BotHelp::onStart() {
    coll = object().get<eng::Collider2D>();
    if (botMovement) botMovement->Initialize(*this);
    if (combatHandle) combatHandle->Initialize(*this);
    if (bot) bot->Initialize(*this);
    isDead = false;
    // Has to follow bot->Initialize(), which is what finds the animator.
    if (bot && bot->animator) bot->animator->rebind();
}

// The flags are copied first because the combat update decides by them. "IsStunning" is written
// before HandleStun(), so the animator sees the end of a stun one frame later.
void BotHelp::onFrame() {
    if (paused() || isDead) return;
    if (bot && bot->animator) {
        isInteracting = bot->animator->getBool("IsInteracting");
        candoCombo = bot->animator->getBool("CandoCombo");
        bot->animator->setBool("IsStunning", isStunning);
    }
    HandleStun();
    if (botMovement) botMovement->UpdateScript();
    if (combatHandle) combatHandle->UpdateScript();
}

// Death does not stop this, so a dead bot still falls and rides platforms.
void BotHelp::onPhysics() {
    if (paused()) return;
    if (botMovement) botMovement->PhysicsStep();
}

void BotHelp::HandleStun() {
    if (stunTime <= 0) return;
    stunTime -= time().delta;
    if (stunTime <= 0) {
        stunTime = 0;
        isStunning = false;
    }
}

// The time must be above zero, since HandleStun() clears isStunning when a positive timer runs
// out. PhysicsStep() would wipe the sideways speed without that flag. A dir of -1 gives a velocity
// of -5, 5.
void BotHelp::stun(float t, int dir, std::string_view pose) {
    if (bot) bot->PlayAnimation(pose, Bot::kActionLayer, true);
    if (botMovement) botMovement->SetVelocity(float(dir) * kKnockSpeed, kKnockSpeed);
    stunTime = t;
    isStunning = true;
}

void BotHelp::Knockback(float t, int dir) {
    stun(t, dir, "Hurt");
}

void BotHelp::FallDown(float t, int dir) {
    stun(t, dir, "Stun");
}

// There is no health count: a single accepted hit kills, whatever its damage. The amount goes to
// the HUD and the floating number alone.
void BotHelp::OnTakeDamage(DamageInfo info) {
    if (isStunning || isDead) return;
    if (auto& hud = AlliesLinks::get().hudTakeDamage) hud(float(info.damage));
    if (auto* numbers = world().findObjectOfType<eng::DamageNumbers>())
        numbers->spawn(object().position() + glm::vec3(0, kDamageNumberHeight, 0), info.damage, "default");
    if (bot) bot->PlayAnimation("Dead", Bot::kActionLayer, true);
    PlayerDie(false);
}

// The guard keeps the death sound from playing twice. With explode set, the bot's look is hidden
// at once.
void BotHelp::PlayerDie(bool explode) {
    if (isDead) return;
    PlayerLinks::sound("effDeath");
    isDead = true;
    if (explode && bot) bot->object().setActive(false);
}

// Leaves "IsInteracting" false, so the pose does not hold back a strike.
void BotHelp::AnimOnWin(std::string_view pose) {
    if (bot) bot->PlayAnimation(pose, Bot::kActionLayer, false);
}

void BotHelp::AnimRescue() {
    if (bot) bot->PlayAnimation("IsInteracting", Bot::kActionLayer, true);
}

void BotHelp::OnPause() {
    if (botMovement) botMovement->Pause();
    if (bot && bot->animator) bot->animator->speed = 0;
}

void BotHelp::OnResume() {
    if (botMovement) botMovement->Resume();
    if (bot && bot->animator) bot->animator->speed = 1;
}

}  // namespace Drevak
