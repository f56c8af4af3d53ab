#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Fields.h"

namespace eng {

/// A component whose properties clips may animate by name ("color.a", "fill", "visible").
/// Components opt in by implementing the kinds they support; a setter returns false for
/// a property it does not know, and the clip's curve is then left unbound.
///
/// The getters give the rest value when a clip binds, and the parts of a colour that a
/// clip leaves alone.
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual bool setAnimatedFloat(std::string_view /*property*/, float /*value*/) { return false; }
    virtual bool getAnimatedFloat(std::string_view /*property*/, float& /*value*/) const { return false; }
    virtual bool setAnimatedBool(std::string_view /*property*/, bool /*value*/) { return false; }
    virtual bool getAnimatedBool(std::string_view /*property*/, bool& /*value*/) const { return false; }
    virtual bool setAnimatedColor(std::string_view /*property*/, const Color& /*value*/) { return false; }
    virtual bool getAnimatedColor(std::string_view /*property*/, Color& /*value*/) const { return false; }
};

/// The optional argument of an animation event. A clip may give any of the three.
struct AnimationEventArg {
    std::string text;
    int integer = 0;
    float number = 0;
};

/// A component that receives animation events by name ("SendDamage", "ActiveCombo").
/// Every component of the animated object that implements this gets each event; it
/// returns whether it handled that name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool onAnimationEvent(std::string_view name, const AnimationEventArg& arg) = 0;
};

}  // namespace eng
