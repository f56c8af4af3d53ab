#pragma once
#include <string_view>

#include "engine/animation/Animatable.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"

namespace Drevak {

class AICharacter;

/// The enemy's look: drives the animator of the model and turns the clips' events into
/// blows ("SendDamage").
class EnemyAnimationHandle : public eng::Component, public eng::AnimationEventReceiver {
public:
    eng::Ref<AICharacter> aiCharacter;

    /// Cross-fades over this fraction of the current state's length.
    static constexpr float kTransition = 0.1f;

    eng::Animator* animator() const { return animator_.get(); }
    virtual void Initialize(AICharacter& ai);
    /// Cross-fades the state on a layer, then sets "IsInteracting".
    void PlayAnimation(std::string_view stateName, int layer, bool isInteracting);
    void SendDamage();
    bool onAnimationEvent(std::string_view name, const eng::AnimationEventArg& arg) override;

protected:
    eng::Ref<eng::Animator> animator_;
};

/// The lantern on stilts' handle: nothing of its own.
class EndermanAnimationHandle final : public EnemyAnimationHandle {};

}  // namespace Drevak

/// The cairn's handle: its slam shows a warning on the ground while it winds up.
class GolemAnimationHandle final : public Drevak::EnemyAnimationHandle {
public:
    eng::Ref<eng::SceneObject> warning;

    void describe(eng::Fields& f) override;
    void ActiveWarning();
    void DisableWarning();
    bool onAnimationEvent(std::string_view name, const eng::AnimationEventArg& arg) override;

private:
    void onEnable() override { DisableWarning(); }
};

/// Registers the animator behaviour "ResetState" ("stateName", "status"): entering its
/// state sets that bool parameter, which clears "IsInteracting" when an action returns to idle.
void registerResetStateBehaviour();
