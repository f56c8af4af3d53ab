#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animatable.h"

namespace eng {

struct LoadErrors;

/// How a curve moves from one key to the next.
enum class KeyInterpolation {
    Linear,
    Step,    ///< holds the key's value until the next key
    Smooth,  ///< cubic through the keys' tangents; zero tangents ease in and out
};

/// One key of a curve. Tangents are slopes in value units per second.
struct Keyframe {
    float time = 0;  ///< seconds from the clip's start
    float value = 0;
    KeyInterpolation interpolation = KeyInterpolation::Linear;  ///< towards the next key
    float inTangent = 0, outTangent = 0;
};

/// What a curve animates on its object.
enum class CurveProperty {
    PositionX,
    PositionY,
    PositionZ,  ///< local position, units
    EulerX,
    EulerY,
    EulerZ,  ///< local rotation, degrees
    ScaleX,
    ScaleY,
    ScaleZ,     ///< local scale
    Active,     ///< the object's active flag (0 or 1)
    Component,  ///< a named property of an Animatable component
};

/// One animated value: an object path below the animated root ("" for the root itself,
/// "hip/torso/arm_l"), a property, and its keys in time order.
struct AnimationCurve {
    std::string path;
    CurveProperty property = CurveProperty::PositionX;
    std::string component;     ///< for Component: the type name; empty takes any Animatable
    std::string propertyName;  ///< for Component: "color.a", "fill", "IsInteracting"...
    std::vector<Keyframe> keys;

    /// The value at a time in seconds; holds the end keys outside their range.
    float sample(float time) const;
};

/// A call by name at a time of the clip.
struct AnimationEvent {
    float time = 0;  ///< seconds
    std::string function;
    AnimationEventArg arg;
};

/// A keyframe clip: the one clip type of the animator, the stand-alone skeleton tracks
/// and the clip player.
class AnimationClip {
public:
    std::string name;
    float length = 1;  ///< seconds; never below a small positive minimum
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  ///< in time order

    /// Reads a clip from JSON text:
    ///
    ///     {"length": 0.8, "loop": true,
    ///      "curves": [{"path": "hip/arm_l", "property": "rotation.z",
    ///                  "keys": [[0, 0], [0.4, 35, "smooth"], [0.8, 0]]},
    ///                 {"path": "body", "component": "SpriteRenderer", "property": "color.a",
    ///                  "interpolation": "step", "keys": [[0, 1], [0.2, 0]]}],
    ///      "events": [{"time": 0.3, "function": "SendDamage", "int": 2}]}
    ///
    /// A key is [time, value], [time, value, interpolation] or an object with "time",
    /// "value", "interpolation", "in", "out". Properties: position.x/y/z, rotation.z (the
    /// same as euler.z), euler.x/y/z, scale.x/y/z, active; any other name is a property of
    /// an Animatable component of the object (of the type in "component", when given).
    static std::shared_ptr<AnimationClip> parse(std::string_view text, std::string_view file,
                                                LoadErrors& errors);
    /// Loads (and caches while in use) the clip at an asset path ("anim/hero/run").
    static std::shared_ptr<AnimationClip> load(std::string_view path, std::string& error);
};

/// Registers the asset loaders and component types of the animation module.
void registerAnimationTypes();

}  // namespace eng
