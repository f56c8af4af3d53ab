#pragma once
#include "engine/animation/Tween.h"
#include "gameplay/ai/AICharacter.h"

namespace Drevak {

/// The seed pod's fuse: it stops, glows red and bursts 2 s later, hurting everything in
/// its reach and removing itself. There is no way out but the burst or an earlier death.
class ExplodeState final : public State {
public:
    eng::Ref<State> chaseState;  ///< not used: the fuse cannot be put out
    float delayExplode = 2;      ///< seconds of fuse
    float attackTimer = 0;
    bool animExplosion = false;  ///< the fuse has been lit in this visit

    static constexpr float kGlowTime = 1.5f;  ///< seconds to turn fully red
    static constexpr float kShakeTime = 0.35f, kShakeStrength = 0.75f, kShakeRandomness = 90;
    static constexpr int kShakeVibrato = 10;

    void describe(eng::Fields& f) override;
    void EnterState(AICharacter& ai) override;
    void UpdateState() override;
    void UpdatePhysics() override {}
    void ExitState() override { ResetLife(); }
    /// Puts the fuse out: the glow tween is killed and the next visit lights it again.
    void ResetLife() override;

private:
    void explode(AICharacter& ai);
    eng::Tween glow_;
};

}  // namespace Drevak
