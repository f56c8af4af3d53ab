#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "engine/animation/Animatable.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "gameplay/flow/LevelTypes.h"
#include "gameplay/player/DamageTypes.h"
#include "gameplay/player/Weapon.h"

namespace Drevak {

class Core;
class CharacterAnimator;

/// A character built from parts (a Core with its movement, senses and combat, and a
/// CharacterAnimator on the model). The base of the caged ally.
class Controller : public eng::Component {
public:
    /// Which ally: its weapon makes it leave a boss fight below 2/3 (0), below 1/3 (1) or at
    /// 0 (2) of the boss's health. The cage sets it from its key colour.
    int ID = 0;
    TypeKey typeKey = TypeKey::NONE;  ///< not read
    eng::Ref<Core> core;
    eng::Ref<CharacterAnimator> character;
    CharacterStats stats{100, 10};
    bool isInteracting = false;
    bool isStunning = false;
    bool isInvincible = false;  ///< not read
    bool isDashing = false;
    bool isActive = false;
    int lifeCount = 0;

    void describe(eng::Fields& f) override;
    virtual void Active() = 0;
    virtual void OnTakeDamage(DamageInfo info);
    virtual void Die(bool deactiveCharacter);
    /// Animator and body stand still; nothing calls them, so level pauses leave the ally be.
    virtual void Pause();
    virtual void Resume();
    virtual void OnKillObject(int scoreReward) = 0;

    static constexpr float kKnockBackStun = 0.5f;  ///< seconds of stun from which a hit knocks back
};

/// A part of a Core.
class CoreComponent : public eng::Component {
public:
    eng::Ref<Core> core;
    virtual void Initialize(Core& c) { core = &c; }
};

/// The character's body: velocity setters that keep the other axis, and its facing.
class Movement final : public CoreComponent {
public:
    eng::Ref<eng::Rigidbody2D> rb;
    glm::vec2 currentVelecity{0};
    glm::vec2 workSpace{0};
    int facingDirection = 1;  ///< 1 right, -1 left

    void describe(eng::Fields& f) override;
    void Initialize(Core& c) override;
    void UpdateLogic();
    void SetVelocityX(float x);
    void SetVelocityY(float y);
    void SetVelocity(float x, float y);
    /// Both axes at once: a direction scaled by a speed.
    void SetVelocity(glm::vec2 direction, float speed) {
        SetVelocity(direction.x * speed, direction.y * speed);
    }
    void SetVelocityZero() { SetVelocity(0.0f, 0.0f); }
    void Flip() { facingDirection = -facingDirection; }
    void SetBodyType(eng::BodyType type);

private:
    void apply();
};

/// Rays against the ground layers from the controller's position.
class CollisionSenses final : public CoreComponent {
public:
    float footOffset = 0.2f;
    float groundRayDistance = 0.2f;
    eng::LayerMask groundLayer;
    glm::vec2 groundAheadRayOffset{0.6f, 0.2f};
    glm::vec2 wallRayOffset{0.3f, 0.8f};

    static constexpr float kProbeLength = 1;  ///< units: the ground-ahead and wall rays

    void describe(eng::Fields& f) override;
    bool IsOnGround() const;
    bool GroundAhead() const;
    bool IsTouchWall() const;
    bool IsTouchWallBehind() const;

private:
    bool ray(glm::vec2 offset, glm::vec2 dir, float length) const;
    int facing() const;
};

/// Takes hits: a push, a stun and the controller's reaction. It lowers no health.
class Combat final : public CoreComponent, public IDamage {
public:
    float stunTimer = 0;  ///< seconds

    void describe(eng::Fields& f) override;
    void Initialize(Core& c) override;
    void TakeDamage(DamageInfo info) override;
    void UpdateLogic();
};

/// The hub of the parts.
class Core final : public eng::Component {
public:
    eng::Ref<Controller> controller;
    eng::Ref<Movement> movement;
    eng::Ref<CollisionSenses> collisionSenses;
    eng::Ref<Combat> combat;
    bool pause = false;

    void describe(eng::Fields& f) override;
    void Initialize(Controller& owner);
    void Active();
    void Pause();
    void Resume();
};

/// The model: its animator, the weapon it strikes with, and the receiver of its clips'
/// events (strikes and combo windows).
class CharacterAnimator final : public eng::Component, public eng::AnimationEventReceiver {
public:
    eng::Ref<eng::Animator> animator;
    eng::Asset<Weapon> defaultWeapon;
    eng::Ref<Weapon> currentWeapon;
    eng::Ref<Controller> controller;
    int currentIndexMoveSet = 1;  ///< 1 to 3: which "Slash" plays

    static constexpr int kAttackLayer = 1;
    static constexpr float kTransition = 0.1f;

    void describe(eng::Fields& f) override;
    void Initialize(Controller& owner);
    void HandleCombo();
    void PlayAnimation(std::string_view stateName, float normalisedTransition, int layer, bool interacting);
    void SetFloat(std::string_view name, float v);
    void SetBool(std::string_view name, bool v);
    void PauseAnimator();
    void ResumeAnimator();
    void ResetCharacter();
    void DeactiveCharacter();
    void SendDamage();
    void ActiveCombo() { SetBool("CandoCombo", true); }
    void DeactiveCombo() { SetBool("CandoCombo", false); }
    bool onAnimationEvent(std::string_view name, const eng::AnimationEventArg& arg) override;
};

}  // namespace Drevak
