/*
 * Turns scene and template JSON into objects in a World. expandObject first merges templates with
 * the keys that override them; buildObjects then creates inactive objects, fills component fields
 * through Reader, resolves references and finally activates the roots. That order matters: a
 * reference may point to an object built later, and creation steps may rely on fields and
 * references. Two process-wide caches, of expanded JSON and of built prototypes, last until
 * clearCache. Problems are added to LoadErrors and loading goes on where it can, so one run can
 * report several.
 */
#include "engine/scene/Loader.h"

#include <map>
#include <memory>
#include <set>

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"
#include "engine/scene/LoaderJson.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace eng {

std::string LoadErrors::joined() const {
    std::string s;
    for (auto& l : lines)
        s += l + "\n";
    return s;
}

bool parseJson(std::string_view text, std::string_view file, Json& out, LoadErrors& errors) {
    try {
        // The flags after the null callback make the parser throw on bad syntax, which the catch
        // turns into an error line, and skip comments, so data files may contain them.
        out = Json::parse(text.begin(), text.end(), nullptr, true, true);
        return true;
    } catch (const std::exception& e) {
        errors.add(fmt::format("{}: not valid JSON: {}", file, e.what()));
        return false;
    }
}

namespace {

constexpr int kMaxTemplateDepth = 16;

struct RawTemplate {
    Json expanded;
    bool ok = false;
};
std::map<std::string, RawTemplate, std::less<>>& rawCache() {
    static std::map<std::string, RawTemplate, std::less<>> c;
    return c;
}
std::map<std::string, std::unique_ptr<Template>, std::less<>>& templateCache() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> c;
    return c;
}

// Returns the expanded JSON of a template file, or null with the reason in errors. The pointer
// aims into rawCache: std::map nodes stay put while other templates are added, so it holds until
// clearCache. Failures are not cached, so a later call reads the file again.
const Json* loadRaw(std::string_view path, LoadErrors& errors, int depth) {
    auto& cache = rawCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.ok ? &it->second.expanded : nullptr;
    std::string err;
    auto file = assetFile(path, ".json");
    auto text = readFile(file, err);
    if (!text) {
        errors.add(fmt::format("{}: missing template file ({})", path, err));
        return nullptr;
    }
    Json j;
    if (!parseJson(*text, file.string(), j, errors)) return nullptr;
    if (!j.is_object()) {
        errors.add(fmt::format("{}: a template holds one object", file.string()));
        return nullptr;
    }
    // Errors go to a fresh list first, so that lines the caller had already collected do not make
    // this template count as failed.
    LoadErrors local;
    Json e = expandObject(j, file.string(), local, depth + 1);
    for (auto& l : local.lines)
        errors.add(l);
    if (!local.ok()) return nullptr;
    e["$root"] = true;  // references inside resolve from here
    cache[std::string(path)] = RawTemplate{std::move(e), true};
    return &cache[std::string(path)].expanded;
}

// Merges by type and by order among equals: the nth override of a type goes to the nth base
// component of that type. With base [A, B, A] and overrides [A, A], the second override changes
// the component at index 2; a third A would find no partner and be appended. A match replaces just
// the keys it names, each as a whole, so a list or record value is not merged inside.
void mergeComponents(Json& base, const Json& over, std::string_view file, LoadErrors& errors) {
    if (!over.is_array()) {
        errors.add(fmt::format("{}: \"components\" must be a list", file));
        return;
    }
    std::map<std::string, int> seen;
    for (auto& oc : over) {
        if (!oc.is_object() || !oc.contains("type") || !oc["type"].is_string()) {
            errors.add(fmt::format("{}: a component needs a \"type\"", file));
            continue;
        }
        std::string type = oc["type"];
        int want = seen[type]++;
        int n = 0;
        Json* target = nullptr;
        for (auto& bc : base)
            if (bc.value("type", "") == type && n++ == want) {
                target = &bc;
                break;
            }
        if (!target) {
            base.push_back(oc);
            continue;
        }
        for (auto& [k, v] : oc.items())
            (*target)[k] = v;
    }
}

void mergeObject(Json& base, const Json& over, std::string_view file, LoadErrors& errors);

// Pairs an override with the first base child of the same name. One with its own "template" is
// added as a new child even if the name is in use. Added children are expanded here, because
// buildOne reports "template" as an unknown key.
void mergeChildren(Json& base, const Json& over, std::string_view file, LoadErrors& errors, int depth) {
    if (!over.is_array()) {
        errors.add(fmt::format("{}: \"children\" must be a list", file));
        return;
    }
    for (auto& oc : over) {
        std::string name = oc.value("name", "");
        Json* target = nullptr;
        if (!oc.contains("template"))
            for (auto& bc : base)
                if (bc.value("name", "") == name) {
                    target = &bc;
                    break;
                }
        if (target)
            mergeObject(*target, oc, file, errors);
        else
            base.push_back(expandObject(oc, file, errors, depth + 1));
    }
}

// Applies overrides in place: components and children merge item by item, other keys replace the
// base value. "template" is dropped, as its content is already in base.
void mergeObject(Json& base, const Json& over, std::string_view file, LoadErrors& errors) {
    for (auto& [k, v] : over.items()) {
        if (k == "components") {
            if (!base.contains("components")) base["components"] = Json::array();
            mergeComponents(base["components"], v, file, errors);
        } else if (k == "children") {
            if (!base.contains("children")) base["children"] = Json::array();
            mergeChildren(base["children"], v, file, errors, 0);
        } else if (k != "template") {
            base[k] = v;
        }
    }
}

}  // namespace

// Returns a copy with templates merged in and children expanded. A failure adds an error and gives
// an empty object, so callers must look at errors rather than at the result.
Json expandObject(const Json& obj, std::string_view file, LoadErrors& errors, int depth) {
    if (!obj.is_object()) {
        errors.add(fmt::format("{}: an object description must be a JSON object", file));
        return Json::object();
    }
    if (depth > kMaxTemplateDepth) {
        errors.add(fmt::format("{}: templates nest too deeply (a template that includes itself?)", file));
        return Json::object();
    }
    Json result;
    if (auto t = obj.find("template"); t != obj.end()) {
        if (!t->is_string()) {
            errors.add(fmt::format("{}: \"template\" must be a path", file));
            return Json::object();
        }
        const Json* base = loadRaw(t->get<std::string>(), errors, depth);
        if (!base) return Json::object();
        // A copy, because the merge writes into it and the cached base serves later uses. It
        // carries "$root" along, so paths written in the overrides also resolve from this object.
        result = *base;
        mergeObject(result, obj, file, errors);
    } else {
        result = obj;
        if (auto ch = obj.find("children"); ch != obj.end()) {
            if (!ch->is_array()) {
                errors.add(fmt::format("{}: \"children\" must be a list", file));
                result.erase("children");
            } else {
                Json kids = Json::array();
                for (auto& c : *ch)
                    kids.push_back(expandObject(c, file, errors, depth + 1));
                result["children"] = std::move(kids);
            }
        }
    }
    return result;
}

// ---- reading designer fields ----------------------------------------------------------

struct PendingRef {
    // Points into the component, or into a list it holds, so neither may move or be resized before
    // buildObjects writes the reference.
    Ref<Object>* target;
    std::string path;
    SceneObject* root;
    const std::type_info* type;
    Object* (*cast)(Object*);
    std::string context;
};

namespace {

// Leaves c alone when it returns false. "#ff8000" has size 7 and reads as 0xff8000; shifting by 8
// and filling in 0xff gives 0xff8000ff, which is red 1, green 128/255, blue 0 and full alpha.
bool readColor(const Json& j, Color& c) {
    if (j.is_string()) {
        std::string s = j;
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        unsigned v = 0;
        try {
            v = unsigned(std::stoul(s.substr(1), nullptr, 16));
        } catch (...) {
            return false;
        }
        if (s.size() == 7) v = (v << 8) | 0xff;
        c = Color::hex(v);
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& x : j)
            if (!x.is_number()) return false;
        c.r = j[0];
        c.g = j[1];
        c.b = j[2];
        c.a = j.size() == 4 ? float(j[3]) : 1.0f;
        return true;
    }
    return false;
}

// Fills the fields that describe() declares from one JSON object. A stack of frames follows the
// visit into lists and records; find looks a name up in the top frame and marks it seen, and keys
// still unmarked at the end of a record are reported, which catches misspelt names. A field absent
// from the data keeps the value it had, so the component's own defaults hold.
class Reader final : public Fields {
public:
    Reader(const Json& root, std::string context, LoadErrors& errors, SceneObject* refRoot,
           std::vector<PendingRef>* pending)
        : errors_(errors), context_(std::move(context)), refRoot_(refRoot), pending_(pending) {
        stack_.push_back(Frame{&root, {}, {}});
    }

    // Call after describe(), when the seen names are complete. "type" and "enabled" are skipped
    // because buildOne reads them itself.
    void finish() {
        Frame& f = stack_.back();
        if (!f.node->is_object()) return;
        for (auto& [k, v] : f.node->items()) {
            if (k == "type" || k == "enabled") continue;
            if (!f.seen.count(k)) errors_.add(fmt::format("{}: unknown field \"{}\"", context_, k));
        }
    }

    std::string where() const override {
        std::string s;
        // Starts at 1 because the bottom frame is the component itself and has no label. In the
        // third record of a list enemies this gives "enemies[2]", and bad then adds ".speed".
        for (size_t i = 1; i < stack_.size(); ++i)
            s += stack_[i].label;
        return s;
    }

protected:
    struct Frame {
        const Json* node;
        std::string label;
        std::set<std::string> seen;
        bool list = false;
    };

    // Finds the value for a field in the current frame: by name in an object, or the
    // element itself in a list.
    const Json* find(std::string_view name) {
        Frame& f = stack_.back();
        if (name.empty()) return f.node;
        if (!f.node->is_object()) return nullptr;
        auto it = f.node->find(std::string(name));
        if (it == f.node->end()) return nullptr;
        f.seen.insert(std::string(name));
        return &*it;
    }
    void bad(std::string_view name, std::string_view want) {
        errors_.add(fmt::format("{}: field \"{}{}{}\" must be {}", context_, where(),
                                where().empty() ? "" : ".", name, want));
    }

    void boolean(std::string_view n, bool& v) override {
        if (auto j = find(n)) {
            if (j->is_boolean())
                v = *j;
            else if (j->is_number_integer())
                v = int(*j) != 0;
            else
                bad(n, "true or false");
        }
    }
    void integer(std::string_view n, int& v) override {
        if (auto j = find(n)) {
            if (j->is_number_integer())
                v = int(j->get<int64_t>());
            else if (j->is_number())
                v = int(j->get<double>());
            else
                bad(n, "a whole number");
        }
    }
    void integer64(std::string_view n, int64_t& v) override {
        if (auto j = find(n)) {
            if (j->is_number())
                v = j->get<int64_t>();
            else
                bad(n, "a whole number");
        }
    }
    void number(std::string_view n, float& v) override {
        if (auto j = find(n)) {
            if (j->is_number())
                v = j->get<float>();
            else
                bad(n, "a number");
        }
    }
    void text(std::string_view n, std::string& v) override {
        if (auto j = find(n)) {
            if (j->is_string())
                v = j->get<std::string>();
            else
                bad(n, "text");
        }
    }
    // Takes from 2 up to count numbers, and components past the end of the list keep their value:
    // [1, 2] on a vec3 leaves z alone. A single number fills them all.
    void vec(std::string_view n, float* v, int count) override {
        if (auto j = find(n)) {
            if (j->is_array() && int(j->size()) >= 2 && int(j->size()) <= count) {
                for (size_t i = 0; i < j->size(); ++i) {
                    if (!(*j)[i].is_number()) return bad(n, "a list of numbers");
                    v[i] = (*j)[i].get<float>();
                }
            } else if (j->is_number()) {
                for (int i = 0; i < count; ++i)
                    v[i] = j->get<float>();
            } else {
                bad(n, fmt::format("a list of {} numbers", count));
            }
        }
    }
    void color(std::string_view n, Color& v) override {
        if (auto j = find(n))
            if (!readColor(*j, v)) bad(n, "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])");
    }
    void mask(std::string_view n, LayerMask& v) override {
        if (auto j = find(n)) {
            if (j->is_number_integer()) {
                // Goes through int64_t so that the low 32 bits survive: -1 selects all layers.
                v.bits = uint32_t(j->get<int64_t>());
            } else if (j->is_array()) {
                // A list replaces the mask rather than adding to it. Layers 0 and 3 give 1 | 8 =
                // 9.
                v.bits = 0;
                for (auto& x : *j) {
                    int l = x.is_string() ? Layers::index(x.get<std::string>()) : -1;
                    if (l < 0) {
                        errors_.add(
                            fmt::format("{}: field \"{}\" names an unknown layer {}", context_, n, x.dump()));
                        continue;
                    }
                    v.bits |= 1u << l;
                }
            } else if (j->is_string() && *j == "all") {
                v = LayerMask::all();
            } else {
                bad(n, "a list of layer names");
            }
        }
    }
    // A number is taken as the value itself; a name gives its index, so names must be in value
    // order from 0.
    void enumeration(std::string_view n, int& v, const char* const* names, int count) override {
        if (auto j = find(n)) {
            if (j->is_number_integer()) {
                v = int(*j);
            } else if (j->is_string() && names) {
                std::string s = *j;
                for (int i = 0; i < count; ++i)
                    if (s == names[i]) {
                        v = i;
                        return;
                    }
                bad(n, "one of the names of its kind");
            } else {
                bad(n, "a number or a name");
            }
        }
    }
    // The target may not be built yet, so the path is queued with the field's address and cast for
    // buildObjects to resolve. Without a pending list the path is dropped and the reference keeps
    // its value.
    void reference(std::string_view n, Ref<Object>& r, const std::type_info& type,
                   Object* (*cast)(Object*)) override {
        if (auto j = find(n)) {
            if (j->is_null()) {
                r.reset();
            } else if (j->is_string()) {
                if (pending_)
                    pending_->push_back(PendingRef{&r, *j, refRoot_, &type, cast,
                                                   fmt::format("{}: field \"{}\"", context_, n)});
            } else {
                bad(n, "a path to an object");
            }
        }
    }
    // Sets path and ptr together, and only after a successful load, so a failure leaves the old
    // asset in place. Null or an empty path clears the field.
    void asset(std::string_view n, AssetBase& a, const std::type_info& type, AssetLoader loader) override {
        if (auto j = find(n)) {
            if (j->is_null() || (j->is_string() && j->get<std::string>().empty())) {
                a = AssetBase{};
                return;
            }
            if (!j->is_string()) return bad(n, "an asset path");
            if (!loader) {
                errors_.add(fmt::format("{}: field \"{}\": no loader for assets of type {}", context_, n,
                                        type.name()));
                return;
            }
            std::string err;
            std::string path = *j;
            auto p = loader(path, err);
            if (!p) {
                errors_.add(fmt::format("{}: field \"{}\": {}", context_, n,
                                        err.empty() ? "cannot load " + path : err));
                return;
            }
            a.path = path;
            a.ptr = std::move(p);
        }
    }
    // Hands the JSON length back through count, and Fields resizes the list to it before visiting
    // elements. The data thus sets the length, while elements that existed before keep what their
    // entry leaves out.
    bool beginList(std::string_view n, size_t& count) override {
        const Json* j = find(n);
        if (!j) return false;
        if (!j->is_array()) {
            bad(n, "a list");
            return false;
        }
        count = j->size();
        stack_.push_back(Frame{j, std::string(n), {}, true});
        return true;
    }
    void beginElement(size_t i) override {
        const Json* list = stack_.back().node;
        stack_.push_back(Frame{&(*list)[i], fmt::format("[{}]", i), {}});
    }
    // Unknown keys are checked here and not in endRecord, since a record in a list shares this
    // frame. For a plain value the node is no object and the check does nothing.
    void endElement() override {
        finishRecord();
        stack_.pop_back();
    }
    void endList() override { stack_.pop_back(); }
    bool beginRecord(std::string_view n) override {
        const Json* j = find(n);
        if (!j) return false;
        if (!j->is_object()) {
            bad(n, "a record");
            return false;
        }
        // A record in a list lives in its element's frame.
        recordPushed_.push_back(!n.empty());
        if (!n.empty()) stack_.push_back(Frame{j, "." + std::string(n), {}});
        return true;
    }
    void endRecord() override {
        bool pushed = recordPushed_.back();
        recordPushed_.pop_back();
        if (!pushed) return;
        finishRecord();
        stack_.pop_back();
    }

private:
    void finishRecord() {
        Frame& f = stack_.back();
        if (!f.node->is_object()) return;
        for (auto& [k, v] : f.node->items())
            if (!f.seen.count(k))
                errors_.add(fmt::format("{}: unknown field \"{}{}\"", context_, where() + ".", k));
    }

    LoadErrors& errors_;
    std::string context_;
    SceneObject* refRoot_;
    std::vector<PendingRef>* pending_;
    std::vector<Frame> stack_;
    std::vector<bool> recordPushed_;
};

// Resolves "path:Type#n". A leading '/' searches the world, an empty path or "." means root, and
// other paths are searched from root. Without a type, cast is tried on the object and then on its
// components in order, so the field's own type picks the match. n counts from 0 among components
// of that type: "lamp:Light#1" is the second Light. On failure it returns null and sets why.
Object* resolvePath(World& world, SceneObject* root, std::string_view path, Object* (*cast)(Object*),
                    std::string& why) {
    std::string_view objPath = path, compSel;
    if (auto colon = path.find(':'); colon != std::string_view::npos) {
        objPath = path.substr(0, colon);
        compSel = path.substr(colon + 1);
    }
    SceneObject* obj = nullptr;
    if (!objPath.empty() && objPath[0] == '/') {
        std::string_view rest = objPath.substr(1);
        obj = world.findInactive(rest);
    } else if (objPath.empty() || objPath == ".") {
        obj = root;
    } else {
        obj = root ? root->find(objPath) : nullptr;
    }
    if (!obj) {
        why = "no object at that path";
        return nullptr;
    }
    if (compSel.empty()) {
        if (Object* o = cast(obj)) return o;
        for (auto& c : obj->components())
            if (Object* o = cast(c.get())) return o;
        why = "the object has no component of the field's type";
        return nullptr;
    }
    int want = 0;
    std::string_view type = compSel;
    if (auto hash = compSel.find('#'); hash != std::string_view::npos) {
        type = compSel.substr(0, hash);
        want = std::atoi(std::string(compSel.substr(hash + 1)).c_str());
    }
    int n = 0;
    for (auto& c : obj->components())
        if (c->typeName() == type && n++ == want) {
            if (Object* o = cast(c.get())) return o;
            why = "that component is not of the field's type";
            return nullptr;
        }
    why = fmt::format("the object has no component {}", compSel);
    return nullptr;
}

struct BuildContext {
    World& world;
    std::string file;
    LoadErrors& errors;
    std::vector<PendingRef> pending;
};

// Falls back to def for a value of the wrong shape, and per component for missing ones: with def
// 1, [2, 3] gives (2, 3, 1), and the number 2 gives (2, 2, 2) if uniformOk is set.
glm::vec3 readVec3(const Json& j, glm::vec3 def, bool uniformOk) {
    if (uniformOk && j.is_number()) return glm::vec3(j.get<float>());
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return def;
    glm::vec3 v(def);
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i].is_number()) v[int(i)] = j[i].get<float>();
    return v;
}

// Builds one object and, by recursion, its children from expanded JSON. The object comes back
// inactive whatever its "active" key says; the caller sets that flag, here for children and in
// buildObjects or loadTemplate for a root.
SceneObject* buildOne(BuildContext& ctx, const Json& j, SceneObject* parent, SceneObject* refRoot) {
    std::string name = j.value("name", std::string("Object"));
    SceneObject* obj = ctx.world.create(name, nullptr);
    // Switched off before components are attached, so that no creation step runs while fields and
    // references are incomplete.
    obj->setActive(false);
    if (parent) obj->setParent(parent, false);
    // "$root" marks where a template was merged in, so its relative paths work the same wherever
    // it is placed.
    if (!refRoot || j.value("$root", false)) refRoot = obj;
    std::string where = fmt::format("{}: {}", ctx.file, obj->path());

    static const std::set<std::string> known = {"name",     "active", "layer",      "tag",      "position",
                                                "rotation", "scale",  "components", "children", "$root"};
    for (auto& [k, v] : j.items())
        if (!known.count(k)) ctx.errors.add(fmt::format("{}: unknown key \"{}\"", where, k));

    if (auto l = j.find("layer"); l != j.end()) {
        int layer = l->is_number_integer() ? int(*l)
                    : l->is_string()       ? Layers::index(l->get<std::string>())
                                           : -1;
        if (layer < 0 || layer > 31)
            ctx.errors.add(fmt::format("{}: unknown layer {}", where, l->dump()));
        else
            obj->setLayer(layer);
    }
    if (auto t = j.find("tag"); t != j.end() && t->is_string()) obj->setTag(*t);
    if (auto p = j.find("position"); p != j.end()) obj->setLocalPosition(readVec3(*p, glm::vec3(0), false));
    if (auto r = j.find("rotation"); r != j.end()) obj->setLocalEuler(readVec3(*r, glm::vec3(0), false));
    if (auto s = j.find("scale"); s != j.end()) obj->setLocalScale(readVec3(*s, glm::vec3(1), true));

    if (auto cs = j.find("components"); cs != j.end() && cs->is_array()) {
        std::map<std::string, int> counts;
        for (auto& cj : *cs) {
            std::string type = cj.value("type", "");
            auto c = Registry::make(type);
            if (!c) {
                ctx.errors.add(fmt::format("{}: unknown component type \"{}\"", where, type));
                continue;
            }
            int index = counts[type]++;
            std::string context = fmt::format("{}:{}{}", where, type, index ? fmt::format("#{}", index) : "");
            readFields(*c, cj, context, ctx.errors, refRoot, &ctx.pending);
            // The component has no owner yet, so setEnabled only stores the flag and runs no step.
            if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean()) c->setEnabled(*e);
            obj->attach(std::move(c));
        }
    }
    if (auto ch = j.find("children"); ch != j.end() && ch->is_array())
        for (auto& cj : *ch) {
            SceneObject* kid = buildOne(ctx, cj, obj, refRoot);
            // The parent is still inactive, so this records the flag without waking the child.
            kid->setActive(cj.value("active", true));
        }
    return obj;
}

}  // namespace

void readFields(Component& c, const Json& fields, std::string_view context, LoadErrors& errors,
                SceneObject* refRoot, std::vector<PendingRef>* pending) {
    Reader r(fields, std::string(context), errors, refRoot, pending);
    c.describe(r);
    r.finish();
}

// Returns one root per description, in order. Errors do not stop the build: a faulty object still
// joins the world and a failed reference keeps its old value. A caller that wants all or nothing
// must compare the error count and destroy the roots, as loadTemplate does.
std::vector<SceneObject*> buildObjects(World& world, const std::vector<const Json*>& objects,
                                       std::string_view file, SceneObject* parent, LoadErrors& errors,
                                       bool activate) {
    BuildContext ctx{world, std::string(file), errors, {}};
    std::vector<SceneObject*> roots;
    std::vector<bool> active;
    for (const Json* j : objects) {
        roots.push_back(buildOne(ctx, *j, parent, nullptr));
        active.push_back(j->value("active", true));
    }
    for (auto& p : ctx.pending) {
        std::string why;
        Object* o = resolvePath(world, p.root, p.path, p.cast, why);
        if (!o)
            errors.add(fmt::format("{} refers to \"{}\": {}", p.context, p.path, why));
        else
            *p.target = Ref<Object>(o);
    }
    if (activate)
        for (size_t i = 0; i < roots.size(); ++i)
            roots[i]->setActive(active[i]);
    return roots;
}

// ---- public entry points ----------------------------------------------------------------

bool Loader::loadScene(World& world, std::string_view path, LoadErrors& errors) {
    std::string err;
    auto file = assetFile(path, ".json");
    auto text = readFile(file, err);
    if (!text) {
        errors.add(fmt::format("{}: missing scene file ({})", path, err));
        return false;
    }
    // Compares counts because errors may already hold lines from earlier loads. When this returns
    // false, the objects that could be built are still in the world.
    size_t before = errors.lines.size();
    build(world, *text, file.string(), nullptr, errors);
    return errors.lines.size() == before;
}

std::vector<SceneObject*> Loader::build(World& world, std::string_view jsonText, std::string_view fileName,
                                        SceneObject* parent, LoadErrors& errors) {
    Json j;
    if (!parseJson(jsonText, fileName, j, errors)) return {};
    std::vector<Json> expanded;
    if (j.is_object() && j.contains("objects")) {
        if (!j["objects"].is_array()) {
            errors.add(fmt::format("{}: \"objects\" must be a list", fileName));
            return {};
        }
        for (auto& o : j["objects"])
            expanded.push_back(expandObject(o, fileName, errors));
    } else {
        expanded.push_back(expandObject(j, fileName, errors));
    }
    // Pointers are taken only once expanded is full, since push_back may move its elements.
    std::vector<const Json*> ptrs;
    for (auto& e : expanded)
        ptrs.push_back(&e);
    return buildObjects(world, ptrs, fileName, parent, errors);
}

// Returns a template owned by the cache, or null with the reason in errors. The pointer lasts
// until clearCache, or until a later call finds the prototype gone and replaces the entry.
const Template* Loader::loadTemplate(World& world, std::string_view path, LoadErrors& errors) {
    auto& cache = templateCache();
    if (auto it = cache.find(path); it != cache.end() && it->second->prototype()) return it->second.get();
    const Json* raw = loadRaw(path, errors, 0);
    if (!raw) return nullptr;
    size_t before = errors.lines.size();
    auto roots = buildObjects(world, {raw}, std::string(path), nullptr, errors, false);
    // A template is used whole or not at all: on a new error the built tree is destroyed at once
    // and no Template is cached, so the next call builds again.
    if (roots.empty() || errors.lines.size() != before) {
        for (auto* r : roots)
            world.destroyNow(r);
        return nullptr;
    }
    SceneObject* built = roots.front();
    // Park the built tree as a prototype, out of the scene; it keeps its authored flag.
    bool authoredActive = raw->value("active", true);
    SceneObject* proto = world.createPrototype(built->name());
    // Parent first, flag second: switched on before it is parked, the tree would become active in
    // the scene and run its creation steps.
    built->setParent(proto, false);
    built->setActive(authoredActive);
    auto t = std::make_unique<Template>(std::string(path), Ref<SceneObject>(built));
    const Template* out = t.get();
    cache[std::string(path)] = std::move(t);
    return out;
}

// Clones the prototype instead of building from JSON again; gives null once the prototype no
// longer exists.
SceneObject* Template::instantiate(SceneObject* parent) const {
    SceneObject* p = proto_.get();
    if (!p) return nullptr;
    return p->world().instantiate(*p, parent, true);
}

// Without overrides this clones the cached prototype. With them it builds from JSON: the path is
// put into the override object as its "template", so expandObject merges them as it would for a
// scene entry. Overrides of {"position": [5, 0]} move the object and leave the other keys as the
// template has them.
SceneObject* Loader::instantiate(World& world, std::string_view templatePath, std::string_view overridesJson,
                                 SceneObject* parent, LoadErrors& errors) {
    Json over;
    if (overridesJson.empty())
        over = Json::object();
    else if (!parseJson(overridesJson, templatePath, over, errors))
        return nullptr;
    if (over.empty()) {
        const Template* t = loadTemplate(world, templatePath, errors);
        return t ? t->instantiate(parent) : nullptr;
    }
    over["template"] = std::string(templatePath);
    Json e = expandObject(over, templatePath, errors);
    if (!errors.ok()) return nullptr;
    auto roots = buildObjects(world, {&e}, templatePath, parent, errors);
    return roots.empty() ? nullptr : roots.front();
}

// Makes later loads read the files again. Template pointers obtained from loadTemplate are invalid
// afterwards.
void Loader::clearCache() {
    rawCache().clear();
    templateCache().clear();
}

}  // namespace eng
