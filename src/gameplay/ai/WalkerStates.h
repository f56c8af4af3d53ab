#pragma once
#include "gameplay/ai/AICharacter.h"

namespace Drevak {

/// Walks back and forth, turning at ledges and walls, until the hero is noticed.
class PatrolState final : public State {
public:
    eng::Ref<State> chaseState;

    void describe(eng::Fields& f) override;
    void EnterState(AICharacter& ai) override;
    void UpdateState() override;
    void UpdatePhysics() override;
};

/// Runs at the hero at twice the walking speed, waiting at ledges and walls.
class ChaseState final : public State {
public:
    eng::Ref<State> patrolState, attackState;

    void describe(eng::Fields& f) override;
    void UpdateState() override;
    void UpdatePhysics() override;
};

/// Stands and strikes: the first blow 0.3 s after entering, then one every 1 / attackSpeed.
class AttackState final : public State {
public:
    eng::Ref<State> chaseState;
    float attackTimer = 0;  ///< seconds to the next blow

    static constexpr float kFirstBlow = 0.3f;

    void describe(eng::Fields& f) override;
    void EnterState(AICharacter& ai) override;
    void UpdateState() override;
    void UpdatePhysics() override {}
};

}  // namespace Drevak

/// Turns the enemy to look at the hero every physics step; never leaves.
class LookAtState final : public Drevak::State {
public:
    void UpdateState() override {}
    void UpdatePhysics() override;
};
