#pragma once
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Fields.h"

namespace eng {
class SceneObject;
}

namespace Drevak {

/// A rectangle in pixels (screen measures) or in fractions of the screen (viewports);
/// y grows upwards from the bottom edge.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    float top() const { return y + height; }
    bool operator==(const ScreenRect&) const = default;
};

/// The screen as the display helpers see it.
struct ScreenMetrics {
    int width = 0, height = 0;  ///< pixels
    float dpi = 0;              ///< as the platform reports it; 0 when unknown
    ScreenRect safeArea;        ///< pixels: the part clear of notches and bars
};

/// An immediate-mode text label of the debug overlay.
struct DebugLabel {
    std::string text;
    ScreenRect box;  ///< pixels, from the upper-left corner downwards
    int fontSize = 0;
    bool bold = false;
    eng::Color color;
};

/// What the display helpers need of the drawing and UI layers. The app installs one
/// (setDisplayBridge); without it the screen is the window the engine was opened with and
/// the UI calls do nothing.
class DisplayBridge {
public:
    virtual ~DisplayBridge() = default;
    virtual ScreenMetrics screen() const = 0;
    /// Sets the upper anchor of the UI rectangle on the object; false when it has none.
    virtual bool setUpperAnchor(eng::SceneObject& rect, glm::vec2 anchorMax) = 0;
    /// Makes the object's layout group recompute its horizontal and vertical layout input
    /// and lay its children out vertically, then horizontally; false when it has none.
    virtual bool refreshLayoutGroup(eng::SceneObject& group) = 0;
    /// The viewport of the object's camera, as fractions of the screen.
    virtual std::optional<ScreenRect> cameraViewport(eng::SceneObject& camera) = 0;
    virtual bool setCameraViewport(eng::SceneObject& camera, const ScreenRect& viewport) = 0;
    /// Draws a label over this frame's picture.
    virtual void drawDebugLabel(const DebugLabel& label) = 0;

    // Sprites by asset path, on the object's sprite renderer or UI image.
    virtual bool hasSpriteRenderer(eng::SceneObject& obj) = 0;
    virtual void setSprite(eng::SceneObject& obj, std::string_view sprite) = 0;
    virtual void setSpriteColor(eng::SceneObject& obj, const eng::Color& color) = 0;
    virtual bool hasUiImage(eng::SceneObject& obj) = 0;
    virtual void setUiImageEnabled(eng::SceneObject& obj, bool enabled) = 0;
    /// Shows the sprite on the UI image, at the sprite's own size when `nativeSize`.
    virtual void setUiImageSprite(eng::SceneObject& obj, std::string_view sprite, bool nativeSize) = 0;
};

/// Installs the bridge for the running app (null removes it). It must outlive its use.
void setDisplayBridge(DisplayBridge* bridge);
DisplayBridge* displayBridge();
/// The screen from the bridge, else the engine's window size with the whole of it safe.
ScreenMetrics currentScreen();

}  // namespace Drevak
