#pragma once
#include <glm/glm.hpp>
#include <string_view>

#include "engine/animation/Animatable.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "gameplay/flow/LevelTypes.h"
#include "gameplay/player/DamageTypes.h"
#include "gameplay/player/Weapon.h"

namespace Drevak {

class BotHelp;
class InputHandle;

/// The helper bot's look: its animator and rig, and the receiver of its clips' events.
class Bot final : public eng::Component, public eng::AnimationEventReceiver {
public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Skeleton> skeletonKorvel;
    eng::Ref<BotHelp> bot;

    static constexpr float kTransition = 0.1f;
    static constexpr float kFirstAnimDelay = 0.2f;  ///< seconds after a reset
    static constexpr int kActionLayer = 1;

    void describe(eng::Fields& f) override;
    void Initialize(BotHelp& owner);
    /// Cross-fades the state on a layer, then sets "IsInteracting".
    void PlayAnimation(std::string_view stateName, int layer, bool isInteracting);
    void ResetScript();
    bool onAnimationEvent(std::string_view name, const eng::AnimationEventArg& arg) override;
};

/// The bot's body: it stands, falls and rides moving platforms, but never walks by itself.
class BotMovement final : public eng::Component {
public:
    eng::Ref<BotHelp> botHelp;
    eng::Ref<eng::Rigidbody2D> rigidBody;
    int direction = 1;
    // Tuning shared with the hero's body; only the fall cap and the ground probe are read.
    float speed = 8, jumpForce = 10, jumpDuration = 0.2f;
    float maxFallVelocity = -10;  ///< units per second
    int jumpCount = 0;
    float dashForce = 10, dashTime = 0.2f, dashTimer = 0, dashRecoveryTime = 0.5f, dashRecoveryTimer = 0;
    float footOffset = 0.2f;
    float groundRayDistance = 0.2f;
    eng::LayerMask groundLayer;
    bool isOnGround = false;
    float moveAmount = 0;
    float jumpTimer = 0;
    float horizontal = 0;  ///< steering; nothing sets it
    glm::vec2 currentVelocity{0};
    glm::vec3 detectSize{1, 1, 0}, offSetsize{0};  ///< the look-around box

    void describe(eng::Fields& f) override;
    void Initialize(BotHelp& owner);
    void UpdateScript();
    void PhysicsStep();
    void SetVelocity(float x, float y);
    void AddForce(glm::vec2 dir, float force);
    void Pause();
    void Resume();
    void HandleJump() {}
    void FlipCharacter() {}
};

/// The bot's fighting: it strikes with its weapon's moves whenever something of its target
/// layers stands in its attack box with a clear line of sight.
class BotCombatHandle final : public eng::Component, public IDamage {
public:
    eng::Ref<eng::ParticleSystem> effTakeDamage;
    eng::Ref<BotHelp> botHelp;
    eng::Ref<InputHandle> input;
    int currentIndexMoveSet = 0;
    eng::Asset<Weapon> primaryWeapon, secondaryWeapon;
    eng::Asset<Weapon> currentWeapon;
    eng::Ref<eng::SceneObject> sword;  ///< not read
    glm::vec3 sizeDetect{1, 1, 0};
    glm::vec3 offset{1, 0.5f, 0};
    int _horizon = 1;
    glm::vec3 _Currentoffset{0};

    void describe(eng::Fields& f) override;
    void Initialize(BotHelp& owner);
    void UpdateScript();
    void TakeDamage(DamageInfo info) override;
    void SetDetectSize(float x, float y);
    void EquipWeapon() {}
    void ResetScript() {}
    bool holdsPrimary() const { return currentWeapon.get() == primaryWeapon.get(); }

private:
    void HandleCombo();
};

/// The helper bot's driver: stun, death and pause of a trimmed counterpart of the hero. No
/// code places or calls it; an object carrying it runs by its own engine steps.
class BotHelp final : public eng::Component {
public:
    bool hasKey = false;              ///< not read
    TypeKey typeKey = TypeKey::NONE;  ///< not read
    eng::Ref<BotMovement> botMovement;
    eng::Ref<BotCombatHandle> combatHandle;
    eng::Ref<Bot> bot;
    eng::Ref<eng::Collider2D> coll;
    bool isInteracting = false;
    bool candoCombo = false;
    bool isStunning = false;
    float stunTime = 0;  ///< seconds left
    bool isDead = false;
    eng::LayerMask targetLayer;
    eng::LayerMask obstacleLayer;  ///< not read

    static constexpr float kKnockSpeed = 5;          ///< units per second on each axis
    static constexpr float kDamageNumberHeight = 2;  ///< units above the bot

    void describe(eng::Fields& f) override;
    void Knockback(float time, int dir);
    void FallDown(float time, int dir);
    void OnTakeDamage(DamageInfo info);
    void PlayerDie(bool explode);
    void AnimOnWin(std::string_view pose);
    void AnimRescue();
    void OnPause();
    void OnResume();
    void HandleStun();
    void OnHealing(float) {}
    void DropWeapon() {}
    void collectItemWeapon() {}
    void OnPickUpItem() {}

private:
    void onStart() override;
    void onFrame() override;
    void onPhysics() override;
    void stun(float time, int dir, std::string_view pose);
};

}  // namespace Drevak
