#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace Drevak {

class LevelData;

/// Loads and destroys the level map. One per app, made on first use.
class LevelManager {
public:
    static LevelManager& getInstance();

    /// Builds the map of `mapPath` for n, keeps it as `currentMap` and returns its
    /// LevelData with the lists gathered. Null, after an error line naming the map, when
    /// the map is missing, broken or has no LevelData; nothing of it is then kept.
    LevelData* getLevelData(int n);
    /// Destroys `currentMap` when there is one.
    void DestroyMap();

    eng::Ref<eng::SceneObject> currentMap;  ///< the parent of everything spawned into the level
    /// The asset path of map n, "{}" standing for n. Tests point it at their fixture maps.
    std::string mapPath = "Level/Level {}";
};

}  // namespace Drevak
