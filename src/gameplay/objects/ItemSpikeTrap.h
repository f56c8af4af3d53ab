#pragma once
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "gameplay/objects/Mechanism.h"
#include "gameplay/objects/Spike.h"

namespace Drevak {

/// A row of spikes on a loop: still for `timeDelayDown`, out to `EndAnchor`'s height over
/// `timeDown`, still for `timeDelayUP`, back to `StartAnchor`'s over `timeUp`, and again.
class ItemSpikeTrap final : public eng::Component {
public:
    std::vector<eng::Ref<Spike>> spikes;
    int dam = 50;
    eng::Ref<eng::SceneObject> SpikeAnchor, StartAnchor, EndAnchor;
    float timeDelayUP = 1, timeDelayDown = 1;  ///< seconds still before each move
    float timeUp = 0.35f, timeDown = 1.5f;     ///< seconds of each move
    eng::Ease ease = eng::Ease::InQuart;
    eng::Tween twMoveUP, twMoveDown;

    void describe(eng::Fields& f) override;
    /// Stops both moves where the spikes stand.
    void KillTween();

private:
    void onEnable() override;
    void onDisable() override { KillTween(); }
    void moveLoop();
};

/// A row of spikes worked by a pressure button: held, the spikes go to `StartAnchor` at
/// `speedUp`; free, they go to `EndAnchor` at `speedDown`.
class ItemSpikeSwitch final : public eng::Component {
public:
    std::vector<eng::Ref<Spike>> spikes;
    int dam = 50;
    eng::Ref<eng::SceneObject> SpikeAnchor, StartAnchor, EndAnchor;
    float speedUp = 10, speedDown = 2;  ///< units per second
    PressButton button;
    bool setCamTarget = false, returnCamTarget = false;  ///< not read

    void describe(eng::Fields& f) override;

private:
    void onEnable() override;
    void onFrame() override;
};

}  // namespace Drevak
