/*
 * Makes the hero's components known to the engine by name and teaches the field system to turn a
 * path into a Weapon. Registration has to run before anything looks these types up. The loader
 * runs later, when a weapon field is resolved, and hands out a pointer into a cached template
 * instead of a new object.
 */
#include "gameplay/player/PlayerSetup.h"

#include "engine/scene/Loader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "gameplay/player/Arrow.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/Character.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/PlayerStats.h"
#include "gameplay/player/TouchControls.h"
#include "gameplay/player/Weapon.h"

namespace Drevak {
namespace {
/// A weapon asset is the root component of a template (templates/weapons/sword): the
/// template stays cached while the world lives, so every holder shares the one prototype.
std::shared_ptr<void> loadWeapon(std::string_view path, std::string& error) {
    // The template is loaded into the current world, so a weapon can't be resolved before one
    // exists.
    eng::World* world = eng::World::current();
    if (!world) {
        error = "no world to load the weapon " + std::string(path) + " into";
        return nullptr;
    }
    eng::LoadErrors errors;
    const eng::Template* t = eng::Loader::loadTemplate(*world, path, errors);
    // A template can load and still lack a prototype; both cases give null and pass on the
    // loader's collected messages.
    if (!t || !t->prototype()) {
        error = errors.joined();
        return nullptr;
    }
    // The pointer is taken as a Weapon before its type is erased to void, so whoever casts it back
    // must cast to Weapon as well.
    Weapon* w = t->prototype()->get<Weapon>();
    if (!w) {
        error = std::string(path) + ": the template has no Weapon";
        return nullptr;
    }
    // Not owned: the loader's template cache holds the prototype.
    return std::shared_ptr<void>(w, [](void*) {});
}
}  // namespace

void registerGameplayPlayerTypes() {
    eng::Registry::add<PlayerManager>("PlayerManager");
    eng::Registry::add<PlayerMovement>("PlayerMovement");
    eng::Registry::add<PlayerCombatHandle>("PlayerCombatHandle");
    eng::Registry::add<PlayerStats>("PlayerStats");
    eng::Registry::add<Character>("Character");
    eng::Registry::add<InputHandle>("InputHandle");
    eng::Registry::add<TouchButton>("TouchButton");
    eng::Registry::add<StaticThumb>("StaticThumb");
    eng::Registry::add<StaticThumbHalf>("StaticThumbHalf");
    eng::Registry::add<ThumbStick>("ThumbStick");
    eng::Registry::add<ItemObject>("ItemObject");
    eng::Registry::add<Weapon>("Weapon");
    eng::Registry::add<CrossBow>("CrossBow");
    eng::Registry::add<Arrow>("Arrow");
    eng::Registry::add<Bullet>("Bullet");
    eng::Registry::add<CameraController>("CameraController");
    eng::Registry::add<ZoomButton>("ZoomButton");
    // Ties the loader to Weapon fields; the void pointer it returns is only meaningful for this
    // type.
    eng::Fields::setLoader<Weapon>(&loadWeapon);
}

}  // namespace Drevak
