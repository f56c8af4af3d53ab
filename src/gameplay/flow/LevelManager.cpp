#include "gameplay/flow/LevelManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/TilemapRenderer.h"
#include "engine/scene/MapLoader.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/World.h"
#include "gameplay/flow/LevelData.h"

namespace Drevak {

LevelManager& LevelManager::getInstance() {
    static LevelManager instance;
    return instance;
}

LevelData* LevelManager::getLevelData(int n) {
    eng::World* world = eng::World::current();
    if (!world) return nullptr;
    std::string path = fmt::format(fmt::runtime(mapPath), n);
    eng::LoadErrors errors;
    eng::SceneObject* root = eng::MapLoader::load(*world, path, nullptr, errors);
    for (auto& line : errors.lines)
        eng::log::error("{}", line);
    LevelData* data = root ? root->getInChildren<LevelData>(true) : nullptr;
    // A map that loaded with errors is still played when what failed is a single object
    // (a placeholder without a template); one without its record cannot be.
    if (!data) {
        if (root) {
            eng::log::error("{}: the map has no LevelData (an object of template \"level/level_data\")",
                            path);
            world->destroyNow(root);
        } else {
            eng::log::error("{}: the map could not be loaded", path);
        }
        return nullptr;
    }
    currentMap = root;
    // The map gives the terrain's cells; its pictures come from the tile layer's theme. A
    // level is closed on every side, with earth beyond.
    std::vector<eng::Tilemap*> layers;
    root->getAllInChildren(layers, true);
    for (auto* tiles : layers) {
        auto* draw = tiles->object().get<eng::TilemapRenderer>();
        if (!draw) draw = tiles->object().add<eng::TilemapRenderer>();
        draw->closed = true;
    }
    data->GetAllItem(*root);
    return data;
}

void LevelManager::DestroyMap() {
    if (eng::SceneObject* map = currentMap.get()) map->world().destroy(map);
}

}  // namespace Drevak
