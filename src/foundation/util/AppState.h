#pragma once
#include <type_traits>

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace Drevak {

/// State behind the game's static members (event handlers, the object pool's lists, the
/// play timer, installed bridges). It is held as a service of the running engine, made on
/// first use, so that it lives and dies with the app: a relaunched app starts clean.
///
///     struct PoolState : eng::Service { ... };
///     auto& lists = appState<PoolState>().lists;
template <class T>
T& appState() {
    static_assert(std::is_base_of_v<eng::Service, T>, "app state is held as an engine service");
    eng::Engine* engine = eng::Engine::current();
    if (!engine) {
        // Only reachable from code run outside an app; keep it working, but say so.
        eng::log::error("game state used with no running engine");
        static T orphan;
        return orphan;
    }
    if (T* state = engine->service<T>()) return *state;
    return engine->addService<T>();
}

}  // namespace Drevak
