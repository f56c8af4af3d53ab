#pragma once
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Loader.h"
#include "engine/scene/World.h"

namespace GamePlugins::uitemplates {

/// The first template of the list whose prototype holds a T, or null. A template that
/// does not load is a broken asset and throws, naming it; `kind` says "screen" or "popup".
template <class T>
const eng::Template* holding(eng::World& world, const std::vector<std::string>& paths, const char* kind) {
    for (auto& path : paths) {
        eng::LoadErrors errors;
        const eng::Template* t = eng::Loader::loadTemplate(world, path, errors);
        if (!t) throw std::runtime_error(std::string(kind) + " template " + path + ": " + errors.joined());
        if (t->prototype() && t->prototype()->get<T>()) return t;
    }
    return nullptr;
}

/// A new T under `parent` from the first template that holds one. Throws when no template
/// does: a screen or popup type must have one.
template <class T>
T* instantiate(eng::World& world, const std::vector<std::string>& paths, eng::SceneObject* parent,
               const char* kind) {
    const eng::Template* t = holding<T>(world, paths, kind);
    if (!t) throw std::logic_error(std::string("no ") + kind + " template holds a " + typeid(T).name());
    eng::SceneObject* obj = t->instantiate(parent);
    return obj->get<T>();
}

}  // namespace GamePlugins::uitemplates
