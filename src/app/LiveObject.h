#pragma once
#include "engine/scene/World.h"

namespace brick {

/// The live component of this type, active or not; null (silently) when there is none.
/// The game's links look their targets up per call: nothing of the scene outlives a
/// relaunch, and some objects (the screens) are made only on first use.
template <class T>
T* liveObject() {
    eng::World* world = eng::World::current();
    return world ? world->findObjectOfType<T>(true) : nullptr;
}

}  // namespace brick
