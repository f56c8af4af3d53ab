/*
 * Reads a controller's JSON into layers of states and transitions, turning the names in the text
 * into indices so that nothing has to be looked up by name at run time. load finds the text and
 * goes through a cache, parse drives a ControllerReader over the text, and the reader's methods
 * each handle one kind of list. Order matters: parameters are read before layers, and a layer's
 * states before its entry and transitions, because the later parts look up the earlier ones.
 * Reading goes on after most mistakes so that one pass reports many of them, but a single
 * complaint from the reader is enough for parse to return null.
 */
#include "engine/animation/AnimatorController.h"

#include <fmt/format.h>

#include "engine/animation/AssetCache.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/LoaderJson.h"

namespace eng {

// Gives the index of the first state with this name, or -1. The transitions and the entry store
// these indices, so the order of states must not change once they are resolved.
int AnimatorLayer::findState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

// Same search over the parameters: first match, or -1. Conditions and speed parameters keep the
// result as an index into the list.
int AnimatorController::findParameter(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return int(i);
    return -1;
}

namespace {

/// Reads one controller; each complaint names the file and the place in it.
class ControllerReader {
public:
    // Copies the file name but keeps a reference to the caller's error list, which must outlive
    // the reader.
    ControllerReader(std::string_view file, LoadErrors& errors) : file_(file), errors_(errors) {}

    // Only records the complaint; it does not stop the reading. Each caller decides whether to
    // skip the entry, carry on with a default, or leave its list.
    void fail(std::string_view where, std::string_view what) {
        errors_.add(fmt::format("{}: {}: {}", file_, where, what));
    }

    // Catches misspelt keys, which would otherwise be ignored and leave a default in place:
    // "durration" in a transition would quietly give a duration of 0.
    void unknownFields(const Json& j, std::string_view where, std::initializer_list<std::string_view> known) {
        for (auto& [k, v] : j.items()) {
            bool ok = false;
            for (auto n : known)
                ok |= (k == n);
            if (!ok) fail(where, fmt::format("unknown field \"{}\"", k));
        }
    }

    void parameters(const Json& list, AnimatorController& c) {
        if (!list.is_array()) return fail("parameters", "must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& p = list[i];
            std::string where = fmt::format("parameters[{}]", i);
            // The order of the tests matters: operator[] on a const object needs the key to exist,
            // so contains comes first. The same guard is used for states, behaviours and
            // conditions.
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
                fail(where, "needs a \"name\"");
                continue;
            }
            unknownFields(p, where, {"name", "type", "default"});
            AnimatorParameter ap;
            ap.name = p["name"].get<std::string>();
            std::string type = p.value("type", std::string("bool"));
            if (type == "bool")
                ap.type = AnimatorParameterType::Bool;
            else if (type == "float")
                ap.type = AnimatorParameterType::Float;
            else if (type == "int")
                ap.type = AnimatorParameterType::Int;
            else if (type == "trigger")
                ap.type = AnimatorParameterType::Trigger;
            else
                fail(where, "\"type\" is bool, float, int or trigger");
            // Every type keeps its default as a float, so true becomes 1 and false 0; a number is
            // taken as it is. Without a "default" the value stays 0.
            if (auto d = p.find("default"); d != p.end()) {
                if (d->is_boolean())
                    ap.defaultValue = d->get<bool>() ? 1.f : 0.f;
                else if (d->is_number())
                    ap.defaultValue = d->get<float>();
                else
                    fail(where, "\"default\" must be a number or true/false");
            }
            // Has to run before the push, or the parameter would find itself and always look like
            // a duplicate.
            if (c.findParameter(ap.name) >= 0) fail(where, fmt::format("\"{}\" is declared twice", ap.name));
            c.parameters.push_back(std::move(ap));
        }
    }

    // Gives the clip, or null after a complaint. A string goes through AnimationClip::load, whose
    // single error text is passed on to fail; an object is parsed on the spot.
    std::shared_ptr<AnimationClip> clip(const Json& j, std::string_view where) {
        if (j.is_string()) {
            std::string err;
            auto c = AnimationClip::load(j.get<std::string>(), err);
            if (!c) fail(where, err);
            return c;
        }
        if (j.is_object()) {  // written in place, handy for small controllers and tests
            // The object is turned back into text because parse takes text. The label joins the
            // file and the place, for example "hero.json: layers[0].states[2]", so that clip
            // errors point inside the controller.
            return AnimationClip::parse(j.dump(), fmt::format("{}: {}", file_, where), errors_);
        }
        fail(where, "\"clip\" is an asset path or a clip object");
        return nullptr;
    }

    // Builds the state's behaviours in list order. The fields are not checked against a known list
    // here, since they depend on the behaviour type; they are handed to the factory as named
    // values.
    void behaviours(const Json& list, AnimatorState& s, std::string_view where) {
        if (!list.is_array()) return fail(where, "\"behaviours\" must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& b = list[i];
            std::string w = fmt::format("{}.behaviours[{}]", where, i);
            if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) {
                fail(w, "needs a \"type\"");
                continue;
            }
            BehaviourArgs args;
            for (auto& [k, v] : b.items()) {
                // "type" picks the factory and is not an argument. {"type": "SetBool",
                // "parameter": "IsInteracting", "value": false} gives two values: the text
                // "parameter" and the boolean "value".
                if (k == "type") continue;
                BehaviourArgs::Value val;
                val.name = k;
                if (v.is_boolean()) {
                    val.kind = BehaviourArgs::Value::Boolean;
                    val.boolean = v.get<bool>();
                } else if (v.is_number()) {
                    val.kind = BehaviourArgs::Value::Number;
                    val.number = v.get<double>();
                } else if (v.is_string()) {
                    // The kind is not set here: text relies on the default kind of a fresh Value.
                    val.text = v.get<std::string>();
                } else {
                    fail(w, fmt::format("\"{}\" must be text, a number or true/false", k));
                    continue;
                }
                args.values.push_back(std::move(val));
            }
            std::string err;
            auto made = StateBehaviours::make(b["type"].get<std::string>(), args, err);
            if (!made)
                fail(w, err);
            else
                s.behaviours.push_back(std::move(made));
        }
    }

    // Adds the states to the layer in file order, which fixes their indices. Needs the parameters
    // of c to be read already, for "speedParameter".
    void states(const Json& list, AnimatorLayer& layer, const AnimatorController& c, std::string_view where) {
        if (!list.is_array()) return fail(where, "\"states\" must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& sj = list[i];
            std::string w = fmt::format("{}.states[{}]", where, i);
            if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) {
                fail(w, "needs a \"name\"");
                continue;
            }
            unknownFields(sj, w, {"name", "clip", "speed", "speedParameter", "loop", "behaviours"});
            AnimatorState s;
            s.name = sj["name"].get<std::string>();
            if (layer.findState(s.name) >= 0)
                fail(w, fmt::format("the state \"{}\" is declared twice", s.name));
            // A null clip counts as no clip, which is allowed: the state then animates nothing.
            if (auto cj = sj.find("clip"); cj != sj.end() && !cj->is_null()) s.clip = clip(*cj, w);
            // The clip's flag comes first and an explicit "loop" below replaces it, so the clip
            // has to be read before this. A state without a clip does not loop unless it says so.
            s.loop = s.clip && s.clip->loop;
            if (auto v = sj.find("loop"); v != sj.end()) {
                if (v->is_boolean())
                    s.loop = v->get<bool>();
                else
                    fail(w, "\"loop\" must be true or false");
            }
            if (auto v = sj.find("speed"); v != sj.end()) {
                if (v->is_number())
                    s.speed = v->get<float>();
                else
                    fail(w, "\"speed\" must be a number");
            }
            if (auto v = sj.find("speedParameter");
                v != sj.end() && v->is_string() && !v->get<std::string>().empty()) {
                s.speedParameter = c.findParameter(v->get<std::string>());
                // The index is tested first, as -1 must not reach the parameter list. Only floats
                // are accepted: an int parameter is reported like a missing one.
                if (s.speedParameter < 0 ||
                    c.parameters[s.speedParameter].type != AnimatorParameterType::Float)
                    fail(w,
                         fmt::format("\"speedParameter\": no float parameter \"{}\"", v->get<std::string>()));
            }
            if (auto v = sj.find("behaviours"); v != sj.end()) behaviours(*v, s, w);
            layer.states.push_back(std::move(s));
        }
    }

    // Appends the readable conditions to t. An entry whose parameter or mode is unknown is
    // skipped.
    void conditions(const Json& list, AnimatorTransition& t, const AnimatorController& c,
                    std::string_view where) {
        if (!list.is_array()) return fail(where, "\"conditions\" must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& cj = list[i];
            std::string w = fmt::format("{}.conditions[{}]", where, i);
            if (!cj.is_object() || !cj.contains("parameter") || !cj["parameter"].is_string()) {
                fail(w, "needs a \"parameter\"");
                continue;
            }
            unknownFields(cj, w, {"parameter", "mode", "value"});
            TransitionCondition tc;
            std::string pname = cj["parameter"].get<std::string>();
            tc.parameter = c.findParameter(pname);
            if (tc.parameter < 0) {
                fail(w, fmt::format("no parameter \"{}\"", pname));
                continue;
            }
            // Looked up after the check above, because the type can only be read through a valid
            // index.
            auto type = c.parameters[tc.parameter].type;
            bool boolish = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            std::string mode = cj.value("mode", std::string("if"));
            if (mode == "if")
                tc.mode = ConditionMode::If;
            else if (mode == "ifNot")
                tc.mode = ConditionMode::IfNot;
            else if (mode == "greater")
                tc.mode = ConditionMode::Greater;
            else if (mode == "less")
                tc.mode = ConditionMode::Less;
            else if (mode == "equals")
                tc.mode = ConditionMode::Equals;
            else if (mode == "notEqual")
                tc.mode = ConditionMode::NotEqual;
            else {
                fail(w, "\"mode\" is if, ifNot, greater, less, equals or notEqual");
                continue;
            }
            bool flagMode = tc.mode == ConditionMode::If || tc.mode == ConditionMode::IfNot;
            // Flags go with if and ifNot, numbers with the other four modes. "greater" on a bool
            // fails (false against true), and so does leaving "mode" out for a float, since it
            // defaults to "if". Floats and ints are not told apart here.
            if (flagMode != boolish)
                fail(w, fmt::format("the mode \"{}\" does not suit the parameter \"{}\"", mode, pname));
            if (auto v = cj.find("value"); v != cj.end()) {
                if (v->is_number())
                    tc.threshold = v->get<float>();
                else
                    fail(w, "\"value\" must be a number");
            }
            t.conditions.push_back(tc);
        }
    }

    // Reads the layer's transitions and files each one under its source state or under the layer's
    // any-state list. The layer's states must be complete, as names are resolved at once and
    // indices are stored in them.
    void transitions(const Json& list, AnimatorLayer& layer, const AnimatorController& c,
                     std::string_view where) {
        if (!list.is_array()) return fail(where, "\"transitions\" must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& tj = list[i];
            std::string w = fmt::format("{}.transitions[{}]", where, i);
            if (!tj.is_object()) {
                fail(w, "must be an object");
                continue;
            }
            unknownFields(tj, w,
                          {"from", "to", "conditions", "exitTime", "duration", "fixedDuration", "offset",
                           "canTransitionToSelf"});
            AnimatorTransition t;
            std::string from = tj.value("from", std::string());
            std::string to = tj.value("to", std::string());
            // "any" is a keyword and is tested before the names. Since -1 means both "any state"
            // and "not found", the checks below compare the text as well as the index.
            t.from = from == "any" ? -1 : layer.findState(from);
            t.to = layer.findState(to);
            if (from != "any" && t.from < 0)
                fail(w, fmt::format("\"from\": no state \"{}\" (or \"any\")", from));
            if (t.to < 0) fail(w, fmt::format("\"to\": no state \"{}\"", to));
            if (auto v = tj.find("conditions"); v != tj.end()) conditions(*v, t, c, w);
            // hasExitTime records that the field was given, as exitTime alone cannot tell: it is 1
            // by default, and 0 is a valid value. Null counts as left out.
            if (auto v = tj.find("exitTime"); v != tj.end() && !v->is_null()) {
                if (v->is_number()) {
                    t.hasExitTime = true;
                    t.exitTime = v->get<float>();
                } else {
                    fail(w, "\"exitTime\" must be a normalised time");
                }
            }
            t.duration = tj.value("duration", 0.f);
            t.fixedDuration = tj.value("fixedDuration", false);
            t.offset = tj.value("offset", 0.f);
            t.canTransitionToSelf = tj.value("canTransitionToSelf", false);
            if (!t.hasExitTime && t.conditions.empty())
                fail(w, "a transition needs conditions or an \"exitTime\", or it would fire every frame");
            // Unresolved transitions are dropped only now, so that mistakes in their other fields
            // have been reported too. It also keeps a bad -1 from being used as a state index
            // below.
            if (t.from < 0 && from != "any") continue;
            if (t.to < 0) continue;
            // The index counts the transitions kept, not the position i in the file. If entry 0
            // was dropped, entry 1 is stored at 0 and its source state records 0. Appending keeps
            // file order, which is the priority order.
            int index = int(layer.transitions.size());
            layer.transitions.push_back(std::move(t));
            if (from == "any")
                layer.anyState.push_back(index);
            else
                layer.states[layer.transitions.back().from].transitions.push_back(index);
        }
    }

    void layers(const Json& list, AnimatorController& c) {
        if (!list.is_array() || list.empty()) return fail("layers", "must be a list of at least one layer");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& lj = list[i];
            std::string w = fmt::format("layers[{}]", i);
            if (!lj.is_object()) {
                fail(w, "must be an object");
                continue;
            }
            unknownFields(lj, w, {"name", "weight", "entry", "states", "transitions"});
            AnimatorLayer layer;
            layer.name = lj.value("name", fmt::format("Layer {}", i));
            // "weight" on the first layer is accepted as a field but has no effect.
            layer.weight = i == 0 ? 1.f : lj.value("weight", 1.f);
            if (auto v = lj.find("states"); v != lj.end()) states(*v, layer, c, w);
            if (layer.states.empty()) fail(w, "has no states");
            // Without "entry" the index stays 0, the first state. An empty layer is reported
            // above, so a controller that parse returns has a valid entry in each layer.
            if (auto v = lj.find("entry"); v != lj.end()) {
                layer.entry = v->is_string() ? layer.findState(v->get<std::string>()) : -1;
                if (layer.entry < 0) fail(w, "\"entry\" names no state of the layer");
            }
            if (auto v = lj.find("transitions"); v != lj.end()) transitions(*v, layer, c, w);
            c.layers.push_back(std::move(layer));
        }
    }

private:
    std::string file_;
    LoadErrors& errors_;
};

}  // namespace

// Returns the controller, or null with the reasons added to errors. Lines already in errors are
// left alone and do not count against this text.
std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view text, std::string_view file,
                                                              LoadErrors& errors) {
    Json j;
    if (!parseJson(text, file, j, errors)) return nullptr;
    // Taken so that only new lines matter: with 2 lines here and 3 at the end, one complaint was
    // added and the result is null.
    size_t before = errors.lines.size();
    ControllerReader r(file, errors);
    // The field lookups below need an object, so any other top-level value ends the reading here.
    if (!j.is_object()) {
        r.fail("top", "a controller is a JSON object");
        return nullptr;
    }
    r.unknownFields(j, "top", {"name", "parameters", "layers"});
    auto c = std::make_shared<AnimatorController>();
    c->name = j.value("name", std::string(file));
    if (auto p = j.find("parameters"); p != j.end()) r.parameters(*p, *c);
    if (auto l = j.find("layers"); l != j.end())
        r.layers(*l, *c);
    else
        r.fail("top", "no \"layers\"");
    // The reader's methods return nothing, so the grown list is the one sign of failure. The
    // half-read controller is released here and no caller sees it.
    if (errors.lines.size() != before) return nullptr;
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::load(std::string_view path, std::string& error) {
    // One cache shared by all calls, made on the first one.
    static AssetCache<AnimatorController> cache;
    // The callback refers to path and error by reference, so it must finish before load returns.
    return cache.get(path, [&]() -> std::shared_ptr<AnimatorController> {
        auto file = assetFile(path, ".json");
        auto text = readFile(file, error);
        if (!text) return nullptr;
        // parse gathers a list while load reports one string, so the lines are joined on failure.
        // The resolved file name is passed as the label and becomes the controller's name when the
        // JSON has none.
        LoadErrors errors;
        auto c = parse(*text, file.string(), errors);
        if (!c) error = errors.joined();
        return c;
    });
}

}  // namespace eng
