#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Loader.h"

namespace eng {

class TmxMap;

/// Implemented by components that want to know the map object they were placed from: its
/// rectangle (world units; zero for a point) and its custom properties as written. Called
/// after the template is instantiated, before the map becomes active.
class MapPlaced {
public:
    virtual ~MapPlaced() = default;
    virtual void placedInMap(glm::vec2 size, const std::map<std::string, std::string>& properties) = 0;
};

/// Builds a map made in the editor into the scene. One world unit is one tile; the map's
/// bottom-left corner is at the root's origin, y up.
///
/// - Each tile layer becomes a child holding a Tilemap (row 0 at the bottom) and a
///   TilemapCollider2D. The collider's object layer is the layer named by a `layer` property
///   of the tile layer or of the map, else "Ground" when that layer exists. A layer property
///   `collider` = false leaves the collider out; `trigger` = true makes it a trigger; `theme`
///   (layer or map) sets the tilemap's theme.
/// - Each object becomes an instance of the template named by its `template` property or else
///   its type (class); a name without a folder is looked for under "templates/". It is placed
///   at its point, or at the centre of its rectangle (turned as the editor turns it, about its
///   corner), and turned by its rotation about z. An invisible object starts inactive.
/// - The object's properties override the template: "Component.field" sets a field of the
///   first component of that type on the instance's root, "Child/Path:Component.field" one on
///   a descendant, and "active", "scale" and "name" the object itself. Values take the
///   property's type; a colour is "#AARRGGBB"; an object property refers to the object built
///   from that map object (resolved once all are built).
///
/// Errors name the map file and the object; what can be built is built, and the caller
/// decides what to do with the errors.
class MapLoader {
public:
    /// Loads the map at this asset path (".tmx" is added); returns its root, named like the file.
    static SceneObject* load(World& world, std::string_view path, SceneObject* parent, LoadErrors& errors);
    static SceneObject* build(World& world, const TmxMap& map, std::string_view name, std::string_view file,
                              SceneObject* parent, LoadErrors& errors);
};

}  // namespace eng
