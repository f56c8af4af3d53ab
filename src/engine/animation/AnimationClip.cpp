/*
 * Turns clip files into AnimationClip objects and reads values off their curves. load() finds the
 * asset's JSON file, reads it and hands the text to parse(), which builds curves and events and
 * gathers every complaint it meets in LoadErrors instead of stopping at the first bad field. One
 * new complaint is enough to reject the whole clip, so a caller gets a complete clip or null. The
 * order that parse() enforces on keys is what the binary search in sample() relies on.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/AssetCache.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/LoaderJson.h"

namespace eng {
namespace {

constexpr float kMinLength = 1.0f / 60.0f;  // a zero-length clip would divide by zero

// Writes to out only for a known name, so after a failure the caller's default is still in place.
bool parseInterpolation(const Json& j, KeyInterpolation& out) {
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "linear")
        out = KeyInterpolation::Linear;
    else if (s == "step")
        out = KeyInterpolation::Step;
    else if (s == "smooth")
        out = KeyInterpolation::Smooth;
    else
        return false;
    return true;
}

struct PropertyName {
    const char* name;
    CurveProperty property;
};
// The names that address the object itself and not one of its components. "rotation.z" and
// "euler.z" lead to the same property; there is no "rotation.x" or "rotation.y", and parse()
// reports those unless the curve names a component.
constexpr PropertyName kProperties[] = {
    {"position.x", CurveProperty::PositionX}, {"position.y", CurveProperty::PositionY},
    {"position.z", CurveProperty::PositionZ}, {"rotation.z", CurveProperty::EulerZ},
    {"euler.x", CurveProperty::EulerX},       {"euler.y", CurveProperty::EulerY},
    {"euler.z", CurveProperty::EulerZ},       {"scale.x", CurveProperty::ScaleX},
    {"scale.y", CurveProperty::ScaleY},       {"scale.z", CurveProperty::ScaleZ},
    {"active", CurveProperty::Active},
};

}  // namespace

// The earlier key of the pair decides how the curve moves between them. For keys (0, 0), (0.4, 35,
// smooth) and (0.8, 0) with zero tangents, t = 0.2 lies on the linear first part and gives 17.5; t
// = 0.5 lies a quarter into the smooth part and gives about 29.5, where a straight line would give
// 26.25. A curve without keys gives 0.
float AnimationCurve::sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than t. The two end checks above leave t between the
    // first and last key, so there is a key on either side and it - 1 is valid. Of two keys at the
    // same inner time the later one becomes the start, which makes the value jump at exactly that
    // time.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    // Keeps the division below from meeting a zero span. Keys in time order do not get here, but
    // the key list is public and can be filled without parse().
    if (span <= 0) return b.value;
    float u = (t - a.time) / span;
    switch (a.interpolation) {
        case KeyInterpolation::Step:
            return a.value;
        case KeyInterpolation::Linear:
            return a.value + (b.value - a.value) * u;
        case KeyInterpolation::Smooth: {
            // Cubic Hermite: the tangents are slopes per second, so scale them by the span.
            float u2 = u * u, u3 = u2 * u;
            // The weights of the start value, start slope, end value and end slope. h00 + h01 is 1
            // for every u, so with zero tangents the result stays between the two key values.
            float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
            return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
        }
    }
    return a.value;
}

// Works in three passes: the top-level fields, then the curves, then the events. A bad curve, key
// or event is reported with its index and skipped, so that one run shows an author all the
// mistakes in a file. Both lists may be absent; the clip then simply has no curves or no events.
std::shared_ptr<AnimationClip> AnimationClip::parse(std::string_view text, std::string_view file,
                                                    LoadErrors& errors) {
    Json j;
    if (!parseJson(text, file, j, errors)) return nullptr;
    // The caller may pass in errors that already hold lines from elsewhere, so success is judged
    // by growth from this count and not by an empty list.
    size_t before = errors.lines.size();
    auto fail = [&](std::string what) { errors.add(fmt::format("{}: {}", file, what)); };
    if (!j.is_object()) {
        fail("a clip is a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::string(file);
    for (auto& [key, v] : j.items()) {
        if (key == "length") {
            // Zero and negative lengths are raised to the minimum without an error; 0 becomes 1/60
            // of a second.
            if (!v.is_number())
                fail("\"length\" must be a number of seconds");
            else
                clip->length = std::max(v.get<float>(), kMinLength);
        } else if (key == "loop") {
            if (!v.is_boolean())
                fail("\"loop\" must be true or false");
            else
                clip->loop = v.get<bool>();
        } else if (key == "name") {
            // A name that is not a string is ignored without an error, and the file name set above
            // stays.
            if (v.is_string()) clip->name = v.get<std::string>();
        } else if (key != "curves" && key != "events") {
            // Unknown fields are errors, so a misspelt "lenght" is reported and does not quietly
            // leave the default length.
            fail(fmt::format("unknown field \"{}\"", key));
        }
    }
    if (auto c = j.find("curves"); c != j.end()) {
        if (!c->is_array())
            fail("\"curves\" must be a list");
        else
            for (size_t i = 0; i < c->size(); ++i) {
                const Json& cj = (*c)[i];
                std::string where = fmt::format("curves[{}]", i);
                if (!cj.is_object()) {
                    fail(where + " must be an object");
                    continue;
                }
                AnimationCurve curve;
                // Applies to the keys that name no interpolation of their own. The keys are read
                // only after this loop over the fields, so "interpolation" may stand before or
                // after "keys" in the file.
                KeyInterpolation defInterp = KeyInterpolation::Linear;
                std::string prop;
                for (auto& [key, v] : cj.items()) {
                    if (key == "path" && v.is_string())
                        curve.path = v.get<std::string>();
                    else if (key == "property" && v.is_string())
                        prop = v.get<std::string>();
                    else if (key == "component" && v.is_string())
                        curve.component = v.get<std::string>();
                    else if (key == "interpolation") {
                        if (!parseInterpolation(v, defInterp))
                            fail(where + ": \"interpolation\" is linear, step or smooth");
                    } else if (key != "keys")
                        fail(fmt::format("{}: unknown or mistyped field \"{}\"", where, key));
                }
                if (prop.empty()) {
                    fail(where + ": no \"property\"");
                    continue;
                }
                auto it = std::find_if(std::begin(kProperties), std::end(kProperties),
                                       [&](const PropertyName& p) { return prop == p.name; });
                // Tells a misspelt transform property from a component's property. "position.w"
                // has a transform prefix but is not in the table, so it is an error; "color.a" has
                // no such prefix and becomes a component property. Naming a component overrides
                // both tests, so even "position.x" or "active" is then looked up on that
                // component.
                bool transformName = prop.starts_with("position.") || prop.starts_with("euler.") ||
                                     prop.starts_with("scale.") || prop.starts_with("rotation.");
                if (!curve.component.empty() || (it == std::end(kProperties) && !transformName)) {
                    // A property of a component: of the named type, or of any that knows it.
                    curve.property = CurveProperty::Component;
                    curve.propertyName = prop;
                } else if (it == std::end(kProperties)) {
                    fail(fmt::format("{}: unknown property \"{}\"", where, prop));
                    continue;
                } else {
                    curve.property = it->property;
                }
                auto keys = cj.find("keys");
                if (keys == cj.end() || !keys->is_array() || keys->empty()) {
                    fail(where + ": \"keys\" must be a list of at least one key");
                    continue;
                }
                for (size_t k = 0; k < keys->size(); ++k) {
                    const Json& kj = (*keys)[k];
                    Keyframe key;
                    key.interpolation = defInterp;
                    bool ok = true;
                    // The short form: [0.4, 35] or [0.4, 35, "smooth"]. Booleans are stored as 1
                    // and 0, so that curves for flags use the same float keys.
                    if (kj.is_array() && kj.size() >= 2 && kj.size() <= 3 && kj[0].is_number() &&
                        (kj[1].is_number() || kj[1].is_boolean())) {
                        key.time = kj[0].get<float>();
                        key.value = kj[1].is_boolean() ? (kj[1].get<bool>() ? 1.f : 0.f) : kj[1].get<float>();
                        if (kj.size() == 3) ok = parseInterpolation(kj[2], key.interpolation);
                    } else if (kj.is_object() && kj.contains("time") && kj.contains("value")) {
                        // The long form is the only one that can carry tangents. An extra field or
                        // a wrong type spoils the key, even when time and value are fine.
                        for (auto& [kk, kv] : kj.items()) {
                            if (kk == "time" && kv.is_number())
                                key.time = kv.get<float>();
                            else if (kk == "value" && kv.is_number())
                                key.value = kv.get<float>();
                            else if (kk == "value" && kv.is_boolean())
                                key.value = kv.get<bool>() ? 1.f : 0.f;
                            else if (kk == "in" && kv.is_number())
                                key.inTangent = kv.get<float>();
                            else if (kk == "out" && kv.is_number())
                                key.outTangent = kv.get<float>();
                            else if (kk == "interpolation")
                                ok = ok && parseInterpolation(kv, key.interpolation);
                            else
                                ok = false;
                        }
                    } else {
                        ok = false;
                    }
                    if (!ok) {
                        fail(
                            fmt::format("{}.keys[{}]: a key is [time, value(, interpolation)] or "
                                        "{{\"time\", \"value\", \"interpolation\", \"in\", \"out\"}}",
                                        where, k));
                        continue;
                    }
                    // Equal times pass, which allows a sudden jump between two keys. Unlike
                    // events, keys are not sorted here: a key out of order is an error.
                    if (!curve.keys.empty() && key.time < curve.keys.back().time)
                        fail(fmt::format("{}.keys[{}]: keys must be in time order", where, k));
                    curve.keys.push_back(key);
                }
                clip->curves.push_back(std::move(curve));
            }
    }
    if (auto e = j.find("events"); e != j.end()) {
        if (!e->is_array())
            fail("\"events\" must be a list");
        else
            for (size_t i = 0; i < e->size(); ++i) {
                const Json& ej = (*e)[i];
                AnimationEvent ev;
                // The function name is the one required field; an event without a time fires at 0.
                bool ok = ej.is_object();
                if (ok)
                    for (auto& [key, v] : ej.items()) {
                        if (key == "time" && v.is_number())
                            ev.time = v.get<float>();
                        else if (key == "function" && v.is_string())
                            ev.function = v.get<std::string>();
                        else if (key == "string" && v.is_string())
                            ev.arg.text = v.get<std::string>();
                        else if (key == "int" && v.is_number_integer())
                            ev.arg.integer = v.get<int>();
                        else if (key == "float" && v.is_number())
                            ev.arg.number = v.get<float>();
                        else
                            ok = false;
                    }
                if (!ok || ev.function.empty()) {
                    fail(
                        fmt::format("events[{}]: an event is {{\"time\", \"function\"(, \"string\", \"int\", "
                                    "\"float\")}}",
                                    i));
                    continue;
                }
                clip->events.push_back(std::move(ev));
            }
        // Events may be written in any order. The stable sort keeps events of the same time in
        // file order, so their receivers are called in the order the author wrote them.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (errors.lines.size() != before) return nullptr;
    return clip;
}

// The cache is a local static, made on the first call and shared by all later ones. On failure
// error holds the joined complaints of parse() when the text was read but rejected.
std::shared_ptr<AnimationClip> AnimationClip::load(std::string_view path, std::string& error) {
    static AssetCache<AnimationClip> cache;
    return cache.get(path, [&]() -> std::shared_ptr<AnimationClip> {
        auto file = assetFile(path, ".json");
        auto text = readFile(file, error);
        if (!text) return nullptr;
        LoadErrors errors;
        auto clip = parse(*text, file.string(), errors);
        if (!clip) {
            error = errors.joined();
            return nullptr;
        }
        // parse() named the clip after the file on disk. Unless the JSON gave a name of its own,
        // the shorter asset path replaces it.
        if (clip->name == file.string()) clip->name = std::string(path);
        return clip;
    });
}

}  // namespace eng
