#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "gameplay/flow/LevelTypes.h"
#include "gameplay/player/DamageTypes.h"

namespace Drevak {

class AICharacter;
class EnemyAnimationHandle;
class SpriteBar;

/// One behaviour of an enemy (patrol, chase, attack, fly...). The enemy runs one state at
/// a time: its frame rule every frame step, its physics rule every physics step, both only
/// while the level is playing.
class State : public eng::Component {
public:
    eng::Ref<AICharacter> aiCharacter;

    virtual void EnterState(AICharacter& ai);
    virtual void UpdateState() = 0;
    virtual void UpdatePhysics() = 0;
    virtual void ExitState() {}
    /// Forgets what the last life left behind (timers, flags, tweens): a pooled enemy
    /// starts each life clean. Called on every state of the enemy at its reset.
    virtual void ResetLife() {}
    /// The level's pause reaches a state that moves the enemy by other means than its body.
    virtual void PauseState(bool /*paused*/) {}
};

/// The heart of every ordinary enemy: moves its body, probes the ground ahead, sees the
/// hero through a box in front of it, runs its states, takes hits, dies with a fling,
/// reports the kill and goes back to the pool once it has fallen out of sight. The kinds
/// are thin subclasses that set their kind, add sounds and override a few operations.
class AICharacter : public eng::Component, public IDamage {
public:
    eng::Ref<eng::ParticleSystem> effTakeDamage;
    eng::Ref<eng::Drawable> renderChar;
    eng::Ref<eng::Rigidbody2D> rigidBody2D;
    eng::Ref<EnemyAnimationHandle> character;
    CharacterStats baseStats{10, 10};
    CharacterStats myStats;
    eng::LayerMask groundLayer;
    glm::vec2 offsetRightRay{0, 0};
    glm::vec2 offsetDownRay{0.5f, 0};
    float movementSpeed = 3;   ///< units per second
    float maxFallSpeed = -20;  ///< units per second; faster falls are clamped to it
    glm::vec2 offsetFOV{0, 0};
    float xViewDistance = 5;
    float yViewDistance = 5;
    glm::vec2 offsetRange{0, 0};
    eng::LayerMask targetLayer;
    float attackSpeed = 1;  ///< melee: blows per second; shooters: seconds between shots
    float attackRange = 3;
    float angleDamageable = 90;  ///< degrees
    std::string healthBar;       ///< template of the health bar; the instance is a child
    glm::vec2 offsetHealthBar{0, 2.5f};
    bool isOnGround = false;
    bool isTouchingWall = false;
    bool hasGroundAhead = false;
    bool isInteracting = false;
    bool isDead = false;
    eng::Ref<State> firstState;
    eng::Ref<State> currentState;
    glm::vec2 currentVelocity{0};
    bool isInit = false;
    float delayTimePlaySoundFx = 0;  ///< seconds until the spotted sound may play again

    static constexpr float kSpottedSoundPause = 5;  ///< seconds between two spotted sounds
    static constexpr float kDeathFling = 10;        ///< sideways impulse of a death, per unit of direction
    static constexpr float kDeathLift = 20;         ///< upward impulse of a death
    static constexpr float kDamageNumberHeight = 2;

    TYPE_ENEMY TypeEnemy() const { return typeEnemy_; }
    int facingDirection() const { return facing_; }
    void SetFacingDirection(int dir) { facing_ = dir; }

    void describe(eng::Fields& f) override;

    void TakeDamage(DamageInfo info) override;
    virtual void Initialize();
    virtual void Attack();
    /// Revives and re-arms the enemy: its stats (the override's when given), its first
    /// state, its collider and animator.
    virtual void ResetStatEnemy(const CharacterStats* overrideStats);
    virtual void Die(int direction);
    virtual void CheckOutView();
    /// The melee blow: the circle of `attackRange` around the enemy, the hero only.
    virtual void SendDamage();
    /// The hero is noticed: the kinds play their spotted sound.
    virtual void DetectMainPlayer() {}

    void SwitchState(State* newState);
    /// The view box: in front of the enemy by `offsetFOV`, `xViewDistance` by `yViewDistance`.
    eng::Bounds2D GetViewBound() const;
    /// Whether the view box meets the hero's collider.
    bool SeesPlayer() const;
    /// The hero's position, or nothing when there is no hero.
    bool PlayerPosition(glm::vec3& out) const;
    /// Distance in the plane from the enemy (plus `offsetRange` when asked) to the hero;
    /// infinite without a hero.
    float DistanceToPlayer(bool fromRangePoint) const;
    bool RayCast(glm::vec2 offset, glm::vec2 direction, float distance, eng::LayerMask mask);
    void PlayAnimation(std::string_view stateName, int layer, bool interacting);
    void OnPauseGame();
    void OnResumeGame();
    /// The spotted sound's throttle: true at most once every few seconds.
    bool TakeSpottedTurn();
    SpriteBar* HealthBar() const;
    /// Dying without the fling: flags, bar, collider, the kill. Shared by the kinds' own deaths.
    void DieQuietly(bool hasCoin);
    /// The fling of a death, without the kill: flags, bar, an impulse up and to the side,
    /// the collider off so that it falls through the ground.
    void Fling(int direction);

protected:
    void onStart() override { Initialize(); }
    void onFrame() override;
    void onPhysics() override;
    void PhysicCheck();
    bool LevelHalted() const;
    void setTypeEnemy(TYPE_ENEMY t) { typeEnemy_ = t; }
    void HideHealthBar();

    TYPE_ENEMY typeEnemy_ = E_PIG;
    int facing_ = 0;
    eng::Ref<SpriteBar> healthBarInstance_;
    eng::Ref<eng::Collider2D> collider_;
    bool frozen_ = false;      ///< paused: its velocity is kept in `currentVelocity`
    bool selfFrozen_ = false;  ///< paused by itself, not by the level's list
};

}  // namespace Drevak
