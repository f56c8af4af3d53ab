/*
 * Drives an enemy through its life. `Initialize` builds the health bar and enters the first state;
 * from then on `onFrame` feeds the animator and runs the state's frame rule, while `onPhysics`
 * limits the fall, handles the pause, refreshes the probes and runs the physics rule. Hits arrive
 * through `TakeDamage`, which at zero health leads to `Die`, `Fling` and the kill report. A dead
 * enemy then waits in `onPhysics` until it is out of view and is handed to GameplayCtrl.
 * `ResetStatEnemy` prepares the same object for its next life.
 */
#include "gameplay/ai/AICharacter.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/audio/SoundManager.h"
#include "foundation/save/DataManager.h"
#include "gameplay/ai/EnemyAnimationHandle.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/Weapon.h"
#include "ui/hud/PlayScreenCtl.h"

namespace Drevak {

// The update methods take no argument, so this reference is how a state reaches its enemy. An
// override that skips this base must set it itself.
void State::EnterState(AICharacter& ai) {
    aiCharacter = &ai;
}

void AICharacter::describe(eng::Fields& f) {
    f("effTakeDamage", effTakeDamage);
    f("renderChar", renderChar);
    f("character", character);
    f("baseStats", baseStats);
    f("groundLayer", groundLayer);
    f("offsetRightRay", offsetRightRay);
    f("offsetDownRay", offsetDownRay);
    f("movementSpeed", movementSpeed);
    f("maxFallSpeed", maxFallSpeed);
    f("offsetFOV", offsetFOV);
    f("xViewDistance", xViewDistance);
    f("yViewDistance", yViewDistance);
    f("offsetRange", offsetRange);
    f("targetLayer", targetLayer);
    f("attackSpeed", attackSpeed);
    f("attackRange", attackRange);
    f("angleDamageable", angleDamageable);
    f("healthBar", healthBar);
    f("offsetHealthBar", offsetHealthBar);
    f("firstState", firstState);
}

SpriteBar* AICharacter::HealthBar() const {
    return healthBarInstance_.get();
}

void AICharacter::Initialize() {
    // `onStart` calls this too, so an enemy initialised earlier by other code does not get a
    // second health bar.
    if (isInit) return;
    isInit = true;
    if (!healthBar.empty()) {
        eng::LoadErrors errors;
        eng::SceneObject* bar = eng::Loader::instantiate(world(), healthBar, "{}", &object(), errors);
        if (bar) {
            bar->setLocalPosition({offsetHealthBar.x, offsetHealthBar.y, 0});
            healthBarInstance_ = bar->get<SpriteBar>();
        } else {
            eng::log::error("{}: health bar: {}", object().path(), errors.joined());
        }
    }
    HideHealthBar();
    // The first state is entered before the body and collider are looked up below, so its
    // `EnterState` can still find them empty here.
    SwitchState(firstState.get());
    rigidBody2D = object().get<eng::Rigidbody2D>();
    collider_ = object().get<eng::Collider2D>();
    if (character) character->Initialize(*this);
}

void AICharacter::ResetStatEnemy(const CharacterStats* overrideStats) {
    isDead = false;
    myStats = overrideStats ? CharacterStats(overrideStats->health, overrideStats->damage) : baseStats;
    myStats.ResetStats();
    // Beyond the last authored level every enemy is rolled from the hero's own stats.
    GameManager* hub = GameManager::Instance();
    // The roll replaces the override's stats as well. With the fallback values 10 and 100, health
    // comes out between 30 and 70 and damage between 11 (100 / 9, rounded down) and 20 (100 / 5).
    if (hub && hub->CurrLevel > hub->maxLevel) {
        auto* data = world().findObjectOfType<DataManager>();
        int damage = data ? data->playerDamage() : 10;
        int hp = data ? data->playerMaxHp() : 100;
        eng::Random& rnd = world().random();
        int healthRoll = rnd.range(3, 8);
        int damageRoll = rnd.range(5, 10);
        myStats = CharacterStats(damage * healthRoll, hp / damageRoll);
        myStats.ResetStats();
    }
    // Every state is cleaned before the first one is entered, so `EnterState` meets no old timers.
    // `SwitchState` still calls `ExitState` on the last life's state after this cleaning.
    std::vector<State*> states;
    object().getAllInChildren(states, true);
    for (State* s : states)
        s->ResetLife();
    SwitchState(firstState.get());
    // Undoes what a death or a pause left behind: the collider switched off and the animator's
    // speed at 0.
    if (collider_) collider_->setEnabled(true);
    if (character && character->animator()) character->animator()->speed = 1;
    // The last life's death fling is not carried into the next one.
    if (rigidBody2D) rigidBody2D->setVelocity({0, 0});
    currentVelocity = {0, 0};
    frozen_ = selfFrozen_ = false;
    delayTimePlaySoundFx = 0;
}

// The old state exits while `currentState` still points to it, and the new one enters once it is
// already current. Passing the running state exits and enters it again; passing null leaves the
// enemy without behaviour until the next switch.
void AICharacter::SwitchState(State* newState) {
    if (currentState) currentState->ExitState();
    currentState = newState;
    if (newState) newState->EnterState(*this);
}

// With a maximum of 10, a hit of 4 leaves 6, sets the bar to 0.6 and plays "Stun"; a further hit
// of 6 reaches 0 and plays "Dead". Hits on a dead enemy are dropped before any effect or callback.
void AICharacter::TakeDamage(DamageInfo info) {
    if (isDead) return;
    myStats.currHealth -= float(info.damage);
    if (auto* numbers = world().findObjectOfType<eng::DamageNumbers>())
        numbers->spawn(object().position() + glm::vec3(0, kDamageNumberHeight, 0), info.damage, "default");
    if (effTakeDamage) effTakeDamage->play();
    if (SpriteBar* bar = HealthBar())
        bar->UpdateBar(myStats.maxHealth() > 0 ? myStats.currHealth / myStats.maxHealth() : 0);
    // Runs before the death check, so the callback also comes for the hit that kills.
    if (info.onHitComplete) info.onHitComplete();
    if (myStats.currHealth <= 0) {
        PlayAnimation("Dead", 1, false);
        // `isDead` must still be false here: `Die` returns at once when it is set, and neither the
        // fling nor the kill report would follow.
        Die(info.hitDirection);
    } else {
        if (auto* sound = SoundManager::Instance()) sound->playRandFx(TYPE_RAND_FX::FX_TAKE_DAMAGE);
        PlayAnimation("Stun", 1, true);
    }
}

void AICharacter::HideHealthBar() {
    if (SpriteBar* bar = HealthBar()) bar->Deactive();
}

// Has no check of `isDead`, so a caller must make sure it runs once per life; a second call would
// report the kill again.
void AICharacter::DieQuietly(bool hasCoin) {
    isDead = true;
    HideHealthBar();
    if (collider_) collider_->setEnabled(false);
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->enemyBeKill(object(), hasCoin);
}

// A direction of -1 gives an impulse of (-10, 20), and 0 sends the body straight up.
void AICharacter::Fling(int direction) {
    isDead = true;
    HideHealthBar();
    if (rigidBody2D)
        rigidBody2D->addForce({float(direction) * kDeathFling, kDeathLift}, eng::ForceMode::Impulse);
    // Without its collider it flies up and falls through the ground.
    if (collider_) collider_->setEnabled(false);
}

// The guard keeps the kill from being reported twice. `Fling` sets `isDead`, so the check has to
// come before it.
void AICharacter::Die(int direction) {
    if (isDead) return;
    Fling(direction);
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->enemyBeKill(object(), true);
}

void AICharacter::CheckOutView() {
    // Without `renderChar` nothing counts as visible, so a dead enemy is given up at its first
    // physics step.
    if (!isDead || (renderChar && renderChar->isVisible())) return;
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->freeEnemyBeKill(object());
}

// Only starts the animation; the damage itself is dealt by `SendDamage`.
void AICharacter::Attack() {
    // A dead enemy starts no blow.
    if (isDead) return;
    PlayAnimation("Attack", 1, true);
}

void AICharacter::SendDamage() {
    // Nor does the clip of a falling enemy strike.
    if (isDead) return;
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return;
    glm::vec2 self(object().position());
    glm::vec2 facing(float(facing_), 0);
    for (eng::Collider2D* c : physics->overlapCircleAll(self, attackRange, targetLayer)) {
        glm::vec2 to = glm::vec2(c->object().position()) - self;
        float angle = 0;
        // Facing right, a collider at offset (1, 1) is at 45 degrees and one straight behind at
        // 180. With no facing or no distance the angle stays 0 and counts as in front. The clamp
        // is needed because rounding can push the dot product just past 1, where acos gives NaN
        // and the comparison below would fail.
        if (glm::length(to) > 0 && glm::length(facing) > 0)
            angle = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(to), facing), -1.0f, 1.0f)));
        eng::log::debug("{}: blow at {} degrees", object().name(), angle);
        PlayerManager* hero = c->object().getInParent<PlayerManager>();
        if (!hero) continue;
        DamageInfo info;
        info.damage = myStats.damage;
        // Armed, the hero is knocked up at any angle; bare, only a blow in front lands.
        bool armed = hero->combatHandle && !hero->combatHandle->holdsPrimary();
        if (armed || angle <= angleDamageable) applyWeaponShield(*hero, ShieldAttacker::EnemyMelee, info);
    }
}

// The offset is mirrored with the facing: at the origin, facing left, an `offsetFOV` of (2, 0) and
// a width of 5 give a box from x = -4.5 to 0.5. With facing 0 the box is centred on the enemy
// horizontally.
eng::Bounds2D AICharacter::GetViewBound() const {
    glm::vec2 centre = glm::vec2(object().position()) + glm::vec2(offsetFOV.x * float(facing_), offsetFOV.y);
    glm::vec2 half(xViewDistance * 0.5f, yViewDistance * 0.5f);
    return {centre - half, centre + half};
}

bool AICharacter::SeesPlayer() const {
    PlayerManager* hero = PlayerManager::Instance();
    return hero && GetViewBound().intersects(hero->GetBoundPlayer());
}

// When it returns false, `out` is left untouched.
bool AICharacter::PlayerPosition(glm::vec3& out) const {
    PlayerManager* hero = PlayerManager::Instance();
    if (!hero) return false;
    out = hero->object().position();
    return true;
}

float AICharacter::DistanceToPlayer(bool fromRangePoint) const {
    glm::vec3 p;
    // Infinity makes a test such as "distance below range" fail without a hero, so callers need no
    // separate check.
    if (!PlayerPosition(p)) return INFINITY;
    glm::vec2 from(object().position());
    // Unlike the view offset, `offsetRange` is not mirrored with the facing.
    if (fromRangePoint) from += offsetRange;
    return glm::distance(from, glm::vec2(p));
}

bool AICharacter::RayCast(glm::vec2 offset, glm::vec2 direction, float distance, eng::LayerMask mask) {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return false;
    return bool(physics->raycast(glm::vec2(object().position()) + offset, direction, distance, mask));
}

void AICharacter::PhysicCheck() {
    const float f = float(facing_);
    // The sideways offsets are multiplied by the facing, so both probes move to the other side
    // when the enemy turns.
    hasGroundAhead = RayCast({offsetDownRay.x * f, offsetDownRay.y}, {0, -1}, 1, groundLayer);
    isTouchingWall = RayCast({offsetRightRay.x * f, offsetRightRay.y}, {f, 0}, 1, groundLayer);
    // Starts 1 above the object's position and is 1.5 long, so ground counts down to 0.5 below
    // that position.
    isOnGround = RayCast({0, 1}, {0, -1}, 1.5f, groundLayer);
}

void AICharacter::PlayAnimation(std::string_view stateName, int layer, bool interacting) {
    if (character) character->PlayAnimation(stateName, layer, interacting);
}

bool AICharacter::LevelHalted() const {
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    // A scene without GameplayCtrl counts as playing, so its enemies still run.
    GAME_STATE s = ctrl ? ctrl->getStateGame() : GS_PLAYING;
    return s == GS_PAUSEGAME || s == GS_WAIT_REVIVE || s == GS_GAMEOVER;
}

bool AICharacter::TakeSpottedTurn() {
    // `onFrame` counts this timer down, and not while the level is halted or the hero is dead, so
    // the pause between sounds is measured in play time.
    if (delayTimePlaySoundFx > 0) return false;
    delayTimePlaySoundFx = kSpottedSoundPause;
    return true;
}

void AICharacter::onFrame() {
    if (LevelHalted()) return;
    if (PlayerManager* hero = PlayerManager::Instance(); hero && hero->isDead) return;
    eng::Animator* anim = character ? character->animator() : nullptr;
    if (anim) {
        // Read before the state runs, so `UpdateState` sees this frame's value.
        isInteracting = anim->getBool("IsInteracting");
        // The walk cycle follows the body, so that nothing slides without walking.
        float speed =
            rigidBody2D && movementSpeed > 0 ? std::abs(rigidBody2D->velocity().x) / movementSpeed : 0;
        // A body moving at -1.5 with a `movementSpeed` of 3 gives 0.5.
        anim->setFloat("MoveAmount", isDead ? 0 : speed);
    }
    if (!currentState) return;
    // A dead enemy still gets this call, while `onPhysics` returns before `UpdatePhysics`. A state
    // whose frame rule must stop at death has to check `isDead` itself.
    currentState->UpdateState();
    if (delayTimePlaySoundFx > 0) delayTimePlaySoundFx -= time().delta;
}

void AICharacter::onPhysics() {
    if (rigidBody2D) {
        glm::vec2 v = rigidBody2D->velocity();
        // Falling is negative, so -25 becomes -20 with the default limit. This comes before the
        // check for death and therefore holds for a flung body too.
        if (v.y <= maxFallSpeed) rigidBody2D->setVelocity({v.x, maxFallSpeed});
    }
    if (isDead) {
        CheckOutView();
        return;
    }
    // Enemies outside the level's list (the little burrs) are not reached by its pause:
    // they freeze and thaw by themselves, or they would slide on while it lasts.
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    // Handled before the `LevelHalted` return below, which the paused state would also trigger. An
    // enemy already frozen from outside does not get `selfFrozen_`, so its resume is left to
    // whoever paused it.
    const bool paused = ctrl && ctrl->getStateGame() == GS_PAUSEGAME;
    if (paused && !frozen_) {
        OnPauseGame();
        selfFrozen_ = true;
    } else if (!paused && selfFrozen_) {
        OnResumeGame();
    }
    if (LevelHalted()) return;
    PhysicCheck();
    if (currentState) currentState->UpdatePhysics();
}

// Must not run twice in one pause: the second call would store the zero velocity, and the enemy
// would resume standing still. `onPhysics` checks `frozen_` for this reason.
void AICharacter::OnPauseGame() {
    frozen_ = true;
    if (rigidBody2D) {
        currentVelocity = rigidBody2D->velocity();
        rigidBody2D->setVelocity({0, 0});
    }
    if (character && character->animator()) character->animator()->speed = 0;
    if (currentState) currentState->PauseState(true);
}

// Puts back the velocity that `OnPauseGame` stored, so it belongs after a pause; called alone it
// would overwrite the body's motion with an old value. The animator returns to speed 1, whatever
// it had before.
void AICharacter::OnResumeGame() {
    frozen_ = selfFrozen_ = false;
    if (rigidBody2D) rigidBody2D->setVelocity(currentVelocity);
    if (character && character->animator()) character->animator()->speed = 1;
    if (currentState) currentState->PauseState(false);
}

}  // namespace Drevak
