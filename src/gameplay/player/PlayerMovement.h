#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace Drevak {

class PlayerManager;
class InputHandle;

/// Runs, jumps, falls and dashes the hero, probes the ground below and the boxes beside
/// it, and parents it to the moving platform it stands on. Speeds are units per second.
class PlayerMovement final : public eng::Component {
public:
    eng::Ref<PlayerManager> player;
    eng::Ref<eng::Rigidbody2D> rigidBody;
    eng::Ref<InputHandle> input;
    int direction = 1;  ///< 1 right, -1 left
    float speed = 8;
    float jumpForce = 10;       ///< vertical speed set by a jump
    float jumpDuration = 0.2f;  ///< seconds; stored at a jump, not read
    float maxFallVelocity = -10;
    int jumpCount = 0;  ///< not read
    float dashForce = 10;
    float dashTime = 0.2f;          ///< seconds
    double dashTimer = 0;           ///< game time at which the dash ends
    float dashRecoveryTime = 0.5f;  ///< seconds from one dash's start to the next
    double dashRecoveryTimer = 0;
    float footOffset = 0.2f;
    float groundRayDistance = 0.2f;
    eng::LayerMask groundLayer, boxLayer;
    bool isOnGround = false, isDashing = false, isWind = false, isPushObs = false;
    eng::Ref<eng::ParticleSystem> dashFx;
    float moveAmount = 0;
    double jumpTimer = 0;
    glm::vec2 currentVelocity{0};

    static constexpr float kWindRayDistance = 2.0f, kGroundRayDistance = 0.2f;
    static constexpr float kRestingSpeed = 0.001f;  ///< vertical speed below which grounded counts
    static constexpr float kDashFxTime = 0.3f;      ///< seconds the dash trail emits

    void describe(eng::Fields& f) override;
    void Initialize(PlayerManager& owner);
    /// The physics routine: probes, run, jump, fall, dash, in this order.
    void PhysicsStep();
    /// The frame part: the animator parameters.
    void UpdateScript();
    /// Parents the hero's transform (none: the scene root).
    void SetParentPlayer(eng::SceneObject* parent);
    void Pause();
    void Resume();
    void SetVelocity(glm::vec2 v);
    void AddForce(glm::vec2 dir, float force);

private:
    void PhysicCheck();
    void HandleMovement();
    void HandleJump();
    void HandleFalling();
    void HandleDash();
    void FlipCharacter(float h);
    eng::Routine stopDashFx();
};

}  // namespace Drevak
