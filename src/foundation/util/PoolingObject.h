#pragma once
#include <string_view>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Loader.h"
#include "foundation/util/Singleton.h"

namespace Drevak {

/// The object pool of the level: enemies, items, coins, effects and projectiles are taken
/// from it and handed back, so that a replayed level reuses the objects of the last one.
///
/// Instances are listed by the object name of the template they were made from: every
/// template given to the pool needs a name of its own. An instance is free exactly when
/// its object is inactive; whoever takes one keeps it active and hands it back through
/// FreeObject. Free instances are parked under the pool's scene object at local position
/// zero. The lists belong to the app, not to the pool's object.
class PoolingObject final : public Singleton<PoolingObject> {
public:
    /// An active instance of the template: the first free one listed under its name, else
    /// a new copy at the scene root with the template's placement. A reused instance stays
    /// parked under the pool until the caller moves it.
    static eng::SceneObject* GetObjectFree(const eng::SceneObject& templ);
    static eng::SceneObject* GetObjectFree(const eng::Template& templ);
    /// The same, for a template reached through one of its components: returns the
    /// instance's component of that type.
    template <class T>
    requires std::is_base_of_v<eng::Component, T>
    static T* GetObjectFree(const T& templ) {
        eng::SceneObject* obj = GetObjectFree(templ.object());
        return obj ? obj->get<T>() : nullptr;
    }

    /// Deactivates the object and parks it under the pool's object at local position zero.
    /// Any object can be parked; one the pool never made stays out of every list.
    static void FreeObject(eng::SceneObject* obj);
    /// Frees every listed instance that still exists.
    static void FreeAllObject();
    /// Destroys every listed instance (at the end of the frame) and forgets all lists.
    static void DestroyAllObjectPooling();

    /// Entries listed under a template name, including destroyed ones not yet dropped.
    static size_t listedCount(std::string_view templateName);
};

}  // namespace Drevak
