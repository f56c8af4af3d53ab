#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// A picture to draw: a whole SVG or PNG file under assets/, or a rectangle of one.
///
/// Sizes: an SVG is measured in its viewBox units and a PNG in its pixels; both are
/// "source pixels". A sprite is `rect / pixelsPerUnit` world units large, so with the
/// default of 100, an SVG whose viewBox is 0 0 180 90 is 1.8 by 0.9 units. The UI draws
/// one source pixel as one reference pixel of its canvas.
///
/// An asset path may carry settings after '?', separated by '&':
///
///     art/ui/panel.svg?border=40,40,40,40        9-slice borders left,bottom,right,top
///     art/props/sheet.png?rect=0,0,64,64&pivot=0.5,0&ppu=64
///
/// `rect` is x,y,w,h in source pixels from the top left; `pivot` is a fraction of the
/// rect from its bottom left (default the centre).
///
/// An SVG is rasterised by the renderer at the display's scale into an atlas, and
/// rasterised again when that scale changes much, so it stays sharp at any window size.
class Sprite {
public:
    std::string file;         ///< the file on disk (empty for pixels made at run time)
    bool vector = false;      ///< an SVG (rasterised at the display's scale)
    glm::vec2 sourceSize{0};  ///< whole image in source pixels
    glm::vec4 rect{0};        ///< x, y, w, h in source pixels, from the top left
    glm::vec2 pivot{0.5f};    ///< fraction of the rect, from its bottom left
    float pixelsPerUnit = 100;
    glm::vec4 border{0};           ///< 9-slice borders in source pixels: left, bottom, right, top
    std::vector<uint32_t> pixels;  ///< RGBA pixels (top row first) for sprites made at run time

    /// Size in world units.
    glm::vec2 size() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
    bool hasBorder() const { return border != glm::vec4(0); }

    /// Loads an asset path (see above); null with a message when the file is missing or
    /// unreadable. Loads are shared: the same path gives the same sprite.
    static std::shared_ptr<Sprite> load(std::string_view path, std::string& error);
    /// A sprite from RGBA pixels (top row first), e.g. a downloaded picture.
    static std::shared_ptr<Sprite> fromPixels(int width, int height, std::vector<uint32_t> rgba,
                                              float pixelsPerUnit = 100);
    /// Forgets the shared loads (a relaunch).
    static void clearCache();

    /// Where the renderer put this sprite; owned by the renderer.
    struct Raster {
        int page = -1;
        int solo = -1;    ///< a picture too large to share a page has a texture of its own
        glm::vec4 uv{0};  ///< u0, v0, u1, v1 in the atlas page
        uint32_t version = 0;
        /// A box where the picture is wholly opaque, as fractions of the rect from its top
        /// left (x0, y0, x1, y1); empty (x1 <= x0) when it has none worth knowing.
        glm::vec4 opaque{0};
    };
    mutable Raster raster;
};

}  // namespace eng
