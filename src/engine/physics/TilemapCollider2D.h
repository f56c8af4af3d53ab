#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

class Tilemap;

/// The solid outline of the Tilemap on the same object. Bodies meet it as closed chains
/// around each solid region, so that nothing snags on the seams between tiles; queries and
/// triggers treat every solid cell as filled, so that a fast shot cannot slip inside.
/// Call rebuild() after changing the tilemap's cells.
class TilemapCollider2D final : public Collider2D {
public:
    /// Whether a world point lies in a solid cell.
    bool solidAt(glm::vec2 worldPoint) const;
    /// The outlines, in the tilemap's cell units (counter-clockwise around solid ground).
    static std::vector<std::vector<glm::vec2>> outlines(const Tilemap& map);

protected:
    void buildShapes(ShapeSink& sink) const override;

private:
    friend class Physics2D;
};

}  // namespace eng
