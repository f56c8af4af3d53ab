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
/// A theme is a folder `<folder>/<theme>/` of SVGs. Each picture holds one cell of 100 x 100
/// viewBox units at (0, 0) inside a margin of 6 on the sides and 16 above and below
/// (viewBox "-6 -16 112 122"), so that grass can rise above a cap and corners can round
/// over a side. The pieces:
///
///     cap                      open above                      (the lit top surface)
///     corner_tl, corner_tr     open above and to the left / right
///     edge_left, edge_right    open to the left / right         (walls)
///     corner_bl, corner_br     open below and to the left / right
///     bottom                   open below                       (underside)
///     inner_tl, inner_tr       closed around, open at the upper-left / upper-right
///                              diagonal: the foot of a step up, where the cap's grass ends
///     ledge, ledge_left,       open above and below: ground one cell tall, with a
///     ledge_right              rounded underside; the ends are open to the left / right
///     fill, fill_2, fill_3     closed on all sides; picked by a hash of the cell so that a
///                              wall does not look like a grid
///
/// A missing picture falls back to a more general one, and anything to fill.
class TilemapRenderer final : public Drawable {
public:
    std::string folder = "art/terrain";  ///< asset path of the themes (an absolute path works too)
    Color color;
    /// A level map, closed on every side: what lies beyond its edges is drawn as earth, so
    /// that its outer walls show their inner faces and no void shows past them.
    bool closed = false;

    TilemapRenderer() { sortingLayer = "Default"; }
    void describe(Fields& f) override;
    void collect(DrawContext& ctx) override;

    enum Piece {
        Cap,
        CornerTL,
        CornerTR,
        EdgeLeft,
        EdgeRight,
        CornerBL,
        CornerBR,
        Bottom,
        InnerTL,
        InnerTR,
        Ledge,
        LedgeLeft,
        LedgeRight,
        Fill,
        Fill2,
        Fill3,
        kPieces
    };
    /// The piece a cell draws with, from its neighbours (before fallbacks).
    /// `closed`: the map is closed on every side, with earth beyond its edges.
    static Piece pieceFor(const Tilemap& map, int x, int y, bool closed = false);
    static bool filled(const Tilemap& map, int x, int y, bool closed);
    /// Loads the theme's pictures (done on first draw); false when it has no fill.
    bool loadTheme(const std::string& theme);
    const Sprite* picture(Piece p) const { return pieces_[p].get(); }

private:
    std::string loaded_;
    std::array<std::shared_ptr<Sprite>, kPieces> pieces_;
};

}  // namespace eng
