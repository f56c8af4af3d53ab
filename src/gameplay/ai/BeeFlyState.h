#pragma once
#include "gameplay/ai/AICharacter.h"

namespace Drevak {

/// Flies along its own right, turning where its floor ends or a wall stands, and stings
/// once each time the hero comes close. Never leaves.
class BeeFlyState final : public State {
public:
    bool isSendDamRecent = false;  ///< stung during this visit of the hero

    void EnterState(AICharacter& ai) override;
    void UpdateState() override;
    void UpdatePhysics() override;
    void ResetLife() override { isSendDamRecent = false; }
};

}  // namespace Drevak
