#pragma once
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/MapLoader.h"

namespace Drevak {

/// Sizes a map object drawn as a rectangle in the editor (a lava strip): its tiled
/// pictures and its box collider take the rectangle's size. `top`, when set, is a tiled
/// picture that runs along the rectangle's top edge at its own height (the lava's lit
/// surface), `topLine` of its height below its own top. The other pictures reach `below`
/// units under the rectangle, over the lit cap of the ground it lies on.
class MapRect final : public eng::Component, public eng::MapPlaced {
public:
    eng::Ref<eng::SpriteRenderer> top;
    float topLine = 0;
    float below = 0;

    void describe(eng::Fields& f) override;
    void placedInMap(glm::vec2 size, const std::map<std::string, std::string>& properties) override;
};

}  // namespace Drevak
