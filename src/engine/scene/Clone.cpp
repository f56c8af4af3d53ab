/*
 * Copies objects and components by running each component's own describe twice: Collector reads
 * the source's fields into a flat list, then Writer plays that list back into the copy. Cloning a
 * tree takes two passes. copyTree first builds all the objects and components and records in a map
 * which copy stands for which source; only then are fields written, so that a reference to any
 * copied object, even one later in the tree, can be redirected to its copy.
 */
#include "engine/scene/Clone.h"

#include <unordered_map>
#include <variant>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace eng {
namespace {

using Value = std::variant<bool, int, int64_t, float, std::string, glm::vec4, Color, LayerMask, Ref<Object>,
                           AssetBase, size_t>;

/// Reads every designer field of a component into a flat list, in visiting order.
class Collector final : public Fields {
public:
    std::vector<Value> values;

protected:
    void boolean(std::string_view, bool& v) override { values.emplace_back(v); }
    void integer(std::string_view, int& v) override { values.emplace_back(v); }
    void integer64(std::string_view, int64_t& v) override { values.emplace_back(v); }
    void number(std::string_view, float& v) override { values.emplace_back(v); }
    void text(std::string_view, std::string& v) override { values.emplace_back(v); }
    // Vectors of every length are stored as a vec4 padded with zeros, so n must not exceed 4; a
    // pair (3, 5) is kept as (3, 5, 0, 0).
    void vec(std::string_view, float* v, int n) override {
        glm::vec4 x(0);
        for (int i = 0; i < n; ++i)
            x[i] = v[i];
        values.emplace_back(x);
    }
    void color(std::string_view, Color& v) override { values.emplace_back(v); }
    void mask(std::string_view, LayerMask& v) override { values.emplace_back(v); }
    void enumeration(std::string_view, int& v, const char* const*, int) override { values.emplace_back(v); }
    void reference(std::string_view, Ref<Object>& r, const std::type_info&, Object* (*)(Object*)) override {
        values.emplace_back(r);
    }
    void asset(std::string_view, AssetBase& a, const std::type_info&, AssetLoader) override {
        values.emplace_back(a);
    }
    bool beginList(std::string_view, size_t& n) override {
        values.emplace_back(n);
        return true;
    }
    void beginElement(size_t) override {}
    void endElement() override {}
    void endList() override {}
    bool beginRecord(std::string_view) override { return true; }
    void endRecord() override {}
};

/// Writes a collected list onto a fresh component, remapping references.
class Writer final : public Fields {
public:
    // Keeps a reference to the list, so the Collector that owns it must outlive the Writer. A null
    // map leaves references as they were in the source.
    Writer(const std::vector<Value>& v, const std::unordered_map<Object*, Object*>* map)
        : values_(v), map_(map) {}

protected:
    // Values carry no names, only their order, so both describe calls must visit the same fields
    // in the same sequence. std::get throws when the stored type differs from the one asked for.
    template <class T>
    const T& next() {
        return std::get<T>(values_[i_++]);
    }
    void boolean(std::string_view, bool& v) override { v = next<bool>(); }
    void integer(std::string_view, int& v) override { v = next<int>(); }
    void integer64(std::string_view, int64_t& v) override { v = next<int64_t>(); }
    void number(std::string_view, float& v) override { v = next<float>(); }
    void text(std::string_view, std::string& v) override { v = next<std::string>(); }
    void vec(std::string_view, float* v, int n) override {
        const glm::vec4& x = next<glm::vec4>();
        for (int i = 0; i < n; ++i)
            v[i] = x[i];
    }
    void color(std::string_view, Color& v) override { v = next<Color>(); }
    void mask(std::string_view, LayerMask& v) override { v = next<LayerMask>(); }
    void enumeration(std::string_view, int& v, const char* const*, int) override { v = next<int>(); }
    // A reference into the cloned tree moves to the matching copy, while one to something outside
    // it keeps its target. If a parent's field names its own child, the cloned parent names the
    // cloned child.
    void reference(std::string_view, Ref<Object>& r, const std::type_info&, Object* (*)(Object*)) override {
        Ref<Object> src = next<Ref<Object>>();
        Object* o = src.get();
        if (o && map_) {
            auto it = map_->find(o);
            if (it != map_->end()) o = it->second;
        }
        r = Ref<Object>(o);
    }
    // The loader is not called: the copy takes over the asset value that the source holds.
    void asset(std::string_view, AssetBase& a, const std::type_info&, AssetLoader) override {
        a = next<AssetBase>();
    }
    bool beginList(std::string_view, size_t& n) override {
        // The count was collected ahead of the elements and has to be read back at the same point,
        // or every later value would be off by one.
        n = next<size_t>();
        return true;
    }
    void beginElement(size_t) override {}
    void endElement() override {}
    void endList() override {}
    bool beginRecord(std::string_view) override { return true; }
    void endRecord() override {}

private:
    const std::vector<Value>& values_;
    const std::unordered_map<Object*, Object*>* map_;
    size_t i_ = 0;
};

struct Pair {
    const Component* from;
    Component* to;
};

SceneObject* copyTree(World& world, const SceneObject& src, SceneObject* parent,
                      std::unordered_map<Object*, Object*>& map, std::vector<Pair>& pairs,
                      bool rootInactive) {
    SceneObject* dst = world.create(src.name(), nullptr);
    // Built inactive at the scene root, then moved: no step runs until all is copied.
    dst->setActive(false);
    // The parent is set before the local position, rotation and scale, so these are the source's
    // values relative to the new parent; under a different parent the clone may stand elsewhere in
    // the world.
    if (parent) dst->setParent(parent, false);
    dst->setLayer(src.layer());
    dst->setTag(src.tag());
    dst->setLocalPosition(src.localPosition());
    dst->setLocalRotation(src.localRotation());
    dst->setLocalScale(src.localScale());
    map[const_cast<SceneObject*>(&src)] = dst;
    for (auto& c : src.components()) {
        const ComponentType* t = c->type() ? c->type() : Registry::find(typeid(*c));
        // A component without a registered type is left out of both map and pairs, and the rest of
        // the object is still copied.
        if (!t) {
            log::error("{}: the component {} is not registered and cannot be copied", src.path(),
                       typeid(*c).name());
            continue;
        }
        auto copy = Registry::make(t->name);
        // Set before attaching, so that a disabled component joins its object already disabled.
        copy->setEnabled(c->enabled());
        Component* raw = dst->attach(std::move(copy));
        // Components are mapped as well as objects, since a reference field may point at either.
        map[c.get()] = raw;
        pairs.push_back({c.get(), raw});
    }
    for (auto& ch : src.children()) {
        SceneObject* k = copyTree(world, *ch, dst, map, pairs, false);
        // The child's own flag can be restored here because the clone's root is still inactive.
        k->setActive(ch->activeSelf());
    }
    (void)rootInactive;
    return dst;
}

}  // namespace

SceneObject* cloneObject(World& world, const SceneObject& source, SceneObject* parent, bool keepActive) {
    std::unordered_map<Object*, Object*> map;
    std::vector<Pair> pairs;
    SceneObject* root = copyTree(world, source, parent, map, pairs, true);
    for (auto& p : pairs) {
        Collector col;
        // describe is not const because it serves writing too; Collector only reads through the
        // references it is given, which is why the cast is acceptable here.
        const_cast<Component*>(p.from)->describe(col);
        Writer w(col.values, &map);
        p.to->describe(w);
    }
    // Activation comes last, once every field is written. Otherwise the root stays inactive, and
    // the caller decides when to activate it.
    if (keepActive && source.activeSelf()) root->setActive(true);
    return root;
}

// Both components should be of the same type, since the values are matched by order alone. With no
// map, the target refers to the same objects as the source.
void copyFields(Component& from, Component& to) {
    Collector col;
    from.describe(col);
    Writer w(col.values, nullptr);
    to.describe(w);
}

}  // namespace eng
