#pragma once
#include <glm/glm.hpp>

#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

class Canvas;

/// A rectangle in canvas units: origin at the bottom left, y up.
struct UiBox {
    glm::vec2 min{0}, max{0};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

/// A rectangle placed relative to its parent's: the anchors are fractions of the parent
/// rect (equal anchors pin a point, different ones stretch), the offsets are canvas
/// units from the anchors. The object's local scale scales it (and its children) about
/// its pivot, which is how a pressed button shrinks.
class UiRect final : public Component {
public:
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0};  ///< of the pivot, from the anchors' reference point
    glm::vec2 sizeDelta{100, 100};  ///< size less the anchors' span

    void describe(Fields& f) override;

    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (1.0f - pivot); }
    void setOffsets(glm::vec2 mn, glm::vec2 mx);
    /// Anchors 0..1 with no offsets: covers the parent.
    void stretch();

    /// The rect in canvas units, as the last layout placed it (scales included).
    UiBox rect() const;
    /// The rect in the parent's units, before scales: what layouts and sizes work in.
    const UiBox& localRect() const { return local_; }
    /// The rect in screen pixels.
    PixelRect screenRect() const;
    bool containsScreen(glm::vec2 px) const;
    /// A screen point in this rect's own units, from its bottom-left corner.
    glm::vec2 screenToLocal(glm::vec2 px) const;
    /// Canvas units per own unit (the product of the local scales above).
    glm::vec2 scale() const { return k_; }
    Canvas* canvas() const { return canvas_; }

private:
    friend class Canvas;
    UiBox local_;
    glm::vec2 o_{0}, k_{1};  ///< maps own layout units to canvas units: o + k * p
    Canvas* canvas_ = nullptr;
};

/// The root of a UI: its rect is the whole screen in canvas units. The canvas scales
/// so that the reference resolution fits the screen, matching width and height in a
/// blend (0 width, 1 height, 0.5 the geometric mean), so a layout made for 1920x1080
/// keeps its proportions from 4:3 to 21:9: at 4:3 it is a little narrower than its
/// reference, at 21:9 a little wider, and anchored elements follow the edges.
/// Canvases draw after the world, by sorting order, children in sibling order.
class Canvas final : public Component {
public:
    glm::vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The whole screen in canvas units.
    UiBox rootRect() const;
    /// Places every rect under this canvas from the current screen size.
    void layout();
    glm::vec2 toScreen(glm::vec2 canvasPoint) const;
    glm::vec2 fromScreen(glm::vec2 px) const;

    /// Enabled canvases of the current world, in drawing order.
    static std::vector<Canvas*> ordered();

private:
    void layoutChildren(SceneObject& obj, const UiBox& parent, glm::vec2 o, glm::vec2 k);
};

/// Fades and disables a subtree: its alpha multiplies every graphic below it, and it
/// can stop buttons or raycasts below it.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    void describe(Fields& f) override;
};

/// Keeps its object's rect over the screen's safe area (away from a notch); set its
/// parent to stretch over the canvas.
class SafeArea final : public Component {
public:
    void describe(Fields&) override {}
};

}  // namespace eng
