#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class SceneObject;
class Component;

/// A colour in linear 0..1 floats; data may write it as "#rrggbb", "#rrggbbaa" or [r,g,b,a].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color hex(uint32_t rgba) {
        return {float((rgba >> 24) & 255) / 255.f, float((rgba >> 16) & 255) / 255.f,
                float((rgba >> 8) & 255) / 255.f, float(rgba & 255) / 255.f};
    }
};

/// A set of layers, by bit. Data writes it as a list of layer names or a number.
struct LayerMask {
    uint32_t bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static LayerMask all() { return {0xffffffffu}; }
};

/// Untyped base of object and component references kept in designer fields.
struct RefSlot {
    uint32_t* slot;
    uint32_t* gen;
};

/// Untyped base of an asset held by a designer field: a path and what it loaded.
struct AssetBase {
    std::string path;
    std::shared_ptr<void> ptr;
    explicit operator bool() const { return ptr != nullptr; }
};

/// A loaded asset of type T (sprite, clip, template...), shared by every user.
template <class T>
struct Asset : AssetBase {
    T* get() const { return static_cast<T*>(ptr.get()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
};

/// Loads assets by type for the readers of designer fields.
using AssetLoader = std::shared_ptr<void> (*)(std::string_view path, std::string& error);

/// How a type of enumeration reads from data: names in value order, or numbers.
template <class E>
struct EnumNames {
    static constexpr const char* const* names = nullptr;
    static constexpr int count = 0;
};

/// Visits the designer fields of a component. One declaration serves loading from data,
/// cloning with references remapped, and naming fields in error messages.
///
///     void Beacon::describe(Fields& f) { f("lamp", lamp); f("period", period); }
class Fields {
public:
    virtual ~Fields() = default;

    void operator()(std::string_view name, bool& v) { boolean(name, v); }
    void operator()(std::string_view name, int& v) { integer(name, v); }
    void operator()(std::string_view name, int64_t& v) { integer64(name, v); }
    void operator()(std::string_view name, float& v) { number(name, v); }
    void operator()(std::string_view name, double& v) {
        float f = float(v);
        number(name, f);
        v = f;
    }
    void operator()(std::string_view name, std::string& v) { text(name, v); }
    void operator()(std::string_view name, glm::vec2& v) { vec(name, &v.x, 2); }
    void operator()(std::string_view name, glm::vec3& v) { vec(name, &v.x, 3); }
    void operator()(std::string_view name, glm::vec4& v) { vec(name, &v.x, 4); }
    void operator()(std::string_view name, Color& v) { color(name, v); }
    void operator()(std::string_view name, LayerMask& v) { mask(name, v); }

    template <class E>
    requires std::is_enum_v<E>
    void operator()(std::string_view name, E& v) {
        int i = int(v);
        enumeration(name, i, EnumNames<E>::names, EnumNames<E>::count);
        v = E(i);
    }

    template <class T>
    void operator()(std::string_view name, Ref<T>& r) {
        reference(name, reinterpret_cast<Ref<Object>&>(r), typeid(T), &castTo<T>);
    }

    template <class T>
    void operator()(std::string_view name, Asset<T>& a) {
        asset(name, a, typeid(T), loaderFor<T>());
    }

    template <class T>
    void operator()(std::string_view name, std::vector<T>& list) {
        size_t n = list.size();
        if (!beginList(name, n)) return;
        list.resize(n);
        for (size_t i = 0; i < n; ++i) {
            beginElement(i);
            element(list[i]);
            endElement();
        }
        endList();
    }

    /// A nested record with its own describe().
    template <class T>
    requires requires(T t, Fields& f) { t.describe(f); }
    void operator()(std::string_view name, T& rec) {
        if (!beginRecord(name)) return;
        rec.describe(*this);
        endRecord();
    }

    /// Asset types register their loader once.
    template <class T>
    static void setLoader(AssetLoader loader) {
        loaderSlot<T>() = loader;
    }

    /// The field path being visited, for messages ("enemies[2].speed").
    virtual std::string where() const { return {}; }

protected:
    // Each visitor implements these for one job.
    virtual void boolean(std::string_view name, bool& v) = 0;
    virtual void integer(std::string_view name, int& v) = 0;
    virtual void integer64(std::string_view name, int64_t& v) = 0;
    virtual void number(std::string_view name, float& v) = 0;
    virtual void text(std::string_view name, std::string& v) = 0;
    virtual void vec(std::string_view name, float* v, int n) = 0;
    virtual void color(std::string_view name, Color& v) = 0;
    virtual void mask(std::string_view name, LayerMask& v) = 0;
    virtual void enumeration(std::string_view name, int& v, const char* const* names, int count) = 0;
    virtual void reference(std::string_view name, Ref<Object>& r, const std::type_info& type,
                           Object* (*cast)(Object*)) = 0;
    virtual void asset(std::string_view name, AssetBase& a, const std::type_info& type,
                       AssetLoader loader) = 0;
    /// Enters a list; `n` holds the current size and returns the size to use.
    virtual bool beginList(std::string_view name, size_t& n) = 0;
    virtual void beginElement(size_t index) = 0;
    virtual void endElement() = 0;
    virtual void endList() = 0;
    virtual bool beginRecord(std::string_view name) = 0;
    virtual void endRecord() = 0;

private:
    template <class T>
    void element(T& v) {
        (*this)(std::string_view{}, v);
    }
    template <class T>
    static Object* castTo(Object* o) {
        return dynamic_cast<T*>(o) ? o : nullptr;
    }
    template <class T>
    static AssetLoader& loaderSlot() {
        static AssetLoader l = nullptr;
        return l;
    }
    template <class T>
    static AssetLoader loaderFor() {
        return loaderSlot<T>();
    }
};

/// A visitor that passes every field by, lists and records included: a small visitor
/// that looks for one field derives from it and overrides only what it looks at.
class FieldSearch : public Fields {
protected:
    void boolean(std::string_view, bool&) override {}
    void integer(std::string_view, int&) override {}
    void integer64(std::string_view, int64_t&) override {}
    void number(std::string_view, float&) override {}
    void text(std::string_view, std::string&) override {}
    void vec(std::string_view, float*, int) override {}
    void color(std::string_view, Color&) override {}
    void mask(std::string_view, LayerMask&) override {}
    void enumeration(std::string_view, int&, const char* const*, int) override {}
    void reference(std::string_view, Ref<Object>&, const std::type_info&, Object* (*)(Object*)) override {}
    void asset(std::string_view, AssetBase&, const std::type_info&, AssetLoader) override {}
    bool beginList(std::string_view, size_t&) override { return false; }
    void beginElement(size_t) override {}
    void endElement() override {}
    void endList() override {}
    bool beginRecord(std::string_view) override { return false; }
    void endRecord() override {}
};

}  // namespace eng
