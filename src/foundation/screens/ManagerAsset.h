#pragma once
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

namespace GamePlugins {

/// Makes a UI manager from its template asset at the scene root, named after the path in
/// square brackets ("[Screen/ScreenManager]"). Throws when the asset cannot be loaded.
eng::SceneObject* instantiateManagerAsset(std::string_view path);

/// The manager held in `slot`; else one made from its asset and held there. Throws when
/// the asset cannot be loaded or holds no M.
template <class M>
M* managerInstance(eng::Ref<M>& slot, std::string_view path, const char* typeName) {
    if (M* m = slot.get()) return m;
    M* m = instantiateManagerAsset(path)->template get<M>();
    if (!m) throw std::runtime_error(std::string(path) + " holds no " + typeName);
    slot = m;
    return m;
}

/// "True" or "False", as the framework's log lines write flags.
inline const char* flagText(bool b) {
    return b ? "True" : "False";
}

/// The clip behind a scene-set clip field, or null.
inline std::shared_ptr<eng::AnimationClip> clipOf(const eng::Asset<eng::AnimationClip>& a) {
    return std::static_pointer_cast<eng::AnimationClip>(a.ptr);
}

/// Places a screen or popup at that sibling index (the engine clamps it to the last
/// place) and keeps the number as asked in `sortOrder`; -1 is ignored.
inline void changeSortOrder(eng::SceneObject& obj, int& sortOrder, int newSortOrder) {
    if (newSortOrder == -1) return;
    obj.setSiblingIndex(size_t(std::max(0, newSortOrder)));
    sortOrder = newSortOrder;
}

/// Adds a finished screen or closed popup to its manager's cache; false when it is listed
/// there already (finished twice), which leaves the list as it is.
template <class T>
bool cacheOnce(std::vector<eng::Ref<T>>& cache, T* item) {
    if (std::any_of(cache.begin(), cache.end(), [item](const eng::Ref<T>& r) { return r.get() == item; }))
        return false;
    cache.push_back(item);
    return true;
}

}  // namespace GamePlugins
