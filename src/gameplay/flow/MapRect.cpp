/*
 * Stretches a map object's non-simple sprites and its box collider to the rectangle drawn for it.
 */
#include "gameplay/flow/MapRect.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Fields.h"

namespace Drevak {

void MapRect::describe(eng::Fields& f) {
    f("top", top);
    f("topLine", topLine);
    f("below", below);
}

void MapRect::placedInMap(glm::vec2 size, const std::map<std::string, std::string>&) {
    // An object placed without an area keeps its template's sizes.
    if (size.x <= 0 || size.y <= 0) return;
    std::vector<eng::SpriteRenderer*> sprites;
    object().getAllInChildren(sprites, true);
    for (auto* s : sprites) {
        if (s->drawMode == eng::SpriteDrawMode::Simple) continue;
        if (s == top.get()) {
            // Its own height, across the whole width, its line on the rectangle's top.
            const float h = s->size.y;
            s->size = {size.x, h};
            // With size.y 2, h 1 and topLine 0.25, the centre is 1 - 0.25 = 0.75.
            s->object().setLocalPosition({0, size.y * 0.5f + (topLine - 0.5f) * h, 0});
        } else {
            s->size = size + glm::vec2(0, below);
            // Moving down by half the extra height leaves the upper edge in place.
            s->object().setLocalPosition({0, -below * 0.5f, 0});
        }
    }
    if (auto* box = object().get<eng::BoxCollider2D>()) box->setSize(size);
}

}  // namespace Drevak
