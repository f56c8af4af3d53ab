/*
 * Hands out scene objects by template name and takes them back, telling free from used by the
 * active flag alone. GetObjectFree copies the template only when its list has no inactive
 * instance; FreeObject deactivates the object and parks it. The lists hold references, so an
 * instance destroyed elsewhere reads as empty and is dropped when a scan reaches it.
 */
#include "foundation/util/PoolingObject.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "foundation/util/AppState.h"

namespace Drevak {
namespace {
struct PoolState : eng::Service {
    /// Template name -> every instance made from it, in the order made.
    std::map<std::string, std::vector<eng::Ref<eng::SceneObject>>, std::less<>> lists;
};

eng::SceneObject* makeInstance(const eng::SceneObject& templ) {
    eng::SceneObject* inst = templ.world().instantiate(templ, nullptr, true);
    // An instance handed out inactive would read as free and be handed out a second time
    // while still in use.
    if (!inst->activeSelf()) inst->setActive(true);
    return inst;
}
}  // namespace

eng::SceneObject* PoolingObject::GetObjectFree(const eng::SceneObject& templ) {
    auto& lists = appState<PoolState>().lists;
    auto& list = lists[templ.name()];
    // The index moves on only past an instance in use: erasing shifts the next entry into slot i,
    // which must be looked at too.
    for (size_t i = 0; i < list.size();) {
        eng::SceneObject* obj = list[i].get();
        if (!obj) {
            // Destroyed by someone else (with the level map it hung under, say).
            list.erase(list.begin() + std::ptrdiff_t(i));
            continue;
        }
        if (!obj->activeSelf()) {
            obj->setActive(true);
            return obj;
        }
        ++i;
    }
    eng::SceneObject* inst = makeInstance(templ);
    list.push_back(inst);
    return inst;
}

eng::SceneObject* PoolingObject::GetObjectFree(const eng::Template& templ) {
    if (!templ.prototype()) {
        eng::log::error("the template {} is gone and cannot be pooled", templ.path());
        return nullptr;
    }
    return GetObjectFree(*templ.prototype());
}

void PoolingObject::FreeObject(eng::SceneObject* obj) {
    if (!obj) return;
    // This comes before the pool lookup, so a listed object counts as free even when there is no
    // pool to park it under.
    obj->setActive(false);
    PoolingObject* pool = Instance();
    if (!pool) {
        eng::log::error("{} was freed with no pool in the scene and stays where it is", obj->path());
        return;
    }
    obj->setParent(&pool->object(), true);
    obj->setLocalPosition(glm::vec3(0));
}

void PoolingObject::FreeAllObject() {
    for (auto& [name, list] : appState<PoolState>().lists) {
        // The copy keeps the loop valid should deactivating an object run code that adds to or
        // drops from this list.
        std::vector<eng::Ref<eng::SceneObject>> copy = list;
        for (auto& ref : copy)
            if (eng::SceneObject* obj = ref.get()) FreeObject(obj);
    }
}

void PoolingObject::DestroyAllObjectPooling() {
    auto& lists = appState<PoolState>().lists;
    for (auto& [name, list] : lists)
        for (auto& ref : list)
            if (eng::SceneObject* obj = ref.get()) obj->world().destroy(obj);
    // The objects last until the end of the frame, but with the lists cleared now none can be
    // handed out meanwhile.
    lists.clear();
}

size_t PoolingObject::listedCount(std::string_view templateName) {
    auto& lists = appState<PoolState>().lists;
    // Unlike operator[], find adds no empty list for an unknown name.
    auto it = lists.find(templateName);
    return it == lists.end() ? 0 : it->second.size();
}

}  // namespace Drevak
