#pragma once
#include <string_view>

#include "engine/animation/Animatable.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/scene/Component.h"

namespace Drevak {

class PlayerManager;

/// The hero's look: its animator and cut-out skeleton, and the receiver of the events its
/// clips send (strikes, combo windows, footsteps).
class Character final : public eng::Component, public eng::AnimationEventReceiver {
public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Skeleton> skeletonKorvel;
    eng::Ref<PlayerManager> player;

    /// Cross-fades over this fraction of the current state's length.
    static constexpr float kTransition = 0.1f;
    /// Delay of the first pose after a reset, seconds.
    static constexpr float kFirstAnimDelay = 0.2f;

    void describe(eng::Fields& f) override;
    void Initialize(PlayerManager& owner);
    /// Cross-fades the state on a layer, then sets "IsInteracting".
    void PlayAnimation(std::string_view stateName, int layer, bool isInteracting);
    void ActiveCombo();
    void DeactiveCombo();
    void TriggerSkill();
    void Pause();
    void Resume();
    void ResetScript();
    bool onAnimationEvent(std::string_view name, const eng::AnimationEventArg& arg) override;
};

}  // namespace Drevak
