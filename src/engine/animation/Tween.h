#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/Object.h"

namespace eng {

class Tweens;
class SceneObject;

enum class LoopType { Restart, Yoyo, Incremental };

/// A handle to a running tween; settings chain. It reads as inactive once the tween
/// completes, is killed, or its target dies.
class Tween {
public:
    Tween() = default;
    Tween(Tweens* owner, uint32_t index, uint32_t gen) : owner_(owner), index_(index), gen_(gen) {}

    Tween& ease(Ease e);
    Tween& delay(float seconds);
    /// Plays `count` times (-1 for ever).
    Tween& loops(int count, LoopType type = LoopType::Restart);
    /// Runs on real time, through time scale 0.
    Tween& unscaled(bool on = true);
    Tween& onComplete(std::function<void()> fn);
    Tween& onStepComplete(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    /// Plays backwards: from the end value to the current one.
    Tween& from();
    Tween& relative(bool on = true);

    bool active() const;
    void kill(bool complete = false);
    void pause();
    void play();
    float elapsed() const;
    float duration() const;

private:
    Tweens* owner_ = nullptr;
    uint32_t index_ = 0, gen_ = 0;
};

/// Every tween of the world, bound to a target object: a tween dies with its target.
class Tweens {
public:
    struct Track {
        Ref<Object> target;
        float duration = 0;
        /// Called when the tween begins (after its delay): captures the start value.
        std::function<void(bool from, bool relative)> begin;
        /// Called with eased progress in [0, 1] (beyond for overshooting eases), and
        /// the loop number for incremental loops.
        std::function<void(float, int)> apply;
    };
    Tween add(Track track);
    /// Kills every tween of this target; completing them first when asked.
    int kill(const Object* target, bool complete = false);
    int countFor(const Object* target) const;
    size_t activeCount() const;
    void update(float delta, float unscaledDelta);
    void clear();

private:
    friend class Tween;
    struct Item {
        Track track;
        uint32_t gen = 1;
        bool alive = false;
        bool started = false;
        bool paused = false;
        bool unscaled = false;
        bool fromMode = false;
        bool relative = false;
        Ease ease = Ease::OutQuad;
        float delay = 0;
        float elapsed = 0;
        int loops = 1;
        int loop = 0;
        LoopType loopType = LoopType::Restart;
        std::function<void()> onComplete, onStep, onUpdate;
    };
    Item* item(uint32_t index, uint32_t gen);
    void finish(uint32_t index, bool complete);
    std::vector<Item> items_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

namespace tween {
// Transform tweens (end values in the same space as their names say).
Tween move(SceneObject* obj, glm::vec3 to, float duration);
Tween moveX(SceneObject* obj, float to, float duration);
Tween moveY(SceneObject* obj, float to, float duration);
Tween localMove(SceneObject* obj, glm::vec3 to, float duration);
Tween localMoveX(SceneObject* obj, float to, float duration);
Tween localMoveY(SceneObject* obj, float to, float duration);
Tween scale(SceneObject* obj, glm::vec3 to, float duration);
Tween scale(SceneObject* obj, float to, float duration);
/// Rotates to local euler angles (degrees).
Tween localRotate(SceneObject* obj, glm::vec3 toDegrees, float duration);
/// Rotates by an amount added to the current local rotation (degrees, may pass 360).
Tween localRotateBy(SceneObject* obj, glm::vec3 byDegrees, float duration);
/// Shakes the local position around its start and returns it there.
Tween shakePosition(SceneObject* obj, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90);
Tween shakeScale(SceneObject* obj, float duration, glm::vec3 strength, int vibrato = 10);
Tween punchScale(SceneObject* obj, glm::vec3 punch, float duration, int vibrato = 10);
/// A float from one value to another, handed to a callback each update.
Tween value(Object* target, float from, float to, float duration, std::function<void(float)> fn);
/// An integer count, handed to a callback each update.
Tween intValue(Object* target, int from, int to, float duration, std::function<void(int)> fn);
/// Waits, then calls: a timer bound to a target (a tween of nothing).
Tween delayedCall(Object* target, float delay, std::function<void()> fn);
}  // namespace tween

}  // namespace eng
