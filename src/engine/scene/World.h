#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace eng {

class Component;
class Tweens;

/// Hooks the world calls at fixed points of the frame; subsystems (physics, animation,
/// drawing, storage) register here so that the world knows none of them.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    virtual void beforePhysicsStep() {}  ///< move bodies to their transforms
    virtual void physicsStep(float) {}   ///< step the world
    virtual void afterPhysicsStep() {}   ///< deliver contacts
    virtual void afterPhysics() {}       ///< write interpolated poses
    virtual void animate(float) {}       ///< animators and skeletons
    virtual void endOfFrame() {}         ///< after destruction: e.g. the preference write
};

/// The scene and its frame: owns every object, runs the steps in their fixed order, and
/// keeps the routines, delayed calls and pending destructions.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;

    /// The world of the running app: the one made last that is still alive.
    static World* current();

    // Objects.
    SceneObject* create(std::string name, SceneObject* parent = nullptr);
    /// Creates an inactive object kept out of the scene: a template prototype.
    SceneObject* createPrototype(std::string name);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    /// Destroys at the end of the frame (after the late steps).
    void destroy(SceneObject* obj);
    void destroy(Component* c);
    /// Destroys at once, also in the middle of a step.
    void destroyNow(SceneObject* obj);
    void destroyNow(Component* c);
    /// Copies an object and its descendants, remapping references inside the copy.
    SceneObject* instantiate(const SceneObject& source, SceneObject* parent = nullptr,
                             bool keepActive = true);
    /// Finds an active object by name or path.
    SceneObject* find(std::string_view nameOrPath) const;
    SceneObject* findInactive(std::string_view nameOrPath) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto p = r->getInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            r->getAllInChildren(out, includeInactive);
        return out;
    }

    // The frame.
    /// Runs one frame of `realDelta` seconds (clamped to Time::maxDelta).
    void frame(float realDelta);
    const Time& time() const { return time_; }
    void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
    float timeScale() const { return time_.timeScale; }
    /// 0 or less means 60.
    void setTargetFrameRate(int fps) { targetFps_ = fps > 0 ? fps : 60; }
    int targetFrameRate() const { return targetFps_; }
    /// Fraction of a physics step elapsed since the last one: for drawing bodies smoothly.
    float physicsAlpha() const { return physicsAlpha_; }

    void setHooks(FrameHooks* hooks) { hooks_.push_back(hooks); }
    void removeHooks(FrameHooks* hooks);

    Random& random() { return random_; }
    Dispatcher& dispatcher() { return dispatcher_; }
    Tweens& tweens() { return *tweens_; }
    /// Sends a named message to every component of the named active object; returns
    /// whether any component handled it.
    bool sendMessage(std::string_view objectName, std::string_view method, std::string_view arg);
    /// Tells every component of every active object that the app paused or resumed.
    void appPause(bool paused);

    // Routines and delayed calls (components call these through their own methods).
    RoutineId startRoutine(Component& owner, Routine r);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(Component& owner);
    void invoke(Component& owner, std::string name, float delay, float period, std::function<void()> fn);
    void cancelInvoke(Component& owner, std::string_view name);
    void cancelInvokesOf(Component& owner);
    bool isInvoking(const Component& owner, std::string_view name) const;
    size_t routineCount() const;
    size_t objectCount() const;

    /// Destroys every object (the app's shutdown, or a test's relaunch).
    void clear();

private:
    friend class SceneObject;
    friend class Component;
    void componentLive(Component& c, bool live);
    void queueStart(Component& c);
    void runStarts();
    void runList(int list, void (Component::*step)(), uint8_t skipBit);
    void compactList(int list);
    void runRoutines(bool physicsOnly);
    void resumeRoutine(RoutineState& st);
    void stop(RoutineState& st);
    void runInvokes();
    void runDestroys();
    void destroyTree(SceneObject* obj);
    std::unique_ptr<SceneObject> detach(SceneObject* obj);

    Time time_;
    int targetFps_ = 60;
    float physicsAccumulator_ = 0;
    float physicsAlpha_ = 0;
    Random random_;
    Dispatcher dispatcher_;
    std::unique_ptr<Tweens> tweens_;
    std::vector<FrameHooks*> hooks_;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> prototypes_;
    std::vector<Component*> lists_[3];
    bool listHoles_[3] = {false, false, false};
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    std::vector<std::unique_ptr<RoutineState>> routines_;
    uint32_t nextRoutineId_ = 1;
    struct Invoke {
        Ref<Component> owner;
        std::string name;
        double at;
        float period;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Invoke> invokes_;
    bool clearing_ = false;
    World* previous_ = nullptr;
};

}  // namespace eng
