/*
 * Links an enemy's logic to its animator in both directions. `Initialize` finds the animator on
 * the same object, `PlayAnimation` drives it, and clip events come back through
 * `onAnimationEvent`, which passes a blow on to the character. The golem's handle adds event names
 * of its own, and `ResetState` lets an animator state write a bool parameter on entry.
 */
#include "gameplay/ai/EnemyAnimationHandle.h"

#include "engine/animation/StateBehaviour.h"
#include "engine/scene/Fields.h"
#include "gameplay/ai/AICharacter.h"

namespace Drevak {

void EnemyAnimationHandle::Initialize(AICharacter& ai) {
    aiCharacter = &ai;
    animator_ = object().get<eng::Animator>();
}

void EnemyAnimationHandle::PlayAnimation(std::string_view stateName, int layer, bool isInteracting) {
    // Until `Initialize` has found an animator, a request to play is dropped, flag included.
    if (!animator_) return;
    animator_->crossFade(stateName, kTransition, layer);
    animator_->setBool("IsInteracting", isInteracting);
}

void EnemyAnimationHandle::SendDamage() {
    if (aiCharacter) aiCharacter->SendDamage();
}

bool EnemyAnimationHandle::onAnimationEvent(std::string_view name, const eng::AnimationEventArg&) {
    if (name != "SendDamage") return false;
    SendDamage();
    return true;
}

}  // namespace Drevak

void GolemAnimationHandle::describe(eng::Fields& f) {
    f("warning", warning);
}

void GolemAnimationHandle::ActiveWarning() {
    if (warning) warning->setActive(true);
}

void GolemAnimationHandle::DisableWarning() {
    if (warning) warning->setActive(false);
}

// Its own names are tried first and the rest go to the base, so "SendDamage" still reaches the
// character.
bool GolemAnimationHandle::onAnimationEvent(std::string_view name, const eng::AnimationEventArg& arg) {
    if (name == "ActiveWarning")
        ActiveWarning();
    else if (name == "DisableWarning")
        DisableWarning();
    else
        return EnemyAnimationHandle::onAnimationEvent(name, arg);
    return true;
}

namespace {

/// Sets one bool parameter when its state is entered.
class ResetState final : public eng::StateBehaviour {
public:
    ResetState(std::string stateName, bool status) : stateName_(std::move(stateName)), status_(status) {}
    void onStateEnter(eng::Animator& animator, int) override { animator.setBool(stateName_, status_); }

private:
    // The animator parameter to write, not a state, in spite of the key it is read from.
    std::string stateName_;
    bool status_;
};

}  // namespace

void registerResetStateBehaviour() {
    eng::StateBehaviours::add(
        "ResetState",
        [](const eng::BehaviourArgs& args, std::string& error) -> std::unique_ptr<eng::StateBehaviour> {
            const auto* name = args.find("stateName");
            const auto* status = args.find("status");
            if (!name || name->kind != eng::BehaviourArgs::Value::Text) {
                error = "ResetState needs a \"stateName\"";
                return nullptr;
            }
            // A missing or non-boolean "status" counts as false, so "stateName" alone is enough to
            // clear a flag.
            bool value =
                status && status->kind == eng::BehaviourArgs::Value::Boolean ? status->boolean : false;
            return std::make_unique<ResetState>(name->text, value);
        });
}
