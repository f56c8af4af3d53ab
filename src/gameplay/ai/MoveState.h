#pragma once
#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/render/LineRenderer.h"
#include "gameplay/ai/AICharacter.h"

/// The hanging spider on its thread: it drops `moveRange` (after `firstDelay` the first
/// time), climbs back, and drops again shooting straight down, for as long as it is active.
class MoveState final : public Drevak::State {
public:
    float moveTime = 1.5f;  ///< seconds of a drop; the climb takes a third of it
    eng::Ref<eng::LineRenderer> silk;
    glm::vec3 firstPos{0}, endPos{0};
    eng::Ref<eng::Animator> animator;

    static constexpr float kClimbWait = 0.5f;  ///< seconds at the bottom
    static constexpr float kDropWait = 1.5f;   ///< seconds at the top

    void describe(eng::Fields& f) override;
    void EnterState(Drevak::AICharacter& ai) override;
    void UpdateState() override;
    void UpdatePhysics() override {}
    /// Stops the chain: re-entering starts one new chain, never a second one.
    void ExitState() override { stopChain(); }
    /// The thread stands still while the level is paused.
    void PauseState(bool paused) override;

private:
    void onDisable() override { stopChain(); }
    void stopChain();
    void goUp();
    void goDown();
    eng::Tween step_;  ///< the running step of the chain
};
