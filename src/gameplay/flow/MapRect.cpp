#include "gameplay/flow/MapRect.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Drevak {

void MapRect::placedInMap(glm::vec2 size, const std::map<std::string, std::string>&) {
    if (size.x <= 0 || size.y <= 0) return;
    std::vector<eng::SpriteRenderer*> sprites;
    object().getAllInChildren(sprites, true);
    for (auto* s : sprites)
        if (s->drawMode != eng::SpriteDrawMode::Simple) s->size = size;
    if (auto* box = object().get<eng::BoxCollider2D>()) box->setSize(size);
}

}  // namespace Drevak
