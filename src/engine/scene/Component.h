#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace eng {

class Fields;
class Collider2D;
struct Collision2D;
struct ComponentType;
struct Time;

/// Behaviour attached to a scene object. Override the steps that the component needs;
/// the engine learns which steps a component leaves alone and stops calling them.
class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject& object() const { return *owner_; }
    SceneObject* owner() const { return owner_; }
    World& world() const { return owner_->world(); }
    const std::string& name() const { return owner_->name(); }
    /// The registered type name ("SpriteRenderer"), or the C++ name when unregistered.
    std::string typeName() const;
    const ComponentType* type() const { return type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

    /// Declares the designer fields once: loading, cloning and error messages use it.
    virtual void describe(Fields&) {}

    // Engine steps; called by the engine only.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysics() { skip_ |= kSkipPhysics; }
    virtual void onFrame() { skip_ |= kSkipFrame; }
    virtual void onLateFrame() { skip_ |= kSkipLate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onTriggerEnter(Collider2D&) {}
    virtual void onTriggerStay(Collider2D&) {}
    virtual void onTriggerExit(Collider2D&) {}
    virtual void onCollisionEnter(const Collision2D&) {}
    virtual void onCollisionStay(const Collision2D&) {}
    virtual void onCollisionExit(const Collision2D&) {}
    /// A named message with one text argument (native messages, SendMessage-style
    /// calls). Returns whether this component handles the method.
    virtual bool onMessage(std::string_view /*method*/, std::string_view /*arg*/) { return false; }

    // Routines: bound to this component; they end when its object is deactivated.
    RoutineId start(Routine routine);
    void stop(RoutineId id);
    void stopAllRoutines();

    // Delayed named calls: bound to this component; they outlive deactivation and die
    // with the component. A period > 0 repeats.
    void invoke(std::string name, float delay, std::function<void()> fn, float period = 0);
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    const Time& time() const;

    static constexpr uint8_t kSkipPhysics = 1, kSkipFrame = 2, kSkipLate = 4;

private:
    friend class SceneObject;
    friend class World;
    friend class Registry;
    SceneObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  ///< enabled and active: in the world's step lists
    uint8_t skip_ = 0;
    int32_t listIndex_[3] = {-1, -1, -1};
    uint32_t routineCount_ = 0;
    uint32_t invokeCount_ = 0;
};

}  // namespace eng
