/*
 * Turns a component's enabled flag into engine steps, and forwards its routines and delayed calls
 * to the owner's world. The forwarding methods need an owner, as world() goes through it;
 * setEnabled works without one and then just stores the flag.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace eng {

Component::Component() = default;
Component::~Component() = default;

std::string Component::typeName() const {
    if (type_) return type_->name;
    if (auto t = Registry::find(typeid(*this))) return t->name;
    return typeid(*this).name();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (enabled) {
        if (!created_) {
            created_ = true;
            onCreate();
        }
        // onCreate may itself call setEnabled and change both flags; testing them again keeps
        // onEnable from running on a disabled component or a second time for one that went live
        // inside onCreate.
        if (enabled_ && !live_) {
            world().componentLive(*this, true);
            onEnable();
        }
    } else if (live_) {
        world().componentLive(*this, false);
        onDisable();
    }
}

RoutineId Component::start(Routine routine) {
    return world().startRoutine(*this, std::move(routine));
}
void Component::stop(RoutineId id) {
    world().stopRoutine(id);
}
void Component::stopAllRoutines() {
    world().stopRoutinesOf(*this);
}

void Component::invoke(std::string name, float delay, std::function<void()> fn, float period) {
    world().invoke(*this, std::move(name), delay, period, std::move(fn));
}
void Component::cancelInvoke(std::string_view name) {
    world().cancelInvoke(*this, name);
}
void Component::cancelAllInvokes() {
    world().cancelInvokesOf(*this);
}
bool Component::isInvoking(std::string_view name) const {
    return world().isInvoking(*this, name);
}

const Time& Component::time() const {
    return world().time();
}

}  // namespace eng
