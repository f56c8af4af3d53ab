#pragma once
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/ai/AICharacter.h"
#include "gameplay/objects/LaserBeam.h"

/// The lantern's beam: a child of the lantern, active only while it burns. It charges for
/// 0.5 s, then burns for `activeTime`, turning slowly up from `angle`, and hurts what it
/// touches on every frame of contact. It does not look at the game state.
class LaserBeam final : public eng::Component {
public:
    eng::LayerMask damageLayer;  ///< the layers that stop the beam (the hero always does)
    eng::Ref<eng::LineRenderer> beam;
    eng::Ref<eng::ParticleSystem> beamStart, beamEnd;
    float activeTime = 1;  ///< seconds of burning
    float timer = 0;
    int state = 0;     ///< 0 off, 1 charging, 2 burning
    float angle = 90;  ///< degrees at the start: 0 straight up, 90 straight ahead
    float currentAngle = 0;
    int facingDirection = 1;
    Drevak::DamageInfo damageInfo;

    static constexpr float kChargeTime = 0.5f;
    static constexpr float kTurnSpeed = 5;  ///< degrees per second toward straight up
    static constexpr float kReach = 10;     ///< units
    static constexpr float kStartDepth = -0.5f;

    void describe(eng::Fields& f) override;
    void Active(int direction, Drevak::DamageInfo info);
    void Deactive();

private:
    void onFrame() override;
    Drevak::LaserBeam shared_;  ///< the beam every laser of the game draws and casts
};

namespace Drevak {

/// The lantern's attack: stands, raises its light, and burns the beam for a cycle; again
/// after a pause, until the hero is out of sight.
class EndermanLaser final : public State {
public:
    eng::Ref<State> chaseState;
    eng::Ref<::LaserBeam> laserBeam;
    bool isPerfomingAction = false;
    float attackTimer = 0;
    float delayAttack = 0;

    static constexpr float kFirstDelay = 0.5f, kNextDelay = 1.25f;  ///< seconds before a cycle
    static constexpr float kPoseToBeam = 0.3f;                      ///< seconds from the pose to the beam
    static constexpr float kBeamCycle = 1.5f;  ///< seconds from the beam to the end of the pose
    static constexpr int kDamage = 10;

    void describe(eng::Fields& f) override;
    void EnterState(AICharacter& ai) override;
    void UpdateState() override;
    void UpdatePhysics() override {}
    void ExitState() override;
    void ResetLife() override;

private:
    void laserStep(AICharacter& ai);
};

}  // namespace Drevak
