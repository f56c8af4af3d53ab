#pragma once
#include <glm/glm.hpp>
#include <map>

#include "engine/Engine.h"
#include "engine/core/Object.h"

namespace eng {

class Component;
class SceneObject;

/// One pointer's event as the platform hands it over: a finger or the mouse. Positions
/// are screen pixels (drawable pixels, top-left origin). The mouse is pointer 0 and keeps
/// its hover between presses; other ids are fingers, which leave when lifted.
struct UiPointerEvent {
    enum Type { Down, Move, Up };
    int id = 0;
    glm::vec2 screenPos{0};
    Type type = Down;
    glm::vec2 delta{0};     ///< screen pixels since the pointer's last event (set by the system)
    glm::vec2 pressPos{0};  ///< where it went down (set by the system)
};

/// What a UI component implements to hear pointers. Handlers are found from the hit
/// graphic up through its parents: the first component implementing this gets the
/// events (for drags, the first whose wantsDrag() is true).
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual void onPointerDown(const UiPointerEvent&) {}
    virtual void onPointerUp(const UiPointerEvent&) {}
    /// Down and up on the same handler, without a drag in between.
    virtual void onPointerClick(const UiPointerEvent&) {}
    virtual void onPointerEnter(const UiPointerEvent&) {}
    virtual void onPointerExit(const UiPointerEvent&) {}
    virtual bool wantsDrag() const { return false; }
    virtual void onBeginDrag(const UiPointerEvent&) {}
    virtual void onDrag(const UiPointerEvent&) {}
    virtual void onEndDrag(const UiPointerEvent&) {}
    /// The mouse wheel over it (ticks, positive up).
    virtual void onScroll(float) {}
};

/// Routes pointer events to the topmost raycast target under each pointer, several
/// pointers at once. A target without a handler (a dim backdrop) still swallows the
/// event, so nothing beneath it reacts.
class UiEventSystem final : public Service {
public:
    UiEventSystem();
    ~UiEventSystem() override;
    static UiEventSystem* current();

    void dispatch(const UiPointerEvent& e);
    void dispatchWheel(glm::vec2 screenPos, float ticks);
    /// The object of the topmost raycast target at a screen point, or null.
    SceneObject* raycast(glm::vec2 screenPos);
    /// Whether any pointer is over or pressing a UI target (so that the game ignores it).
    bool isPointerOverUi(int id) const;
    /// Forgets every pointer (a scene change).
    void reset() { pointers_.clear(); }

    float dragThreshold = 10;  ///< pixels a press moves before it becomes a drag

private:
    struct Pointer {
        Ref<Component> press, hover, drag;
        glm::vec2 pressPos{0}, lastPos{0};
        bool dragging = false, overUi = false;
    };
    std::map<int, Pointer> pointers_;
};

}  // namespace eng
