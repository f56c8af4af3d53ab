#pragma once
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "platform/Java.h"

namespace orvex::sdk {

/// Makes the Java plug-in object `className`, bound to the app's activity with `listener`
/// as its listener; an empty object (and a warning naming `what`) when the plug-in is not
/// there, so that every later call on it does nothing.
inline plat::JavaObject makePlugin(const char* className, std::shared_ptr<plat::JavaProxy> listener,
                                   std::string_view what) {
    try {
        // The engine's player class holds the app's activity in a static field.
        plat::JavaObject activity =
            plat::JavaClass("app.Player").getStatic<plat::JavaObject>("currentActivity");
        return plat::JavaObject(className, activity, std::move(listener));
    } catch (const plat::JavaException& e) {
        eng::log::warn("{} unavailable: {}", what, e.what());
        return {};
    }
}

/// Calls a plug-in method. A missing plug-in, or one that throws, answers `R{}` (false
/// for a show), with a warning naming `what`: a failing plug-in never takes the game down.
template <class R = void, class... A>
R callPlugin(const plat::JavaObject& plugin, std::string_view what, std::string_view method, A&&... args) {
    if (!plugin) return R();
    try {
        return plugin.call<R>(method, std::forward<A>(args)...);
    } catch (const plat::JavaException& e) {
        eng::log::warn("{} {}: {}", what, method, e.what());
        return R();
    }
}

}  // namespace orvex::sdk
