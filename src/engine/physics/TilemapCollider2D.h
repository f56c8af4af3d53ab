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
    TilemapCollider2D() { terrain_ = true; }
    /// Whether a world point lies in a solid cell.
    bool solidAt(glm::vec2 worldPoint) const;
    /// The outlines, in the tilemap's cell units (counter-clockwise around solid ground).
    static std::vector<std::vector<glm::vec2>> outlines(const Tilemap& map);

protected:
    void buildShapes(ShapeSink& sink) const override;

private:
    friend class Physics2D;
};

/// The collider as terrain, or null when it is another kind.
inline TilemapCollider2D* asTerrain(Collider2D* c) {
    return c && c->isTerrain() ? static_cast<TilemapCollider2D*>(c) : nullptr;
}
inline const TilemapCollider2D* asTerrain(const Collider2D* c) {
    return c && c->isTerrain() ? static_cast<const TilemapCollider2D*>(c) : nullptr;
}

}  // namespace eng
