#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiEventSystem.h"

namespace eng {

class UiRect;

/// A viewport onto a larger content rect: its own rect clips what is drawn (and hit)
/// below it; dragging moves the content, which glides on after a flick and stops at the
/// content's edges; the wheel scrolls it. Runs on real time, so it scrolls while the
/// game stands still.
class ScrollView final : public Component, public UiPointerHandler {
public:
    Ref<UiRect> content;
    bool horizontal = false, vertical = true;
    bool clip = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< velocity left after one second of gliding
    float wheelStep = 60;             ///< canvas units per wheel tick

    void describe(Fields& f) override;
    bool wantsDrag() const override { return true; }
    void onBeginDrag(const UiPointerEvent& e) override;
    void onDrag(const UiPointerEvent& e) override;
    void onEndDrag(const UiPointerEvent& e) override;
    void onScroll(float ticks) override;
    /// Content offset in canvas units (x right, y up from its start).
    glm::vec2 velocity() const { return velocity_; }
    /// Moves the content by a delta in canvas units, kept within its edges.
    void scrollBy(glm::vec2 delta);

protected:
    void onFrame() override;

private:
    glm::vec2 velocity_{0};
    bool dragging_ = false;
};

}  // namespace eng
