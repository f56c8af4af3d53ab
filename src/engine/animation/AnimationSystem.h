#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Component.h"

namespace eng {

/// A component that the animation system advances once a frame, after tweens and before
/// the late frame steps: animators, skeleton tracks, clip players. It takes part while
/// active and enabled. Subclasses that override onEnable/onDisable call these.
class AnimatedComponent : public Component {
public:
    /// When set, plays on real time, through time scale 0 (screens and popups).
    bool unscaledTime = false;

    void onEnable() override;
    void onDisable() override;

    /// Moves the animation on by `delta` seconds (already game or real time, as chosen).
    virtual void advance(float delta) = 0;
};

/// Advances every active animated component of one world in the frame's animate step.
/// Game time stands still at time scale 0; components marked unscaled go on.
class AnimationSystem final : public Service, public FrameHooks {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;

    /// The system of a world, or null when none is installed.
    static AnimationSystem* of(const World& world);

    void animate(float delta) override;

    void join(AnimatedComponent& c);
    void leave(AnimatedComponent& c);
    size_t count() const;

private:
    World& world_;
    std::vector<Ref<AnimatedComponent>> members_;
    bool holes_ = false;
};

/// Adds the animation system to the engine and hooks it into the world's frame.
AnimationSystem& installAnimation(Engine& engine);

}  // namespace eng
