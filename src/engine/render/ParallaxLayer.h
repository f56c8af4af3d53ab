#pragma once
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace eng {

/// A wide picture of scenery behind the level (a sky, far hills, near trees) that follows
/// the camera it is seen through and so seems far away. It is sized to the view's height
/// and repeated sideways without a gap, so a picture whose right edge continues its left
/// covers any width of view.
///
/// Its object's position is the anchor: when the camera is there, a copy of the picture
/// starts there. As the camera moves away the layer moves by `scroll` of the level's
/// motion on screen: 0 keeps it fixed to the camera (a sky), 1 moves it with the level.
/// Farther layers take smaller values and draw first (a lower order in the layer).
class ParallaxLayer final : public Drawable {
public:
    Asset<Sprite> sprite;
    /// Optional: a picture put under `sprite` in the same copy, stretched to its size (the
    /// sky behind far hills). One opaque layer costs a software rasteriser half what a sky
    /// and a layer over it do.
    Asset<Sprite> backdrop;
    Color color;         ///< tint and alpha
    float scroll = 0;    ///< share of the level's sideways motion the layer shows, 0..1
    float height = 1;    ///< the picture's height as a share of the view's height
    float bottom = 0;    ///< its bottom edge, as a share of the view's height from the view's bottom
    bool repeat = true;  ///< repeat sideways; else one copy

    void describe(Fields& f) override;
    void collect(DrawContext& ctx) override;

    /// Where the copies go for a view: the left edge of the copy at or left of the view's
    /// left edge, the width of one copy and the bottom edge (world units).
    struct Placement {
        float left = 0, width = 0, bottom = 0, height = 0;
    };
    Placement place(glm::vec2 anchor, glm::vec4 view) const;
};

}  // namespace eng
