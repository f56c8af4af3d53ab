#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace Drevak {

/// Runs routines handed to the main loop by code that has no scene component of its own
/// (a delayed resource add of a static class). It sits on a scene object made on first
/// use, so its routines end with the app's world.
class RoutineHost final : public eng::Component {
public:
    /// Posts the routine to the world's main-thread dispatcher; it starts on the host when
    /// the dispatcher is next drained (at the start of the next frame).
    static void post(std::function<eng::Routine()> make);

    /// A routine that waits `delay` seconds of game time, then runs `fn`.
    static eng::Routine after(double delay, std::function<void()> fn);
};

}  // namespace Drevak
