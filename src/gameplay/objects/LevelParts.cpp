/*
 * Small components that fit a level object to its map data once, at creation or placement: one
 * takes an anchor's place, one tints a list of sprites, one spreads a map rectangle's width.
 */
#include "gameplay/objects/LevelParts.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Fields.h"

namespace Drevak {

void AnchorSnap::describe(eng::Fields& f) {
    f("anchor", anchor);
    f("turn", turn);
}

void AnchorSnap::onCreate() {
    eng::SceneObject* at = anchor.get();
    // Without an anchor, or with the object as its own, it stays where it stands.
    if (!at || at == &object()) return;
    object().setPosition(at->position());
    if (turn) object().setRotation(at->rotation());
}

void SignalColour::describe(eng::Fields& f) {
    f("color", color);
    f("parts", parts);
}

void SignalColour::onCreate() {
    for (auto& part : parts)
        if (part) part->color = color;
}

void MapWidth::placedInMap(glm::vec2 size, const std::map<std::string, std::string>&) {
    if (size.x <= 0) return;
    std::vector<eng::SpriteRenderer*> sprites;
    object().getAllInChildren(sprites, true);
    // Sprites in `Simple` mode are left alone; the others change only in width.
    for (auto* s : sprites)
        if (s->drawMode != eng::SpriteDrawMode::Simple) s->size.x = size.x;
    std::vector<eng::BoxCollider2D*> boxes;
    object().getAllInChildren(boxes, true);
    for (auto* box : boxes)
        box->setSize({size.x, box->size().y});
}

}  // namespace Drevak
