#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/DrawBatch.h"
#include "engine/render/Screen.h"
#include "engine/scene/Component.h"

struct SDL_Texture;

namespace eng {

class Renderer;
class Sprite;

/// A 2D affine map: origin plus the images of the x and y unit vectors.
struct Affine2 {
    glm::vec2 o{0}, ex{1, 0}, ey{0, 1};
    glm::vec2 operator()(glm::vec2 p) const { return o + ex * p.x + ey * p.y; }
    Affine2 then(const Affine2& inner) const {
        return {(*this)(inner.o), ex * inner.ex.x + ey * inner.ex.y, ex * inner.ey.x + ey * inner.ey.y};
    }
};

/// The named sorting layers, drawn in this order. The game's are Background, Default,
/// Foreground and UI; more may be added at start-up.
class SortingLayers {
public:
    /// The draw position of a layer name; unknown names draw with Default.
    static int index(std::string_view name);
    static void add(std::string name);
};

/// How an object is placed on the screen: its world pose flattened into the picture
/// plane. The game turns models by yaw about the vertical axis; a picture is never
/// drawn edge-on but mirrored: it faces right when its yaw is nearer 0 or 90 degrees
/// and left when nearer 180 or 270 (the boundary lies at 135 and 315). Negative x scale
/// mirrors as well. Bodies moved by physics are placed at their interpolated pose when
/// a PoseSource knows them.
Affine2 drawPose(const SceneObject& obj, float* z = nullptr);

/// What a drawable needs to put its pieces on the screen for one camera.
struct DrawContext {
    Renderer& renderer;
    DrawBatch& batch;
    glm::vec2 camCenter{0};
    float pxPerUnit = 72;  ///< screen pixels per world unit
    PixelRect viewport;    ///< the camera's part of the screen
    glm::vec4 view{0};     ///< visible world rectangle: min x, min y, max x, max y
    double time = 0;       ///< game time

    glm::vec2 toScreen(glm::vec2 w) const {
        return {viewport.x + viewport.w * 0.5f + (w.x - camCenter.x) * pxPerUnit,
                viewport.y + viewport.h * 0.5f - (w.y - camCenter.y) * pxPerUnit};
    }
    bool visible(glm::vec2 mn, glm::vec2 mx) const {
        return mx.x >= view.x && mn.x <= view.z && mx.y >= view.y && mn.y <= view.w;
    }
    /// Draws the part `src` (x, y, w, h in source pixels from the sprite rect's top left)
    /// of a sprite over the local rectangle [mn, mx] mapped by `pose` (world units).
    /// Returns false when culled.
    bool spritePart(const Sprite& s, const Affine2& pose, glm::vec2 mn, glm::vec2 mx, glm::vec4 src, Color c,
                    SortKey key, bool flipX = false, bool flipY = false);
    /// Draws a whole sprite about its pivot.
    bool sprite(const Sprite& s, const Affine2& pose, Color c, SortKey key, bool flipX = false,
                bool flipY = false);
    /// Draws a whole sprite over the screen rectangle from `topLeft` (pixels, whole
    /// pixels after rounding) at `sizePx`, from its exact picture and without the cells
    /// where nothing shows. False, drawing nothing, when the sprite has no exact picture.
    /// `under`: a picture stretched beneath it in the same picture.
    bool exactSprite(const Sprite& s, glm::vec2 topLeft, glm::ivec2 sizePx, Color c, SortKey key,
                     const Sprite* under = nullptr);
    /// An untinted white quad for solid shapes (lines, plain particles), in world units.
    void solidQuad(const glm::vec2 worldCorners[4], Color c, SortKey key);
};

/// Base of everything the world draws: a sprite, particles, a line, a text label. It
/// sorts by sorting layer, then order in the layer, then depth.
class Drawable : public Component {
public:
    std::string sortingLayer = "Default";
    int orderInLayer = 0;

    /// Puts this frame's pieces into the batch.
    virtual void collect(DrawContext& ctx) = 0;

    /// Whether any camera saw it in the last drawn frame.
    bool isVisible() const { return visible_; }
    SortKey sortKey() const;

    /// Every enabled drawable of every world, in the order they were enabled.
    static const std::vector<Drawable*>& all();

protected:
    void onEnable() override;
    void onDisable() override;
    void describeDrawable(Fields& f);
    void markVisible(bool v) { visible_ = v; }
    friend class Renderer;

private:
    bool visible_ = false;
    int listIndex_ = -1;
    mutable std::string cachedLayerName_;
    mutable int cachedLayer_ = 1;
};

}  // namespace eng
