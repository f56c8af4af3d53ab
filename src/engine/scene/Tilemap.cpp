/*
 * Names the tilemap's size, theme and cells as fields for a visitor.
 */
#include "engine/scene/Tilemap.h"

#include "engine/scene/Fields.h"

namespace eng {

void Tilemap::describe(Fields& f) {
    f("width", width);
    f("height", height);
    f("tileSize", tileSize);
    f("theme", theme);
    f("cells", cells);
}

}  // namespace eng
