#pragma once
#include "gameplay/ai/AICharacter.h"

namespace Drevak {

/// The boar's charge: 0.2 s of wind-up, 0.8 s straight ahead at 8 units/s hitting the hero
/// at most once, then 1 s of cooldown. Timed in physics steps.
class PigletAttackState final : public State {
public:
    bool isPerfomingAction = false;
    bool damageTrigger = false;  ///< this slide has hit
    float slideTime = 1;         ///< seconds left of the slide
    float slideDelay = 0;        ///< seconds of cooldown left
    eng::Ref<State> chaseState;

    static constexpr float kSlideLength = 1;
    static constexpr float kWindUpEnd = 0.8f;  ///< slideTime at which the charge starts
    static constexpr float kSlideSpeed = 8;    ///< units per second
    static constexpr float kHitReach = 1;      ///< units from the hero
    static constexpr float kCooldown = 1;

    void describe(eng::Fields& f) override;
    void EnterState(AICharacter& ai) override;
    void UpdateState() override;
    void UpdatePhysics() override;
    void ExitState() override;
    void ResetLife() override;

private:
    void slideStep(AICharacter& ai);
};

}  // namespace Drevak
