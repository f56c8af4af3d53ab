#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/MapLoader.h"

namespace Drevak {

/// Sizes a map object drawn as a rectangle in the editor (a lava strip): its tiled
/// picture and its box collider take the rectangle's size.
class MapRect final : public eng::Component, public eng::MapPlaced {
public:
    void placedInMap(glm::vec2 size, const std::map<std::string, std::string>& properties) override;
};

}  // namespace Drevak
