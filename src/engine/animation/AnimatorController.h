#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateBehaviour.h"

namespace eng {

struct LoadErrors;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  ///< bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// A test of one parameter; all of a transition's conditions must hold.
struct TransitionCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  ///< state index, or -1 for "any state"
    int to = -1;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state at which the transition may go. Below 1 it
    /// may go at that point of each loop; from 1 on, at any time after it.
    float exitTime = 1;
    float duration = 0;  ///< seconds when fixed, else a fraction of the source state's length
    bool fixedDuration = false;
    float offset = 0;                  ///< normalised start time in the destination
    bool canTransitionToSelf = false;  ///< for "any state" transitions
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  ///< may be empty: a state that animates nothing
    float speed = 1;
    int speedParameter = -1;  ///< a float parameter that multiplies the speed, or -1
    bool loop = false;        ///< the clip's own flag unless the state says otherwise
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;
    std::vector<int> transitions;  ///< indices into the layer's transitions, in priority order

    /// Seconds of one play-through at speed 1 (an empty state counts as one second).
    float length() const { return clip ? clip->length : 1.f; }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;  ///< the base layer always counts as 1
    int entry = 0;     ///< the state entered at start and on rebind
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyState;  ///< transitions from any state, checked first
    int findState(std::string_view name) const;
};

/// The state machine an Animator runs: parameters, and layers of states joined by
/// transitions. Shared by every animator that names it.
///
///     {"parameters": [{"name": "IsRun", "type": "bool"}, {"name": "MoveAmount", "type": "float", "default":
///     0}],
///      "layers": [{"name": "Base", "entry": "Idle",
///        "states": [{"name": "Idle", "clip": "anim/hero/idle"},
///                   {"name": "Run", "clip": "anim/hero/run", "speedParameter": "MoveAmount"},
///                   {"name": "Attack", "clip": "anim/hero/attack", "loop": false,
///                    "behaviours": [{"type": "SetBool", "parameter": "IsInteracting", "value": false}]}],
///        "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "IsRun", "mode": "if"}],
///                         "duration": 0.1},
///                        {"from": "Attack", "to": "Idle", "exitTime": 1, "duration": 0.1},
///                        {"from": "any", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "if"}],
///                         "duration": 0.05, "fixedDuration": true}]}]}
///
/// Condition modes: if, ifNot (bools and triggers), greater, less (floats and ints),
/// equals, notEqual (ints). Layers after the first take "weight" (default 1).
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int findParameter(std::string_view name) const;

    static std::shared_ptr<AnimatorController> parse(std::string_view text, std::string_view file,
                                                     LoadErrors& errors);
    /// Loads (and caches while in use) the controller at an asset path, with its clips.
    static std::shared_ptr<AnimatorController> load(std::string_view path, std::string& error);
};

}  // namespace eng
