/*
 * Maps behaviour names to factories and builds behaviours from their data settings. make() looks
 * the name up and passes the settings to the factory, which returns an object or fills in the
 * error and returns null. The three built-in names share one class and one factory maker, and
 * add() writes to the same table.
 */
#include "engine/animation/StateBehaviour.h"

#include <fmt/format.h>

#include <map>

#include "engine/animation/Animator.h"

namespace eng {
namespace {

std::map<std::string, StateBehaviours::Factory, std::less<>>& factories();

/// Writes one parameter when its state is entered: SetBool clears "IsInteracting" when
/// an action returns to idle.
class SetParameter final : public StateBehaviour {
public:
    enum Type { Bool, Float, Int };
    SetParameter(Type type, std::string parameter, double value)
        : type_(type), parameter_(std::move(parameter)), value_(value) {}
    // One double serves all three types: a bool is stored as 0 or 1, and the int cast drops the
    // fraction, so 2.7 writes 2.
    void onStateEnter(Animator& a, int) override {
        switch (type_) {
            case Bool:
                a.setBool(parameter_, value_ != 0);
                break;
            case Float:
                a.setFloat(parameter_, float(value_));
                break;
            case Int:
                a.setInteger(parameter_, int(value_));
                break;
        }
    }

private:
    Type type_;
    std::string parameter_;
    double value_;
};

// The type is captured when the table is built; the settings are checked each time a behaviour is
// made.
StateBehaviours::Factory setParameter(SetParameter::Type type) {
    return [type](const BehaviourArgs& args, std::string& error) -> std::unique_ptr<StateBehaviour> {
        auto* p = args.find("parameter");
        auto* v = args.find("value");
        if (!p || p->kind != BehaviourArgs::Value::Text || !v) {
            error = "needs \"parameter\" (a name) and \"value\"";
            return nullptr;
        }
        double value = 0;
        // Kinds are not converted: SetBool refuses the number 1, and SetFloat refuses true.
        if (type == SetParameter::Bool && v->kind == BehaviourArgs::Value::Boolean)
            value = v->boolean ? 1 : 0;
        else if (type != SetParameter::Bool && v->kind == BehaviourArgs::Value::Number)
            value = v->number;
        else {
            error =
                type == SetParameter::Bool ? "\"value\" must be true or false" : "\"value\" must be a number";
            return nullptr;
        }
        // An extra field is an error, so a misspelt setting is reported instead of being ignored.
        for (auto& a : args.values)
            if (a.name != "parameter" && a.name != "value") {
                error = "unknown field \"" + a.name + "\"";
                return nullptr;
            }
        return std::make_unique<SetParameter>(type, p->text, value);
    };
}

std::map<std::string, StateBehaviours::Factory, std::less<>>& factories() {
    // Built on first use, so add() works even when called while other static objects are being
    // initialised.
    static std::map<std::string, StateBehaviours::Factory, std::less<>> f = {
        {"SetBool", setParameter(SetParameter::Bool)},
        {"SetFloat", setParameter(SetParameter::Float)},
        {"SetInteger", setParameter(SetParameter::Int)},
    };
    return f;
}

}  // namespace

// The first match wins if a name occurs twice. The pointer leads into values and lasts only until
// that vector changes.
const BehaviourArgs::Value* BehaviourArgs::find(std::string_view name) const {
    for (auto& v : values)
        if (v.name == name) return &v;
    return nullptr;
}

void StateBehaviours::add(std::string name, Factory factory) {
    // Adding a name that exists replaces its factory, built-in ones included.
    factories()[std::move(name)] = std::move(factory);
}

std::unique_ptr<StateBehaviour> StateBehaviours::make(std::string_view name, const BehaviourArgs& args,
                                                      std::string& error) {
    auto& f = factories();
    auto it = f.find(name);
    if (it == f.end()) {
        error = fmt::format("unknown state behaviour \"{}\"", name);
        return nullptr;
    }
    return it->second(args, error);
}

}  // namespace eng
