#pragma once
#include <glm/glm.hpp>

#include "engine/render/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

/// A ray in world space.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
};

/// An orthographic camera looking along +z from its object's position: larger z is
/// farther. It sees `orthographicSize` world units above and below its centre; the
/// width follows the aspect of its viewport.
class Camera2D final : public Component {
public:
    float orthographicSize = 5;  ///< half the visible height, world units
    Color background = Color::hex(0x2a2f3aff);
    glm::vec4 viewport{0, 0, 1, 1};  ///< x, y, w, h as fractions of the screen, from the bottom left
    int depth = 0;                   ///< the main camera is the enabled one of lowest depth

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// The camera the world is drawn through, or null.
    static Camera2D* main();

    PixelRect pixelViewport() const;
    /// Screen pixels per world unit.
    float pixelsPerUnit() const;
    glm::vec2 center() const;
    /// Visible world rectangle: min x, min y, max x, max y.
    glm::vec4 viewRect() const;
    /// World point to screen pixels (top-left origin, y down).
    glm::vec2 worldToScreen(glm::vec3 world) const;
    /// Screen pixels to the world point on the plane z = 0.
    glm::vec3 screenToWorld(glm::vec2 screen) const;
    /// The ray through a screen point, starting at the camera's depth.
    Ray screenPointToRay(glm::vec2 screen) const;
};

}  // namespace eng
