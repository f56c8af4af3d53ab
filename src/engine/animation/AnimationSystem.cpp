/*
 * Drives the animated components of a world. Components join on enable and leave on disable,
 * finding their system through a process-wide list of world and system pairs; the world calls
 * animate() through the frame hooks. Leaving only empties a slot, and animate() sweeps empty slots
 * after its walk, so indices hold while components come and go.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::vector<std::pair<const World*, AnimationSystem*>>& systems() {
    static std::vector<std::pair<const World*, AnimationSystem*>> s;
    return s;
}
}  // namespace

void AnimatedComponent::onEnable() {
    if (auto* s = AnimationSystem::of(world()))
        s->join(*this);
    else
        log::warn("{}: {} does not animate: no animation system is installed", object().path(), typeName());
}

void AnimatedComponent::onDisable() {
    if (auto* s = AnimationSystem::of(world())) s->leave(*this);
}

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    systems().emplace_back(&world, this);
    world.setHooks(this);
    // Objects built before the system came still animate.
    for (auto* c : world.findObjectsOfType<AnimatedComponent>())
        if (c->isActiveAndEnabled()) join(*c);
}

AnimationSystem::~AnimationSystem() {
    world_.removeHooks(this);
    std::erase_if(systems(), [this](auto& p) { return p.second == this; });
}

AnimationSystem* AnimationSystem::of(const World& world) {
    for (auto& [w, s] : systems())
        if (w == &world) return s;
    return nullptr;
}

// Joining twice has no effect, so a component is not advanced twice a frame.
void AnimationSystem::join(AnimatedComponent& c) {
    for (auto& m : members_)
        if (m.get() == &c) return;
    members_.emplace_back(&c);
}

void AnimationSystem::leave(AnimatedComponent& c) {
    for (auto& m : members_)
        if (m.get() == &c) {
            // Erasing here would shift later members under a running animate() and make it skip
            // one.
            m.reset();
            holes_ = true;
        }
}

size_t AnimationSystem::count() const {
    return size_t(std::count_if(members_.begin(), members_.end(), [](auto& m) { return bool(m); }));
}

void AnimationSystem::animate(float delta) {
    float real = world_.time().unscaledDelta;
    // Members may join (an event enables an object) or leave while we walk: index, and
    // only up to the size at the start; newcomers begin next frame.
    size_t n = members_.size();
    // A component at slot 1 of 4 that is disabled and enabled again during the walk lands in slot
    // 4, beyond n, and waits for the next frame.
    for (size_t i = 0; i < n; ++i) {
        AnimatedComponent* c = members_[i].get();
        if (!c) {
            // Any empty slot asks for the sweep, whoever emptied it.
            holes_ = true;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        c->advance(c->unscaledTime ? real : delta);
    }
    if (holes_) {
        std::erase_if(members_, [](auto& m) { return !m; });
        holes_ = false;
    }
}

AnimationSystem& installAnimation(Engine& engine) {
    if (auto* s = engine.service<AnimationSystem>()) return *s;
    return engine.addService<AnimationSystem>(engine.world());
}

}  // namespace eng
