#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Animator;

/// Code that runs when an animator enters or leaves a state, named in the controller's
/// data. Behaviours are shared by every animator of a controller: keep no state in them.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void onStateEnter(Animator& /*animator*/, int /*layer*/) {}
    virtual void onStateExit(Animator& /*animator*/, int /*layer*/) {}
};

/// The settings a behaviour was given in data: {"type": "SetBool", "parameter": "IsInteracting",
/// "value": false}.
class BehaviourArgs {
public:
    struct Value {
        std::string name;
        enum Kind { Text, Number, Boolean } kind = Text;
        std::string text;
        double number = 0;
        bool boolean = false;
    };
    std::vector<Value> values;

    const Value* find(std::string_view name) const;
};

/// The named behaviours that controllers may use. SetBool, SetFloat and SetInteger
/// ("parameter", "value") are built in.
class StateBehaviours {
public:
    /// Makes a behaviour from its settings, or returns null with a message.
    using Factory = std::function<std::unique_ptr<StateBehaviour>(const BehaviourArgs&, std::string& error)>;
    static void add(std::string name, Factory factory);
    static std::unique_ptr<StateBehaviour> make(std::string_view name, const BehaviourArgs& args,
                                                std::string& error);
};

}  // namespace eng
