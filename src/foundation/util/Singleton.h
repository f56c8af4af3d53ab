#pragma once
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace Drevak {

/// Base of scene components of which the game expects one live instance, reached through
/// `T::Instance()`. Every creation step registers its own component, so the instance made
/// last wins; every destroy step clears the slot, and the next read looks the scene up.
/// A subclass that overrides onCreate or onDestroy calls this base first.
template <class T>
class Singleton : public eng::Component {
public:
    /// The registered component; else the first active component of type T in the scene,
    /// which is then registered; else null, after an error line. Also serves as a plain
    /// scene lookup for a component type that does not derive from Singleton<T>.
    static T* Instance() {
        T* found = Existing();
        if (!found) eng::log::error("Instance doesn't exist");
        return found;
    }
    /// The same lookup without the error line, for callers to whom a missing instance is no
    /// fault (a map's mechanisms that stand in a scene before, or without, their hero).
    static T* Existing() {
        if (T* p = instance_.get()) return p;
        eng::World* world = eng::World::current();
        T* found = world ? world->template findObjectOfType<T>() : nullptr;
        if (found) instance_ = found;
        return found;
    }

protected:
    void onCreate() override { instance_ = dynamic_cast<T*>(this); }
    void onDestroy() override { instance_.reset(); }

private:
    // A reference rather than a pointer: it reads empty once its component is gone, so a
    // relaunched app never sees the instance of the last one.
    static inline eng::Ref<T> instance_;
};

}  // namespace Drevak
