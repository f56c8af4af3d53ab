/*
 * Keeps one process-wide table of component types, owned by name and indexed by C++ type, and
 * builds components from it. Entries stay in place once added, so a ComponentType pointer handed
 * out remains valid while the program runs.
 */
#include "engine/scene/Registry.h"

#include <map>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace eng {
namespace {
struct Tables {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

void Registry::addType(ComponentType t) {
    auto& tb = tables();
    auto it = tb.byName.find(t.name);
    if (it != tb.byName.end()) return;  // registering twice (a relaunch) is harmless
    auto p = std::make_unique<ComponentType>(std::move(t));
    // One C++ type added under two names keeps both names, while the lookup by type gives the
    // later entry.
    tb.byType[p->type] = p.get();
    tb.byName.emplace(p->name, std::move(p));
}

const ComponentType* Registry::find(std::string_view name) {
    auto& tb = tables();
    auto it = tb.byName.find(name);
    return it == tb.byName.end() ? nullptr : it->second.get();
}

const ComponentType* Registry::find(const std::type_info& type) {
    auto& tb = tables();
    auto it = tb.byType.find(std::type_index(type));
    return it == tb.byType.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::make(std::string_view name) {
    const ComponentType* t = find(name);
    if (!t) return nullptr;
    auto c = t->make();
    c->type_ = t;
    return c;
}

}  // namespace eng
