/*
 * Moves a content rect inside a viewport by drag, wheel or glide. All three go through scrollBy,
 * which re-runs the layout and pushes the content back from the viewport's edges. Dragging also
 * builds up velocity_, which onFrame spends once the pointer lets go.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"

namespace eng {

void ScrollView::describe(Fields& f) {
    f("content", content);
    f("horizontal", horizontal);
    f("vertical", vertical);
    f("clip", clip);
    f("inertia", inertia);
    f("decelerationRate", decelerationRate);
    f("wheelStep", wheelStep);
}

void ScrollView::scrollBy(glm::vec2 d) {
    UiRect* view = object().get<UiRect>();
    UiRect* c = content.get();
    if (!view || !c) return;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    if (Canvas* cv = view->canvas()) cv->layout();
    c->anchoredPosition += d;
    // localRect() changes only in a layout, so the edge test below needs this second pass.
    if (Canvas* cv = view->canvas()) cv->layout();
    // Keep the content covering the viewport where it can: no gap at either edge.
    UiBox v = view->localRect();
    UiBox b = c->localRect();  // laid out in the same units as the viewport's own rect
    // With a viewport from 0 to 100, content at 20..320 gets -20 and content at -210..90 gets +10.
    glm::vec2 fix(0);
    for (int a = 0; a < 2; ++a) {
        float vlo = v.min[a], vhi = v.max[a];
        if (b.size()[a] <= vhi - vlo)
            fix[a] = a == 1 ? vhi - b.max[a] : vlo - b.min[a];  // short content rests at the top or left
        else if (b.min[a] > vlo)
            fix[a] = vlo - b.min[a];
        else if (b.max[a] < vhi)
            fix[a] = vhi - b.max[a];
    }
    if (fix != glm::vec2(0)) {
        c->anchoredPosition += fix;
        if (fix.x != 0) velocity_.x = 0;
        if (fix.y != 0) velocity_.y = 0;
    }
}

void ScrollView::onBeginDrag(const UiPointerEvent&) {
    dragging_ = true;
    velocity_ = glm::vec2(0);
}

void ScrollView::onDrag(const UiPointerEvent& e) {
    UiRect* view = object().get<UiRect>();
    if (!view || !view->canvas()) return;
    float s = view->canvas()->scaleFactor();
    glm::vec2 d(e.delta.x / s, -e.delta.y / s);  // screen y runs down
    scrollBy(d);
    float dt = std::max(time().unscaledDelta, 1e-3f);
    // The half blend evens out jerky moves: from rest, a steady 1000 units per second reads 500,
    // then 750.
    velocity_ = glm::mix(velocity_, d / dt, 0.5f);
}

void ScrollView::onEndDrag(const UiPointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = glm::vec2(0);
}

void ScrollView::onScroll(float ticks) {
    velocity_ = glm::vec2(0);
    // One tick up moves the content wheelStep units down; scrollBy drops the axis that is switched
    // off.
    scrollBy(glm::vec2(-ticks * wheelStep, -ticks * wheelStep));
}

void ScrollView::onFrame() {
    if (dragging_ || velocity_ == glm::vec2(0)) return;
    float dt = time().unscaledDelta;
    scrollBy(velocity_ * dt);
    // The power makes the decay independent of frame rate: two half-second frames multiply by
    // 0.367 each, 0.135 in all.
    velocity_ *= std::pow(decelerationRate, dt);
    if (glm::length(velocity_) < 1) velocity_ = glm::vec2(0);
}

}  // namespace eng
