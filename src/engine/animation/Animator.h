#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animatable.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PoseBinding.h"
#include "engine/scene/Fields.h"

namespace eng {

/// Runs an AnimatorController on its object: parameters, layers of states, transitions
/// and cross-fades. Clip paths are relative to this object. Events of the playing states
/// go by name to the receiving components of this object (a state being faded out fires
/// none). Its parameters are also animated properties, so clips may write them.
///
/// When its object is deactivated it returns to the entry states and default parameters
/// on the next activation, unless `keepStateOnDisable` is set.
class Animator final : public AnimatedComponent, public Animatable {
public:
    Asset<AnimatorController> controller;
    float speed = 1;  ///< 0 stops, 2 doubles
    bool keepStateOnDisable = false;

    void describe(Fields& f) override;
    void setController(std::shared_ptr<AnimatorController> c);
    const AnimatorController* controllerData() const { return controller.get(); }

    // Parameters. An unknown name is logged once and reads as false / 0.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    /// Cross-fades into a state over a fraction of the CURRENT state's length (0.1 is a
    /// tenth of it). Layer -1 picks the first layer that has the state. Entering the
    /// playing state again restarts it with a fade. False when there is no such state.
    bool crossFade(std::string_view state, float normalizedTransition, int layer = -1);
    /// Cross-fades into a state over `seconds`.
    bool crossFadeFixed(std::string_view state, float seconds, int layer = -1);
    /// Jumps into a state with no fade. With no normalised time given, the playing state
    /// goes on and another one starts from its beginning.
    bool play(std::string_view state, int layer = -1,
              float normalizedTime = std::numeric_limits<float>::quiet_NaN());
    /// Back to the default parameters, the entry states and the rest pose.
    void rebind();

    bool hasState(std::string_view state, int layer = 0) const;
    int layerCount() const;
    void setLayerWeight(int layer, float weight);
    float layerWeight(int layer) const;
    /// The state a layer is in (the destination while cross-fading); empty when none.
    std::string_view currentStateName(int layer = 0) const;
    bool isInState(std::string_view state, int layer = 0) const { return currentStateName(layer) == state; }
    /// Time in the current state in play-throughs (1.5: half-way through the second loop).
    float normalizedTime(int layer = 0) const;
    bool isInTransition(int layer = 0) const;

    // Animatable: clips may animate parameters by name.
    bool setAnimatedFloat(std::string_view property, float value) override;
    bool getAnimatedFloat(std::string_view property, float& value) const override;
    bool setAnimatedBool(std::string_view property, bool value) override;
    bool getAnimatedBool(std::string_view property, bool& value) const override;

    void advance(float delta) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Playing {
        int state = -1;
        double time = 0;  ///< seconds played in the state, unwrapped
    };
    struct LayerRun {
        Playing current, previous;
        bool fading = false;
        float fadeDuration = 0, fadeElapsed = 0;
        float weight = 1;
        bool enterPending = false;  ///< the entry state's behaviours run on the first update
    };

    bool ready() const;
    void initRuntime();
    void ensureBound();
    int paramIndex(std::string_view name, AnimatorParameterType type) const;
    int resolveLayer(std::string_view state, int layer) const;
    void startState(int layer, int state, float fadeSeconds, float normalizedOffset);
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitTimeReached(const AnimatorTransition& t, double prevNorm, double curNorm) const;
    float stateSpeed(const AnimatorState& s) const;
    void evaluatePose();

    const AnimatorController* runtimeFor_ = nullptr;
    std::vector<float> params_;
    std::vector<LayerRun> layers_;
    PoseBinding pose_;
    bool bound_ = false;
    bool resetOnEnable_ = false;
};

}  // namespace eng
