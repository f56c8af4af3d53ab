#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace eng {

class Tilemap;

/// Draws the Tilemap on the same object with its theme's terrain pictures, each cell's
/// picture chosen from which of its neighbours are solid.
///
/// A theme is a folder `<folder>/<theme>/` of SVGs, one square cell each (100 viewBox
/// units to a cell by default; a picture drawn taller than wide overhangs the cell
/// upwards, e.g. grass on a cap):
///
///     cap.svg        open above, solid left and right    (the lit top surface)
///     cap_l.svg      open above and to the left          (top-left corner)
///     cap_r.svg      open above and to the right         (top-right corner)
///     cap_lr.svg     open above, left and right          (a one-cell pillar's top)
///     edge_l.svg     open to the left only               (left wall)
///     edge_r.svg     open to the right only              (right wall)
///     edge_lr.svg    open left and right, closed above   (a pillar's shaft)
///     bottom.svg     open below, closed above            (underside)
///     bottom_l.svg   open below and left; bottom_r.svg  open below and right
///     fill.svg, fill_1.svg .. fill_3.svg   closed on all sides; variants picked by a
///                                          hash of the cell so that a wall is not a grid
///
/// A missing picture falls back: cap_lr to cap_l, cap_l / cap_r to cap, edge_lr to
/// edge_l, bottom_l / bottom_r to bottom, fill_N to fill, and anything to fill.
class TilemapRenderer final : public Drawable {
public:
    std::string folder = "art/terrain";  ///< asset path of the themes (an absolute path works too)
    Color color;

    TilemapRenderer() { sortingLayer = "Default"; }
    void describe(Fields& f) override;
    void collect(DrawContext& ctx) override;

    enum Piece {
        Cap,
        CapL,
        CapR,
        CapLR,
        EdgeL,
        EdgeR,
        EdgeLR,
        Bottom,
        BottomL,
        BottomR,
        Fill,
        Fill1,
        Fill2,
        Fill3,
        kPieces
    };
    /// The piece a cell draws with, from its neighbours (before fallbacks).
    static Piece pieceFor(const Tilemap& map, int x, int y);
    /// Loads the theme's pictures (done on first draw); false when it has no fill.
    bool loadTheme(const std::string& theme);
    const Sprite* picture(Piece p) const { return pieces_[p].get(); }

private:
    std::string loaded_;
    std::array<std::shared_ptr<Sprite>, kPieces> pieces_;
};

}  // namespace eng
