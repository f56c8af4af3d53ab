/*
 * Brings a routine from code without a component onto the main loop: `post` queues a job on the
 * current world's dispatcher, and that job finds or makes the host and starts the routine on it.
 */
#include "foundation/util/RoutineHost.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Drevak {
namespace {
RoutineHost* host(eng::World& world) {
    // One host per world; the reference reads empty once that world is gone.
    static eng::Ref<RoutineHost> current;
    // A host of another world, or one that is inactive or disabled, is passed over: a new one is
    // made and takes its place in `current`.
    if (RoutineHost* h = current.get(); h && &h->world() == &world && h->isActiveAndEnabled()) return h;
    eng::SceneObject* obj = world.create("RoutineHost");
    current = obj->add<RoutineHost>();
    return current.get();
}
}  // namespace

void RoutineHost::post(std::function<eng::Routine()> make) {
    eng::World* world = eng::World::current();
    if (!world) {
        eng::log::error("a routine was posted with no running world and is dropped");
        return;
    }
    // `make` is called inside the job, so the routine object is not created before the dispatcher
    // drains.
    world->dispatcher().post([world, make = std::move(make)] { host(*world)->start(make()); });
}

eng::Routine RoutineHost::after(double delay, std::function<void()> fn) {
    co_await eng::seconds(delay);
    fn();
}

}  // namespace Drevak
