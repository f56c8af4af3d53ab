#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

/// A grid of terrain tiles, as a map's tile layer gives it. Physics builds the terrain's
/// solid outline from it; drawing picks each tile's picture from its neighbours.
/// Cell (0, 0) is the bottom-left; a cell covers [x, x+1) * tileSize.
class Tilemap final : public Component {
public:
    int width = 0, height = 0;
    float tileSize = 1;      ///< world units per cell
    std::string theme;       ///< which set of terrain pictures draws it
    std::vector<int> cells;  ///< width * height tile ids, row by row from the bottom; 0 is empty

    int at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : cells[size_t(y * width + x)];
    }
    bool solid(int x, int y) const { return at(x, y) != 0; }
    void describe(Fields& f) override;
};

}  // namespace eng
