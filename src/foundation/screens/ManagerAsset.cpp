#include "foundation/screens/ManagerAsset.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Loader.h"
#include "engine/scene/World.h"

namespace GamePlugins {

eng::SceneObject* instantiateManagerAsset(std::string_view path) {
    eng::World* world = eng::World::current();
    if (!world) throw std::logic_error("a UI manager was asked for with no running world");
    eng::LoadErrors errors;
    const eng::Template* t = eng::Loader::loadTemplate(*world, path, errors);
    if (!t) throw std::runtime_error(std::string(path) + ": " + errors.joined());
    // At the root: the game has one scene, so a manager made here lasts as long as the app.
    eng::SceneObject* obj = t->instantiate(nullptr);
    obj->setName("[" + std::string(path) + "]");
    return obj;
}

}  // namespace GamePlugins
