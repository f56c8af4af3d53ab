/*
 * Places rects under a canvas and converts between canvas units and screen pixels. Canvas::layout
 * walks the tree from the top and gives each rect an unscaled box, plus an offset and a scale that
 * map it to canvas units. The queries on UiRect only read that result, so a changed anchor or
 * scale shows after the next layout.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace eng {
namespace {
std::vector<Canvas*>& canvases() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

void UiRect::describe(Fields& f) {
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
}

void UiRect::setOffsets(glm::vec2 mn, glm::vec2 mx) {
    // The inverse of offsetMin() and offsetMax(): corners (10, 20) and (110, 70) with a centred
    // pivot give size (100, 50) and position (60, 45). The anchors stay as they are.
    sizeDelta = mx - mn;
    anchoredPosition = mn + sizeDelta * pivot;
}

void UiRect::stretch() {
    anchorMin = glm::vec2(0);
    anchorMax = glm::vec2(1);
    sizeDelta = glm::vec2(0);
    anchoredPosition = glm::vec2(0);
}

UiBox UiRect::rect() const {
    return {o_ + k_ * local_.min, o_ + k_ * local_.max};
}

PixelRect UiRect::screenRect() const {
    // canvas_ is set by a layout; until the first one there is no mapping to pixels.
    if (!canvas_) return {};
    UiBox b = rect();
    glm::vec2 a = canvas_->toScreen({b.min.x, b.max.y}), c = canvas_->toScreen({b.max.x, b.min.y});
    return {a.x, a.y, c.x - a.x, c.y - a.y};
}

bool UiRect::containsScreen(glm::vec2 px) const {
    return canvas_ && rect().contains(canvas_->fromScreen(px));
}

glm::vec2 UiRect::screenToLocal(glm::vec2 px) const {
    if (!canvas_) return glm::vec2(0);
    glm::vec2 c = canvas_->fromScreen(px);
    return (c - o_) / k_ - local_.min;
}

void Canvas::describe(Fields& f) {
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("sortingOrder", sortingOrder);
}

void Canvas::onEnable() {
    canvases().push_back(this);
}
void Canvas::onDisable() {
    std::erase(canvases(), this);
}

std::vector<Canvas*> Canvas::ordered() {
    std::vector<Canvas*> out;
    World* w = World::current();
    for (Canvas* c : canvases())
        if (!w || &c->world() == w) out.push_back(c);
    // The stable sort keeps canvases of equal sortingOrder in the order they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

float Canvas::scaleFactor() const {
    // Blending logarithms gives a geometric mean: 1440x1080 against 1920x1080 has ratios 0.75 and
    // 1, so a blend of 0.5 gives 0.866. The lower bounds of 1 keep zero out of the division and
    // log2.
    float lw = std::log2(float(std::max(Screen::width(), 1)) / std::max(referenceResolution.x, 1.0f));
    float lh = std::log2(float(std::max(Screen::height(), 1)) / std::max(referenceResolution.y, 1.0f));
    return std::exp2(glm::mix(lw, lh, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

UiBox Canvas::rootRect() const {
    float s = scaleFactor();
    return {{0, 0}, {float(Screen::width()) / s, float(Screen::height()) / s}};
}

glm::vec2 Canvas::toScreen(glm::vec2 p) const {
    float s = scaleFactor();
    return {p.x * s, float(Screen::height()) - p.y * s};
}

glm::vec2 Canvas::fromScreen(glm::vec2 px) const {
    float s = scaleFactor();
    return {px.x / s, (float(Screen::height()) - px.y) / s};
}

void Canvas::layout() {
    UiBox root = rootRect();
    if (UiRect* r = object().get<UiRect>()) {
        r->local_ = root;
        r->o_ = glm::vec2(0);
        r->k_ = glm::vec2(1);
        r->canvas_ = this;
    }
    layoutChildren(object(), root, glm::vec2(0), glm::vec2(1));
}

void Canvas::layoutChildren(SceneObject& obj, const UiBox& parent, glm::vec2 o, glm::vec2 k) {
    glm::vec2 ps = parent.size();
    for (auto& child : obj.children()) {
        UiRect* r = child->get<UiRect>();
        // An object without a rect is passed through: its children are placed in the parent's box
        // and its own scale is ignored.
        if (!r) {
            layoutChildren(*child, parent, o, k);
            continue;
        }
        if (child->get<SafeArea>()) {
            // Anchors from the safe area as fractions of the screen (y up).
            PixelRect sa = Screen::safeArea();
            // These anchors are rewritten in each layout, so values set by hand do not last. With
            // H at 1000, a safe area from y 40 and 900 high gives anchors 0.06 to 0.96.
            float W = float(std::max(Screen::width(), 1)), H = float(std::max(Screen::height(), 1));
            r->anchorMin = {sa.x / W, 1 - (sa.y + sa.h) / H};
            r->anchorMax = {(sa.x + sa.w) / W, 1 - sa.y / H};
            r->sizeDelta = r->anchoredPosition = glm::vec2(0);
        }
        UiBox b{parent.min + r->anchorMin * ps + r->offsetMin(),
                parent.min + r->anchorMax * ps + r->offsetMax()};
        // The object's scale applies about its pivot, to itself and its children.
        glm::vec2 s(child->localScale());
        glm::vec2 pp = b.min + r->pivot * b.size();
        r->local_ = b;
        // Keeps the pivot in place. A box at 910..1010 with its pivot at 960 and a scale of 0.93
        // gets an offset of 67.2 and shows at 913.5..1006.5.
        r->o_ = o + k * pp * (1.0f - s);
        r->k_ = k * s;
        r->canvas_ = this;
        layoutChildren(*child, b, r->o_, r->k_);
    }
}

// UiButton::isInteractable and the raycast read the two flags afresh each time, so a change to
// them needs no layout.
void CanvasGroup::describe(Fields& f) {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
}

}  // namespace eng
