#pragma once
#include "engine/animation/Animator.h"
#include "gameplay/ai/AICharacter.h"

/// Stands and shoots at the hero: the first shot on the first frame the hero is noticed,
/// then one every `attackSpeed` seconds; the countdown halts while the hero is away. The
/// arrow leaves at the shot clip's event. Never leaves.
class ShootArrowState final : public Drevak::State {
public:
    eng::Ref<eng::Animator> animator;
    float shootTime = 0;  ///< seconds to the next shot

    void describe(eng::Fields& f) override;
    void UpdateState() override;
    void UpdatePhysics() override {}
    void ResetLife() override { shootTime = 0; }
};
