#include "gameplay/objects/ObjectsSetup.h"

#include "engine/scene/Loader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "gameplay/objects/ItemBoom.h"
#include "gameplay/objects/ItemCrossbow.h"
#include "gameplay/objects/ItemElectricDoor.h"
#include "gameplay/objects/ItemLaser.h"
#include "gameplay/objects/ItemLaserSwitch.h"
#include "gameplay/objects/ItemPlane.h"
#include "gameplay/objects/ItemPlatformBtn.h"
#include "gameplay/objects/ItemSawTrap.h"
#include "gameplay/objects/ItemSpikeFallTrap.h"
#include "gameplay/objects/ItemSpikeTrap.h"
#include "gameplay/objects/ItemSpring.h"
#include "gameplay/objects/ItemStone.h"
#include "gameplay/objects/ItemWind.h"
#include "gameplay/objects/LevelParts.h"
#include "gameplay/objects/Rope.h"
#include "gameplay/objects/Spike.h"

namespace Drevak {

namespace {
/// Loads an arrow template for a crossbow's field: its prototype's arrow, which the
/// template cache keeps alive while the world lives.
std::shared_ptr<void> loadArrow(std::string_view path, std::string& error) {
    eng::World* world = eng::World::current();
    if (!world) {
        error = "no world to load the arrow " + std::string(path) + " into";
        return nullptr;
    }
    eng::LoadErrors errors;
    const eng::Template* t = eng::Loader::loadTemplate(*world, path, errors);
    ItemArrow* arrow = t && t->prototype() ? t->prototype()->get<ItemArrow>() : nullptr;
    if (!arrow) {
        error = t ? std::string(path) + ": the template has no ItemArrow" : errors.joined();
        return nullptr;
    }
    return std::shared_ptr<void>(arrow, [](void*) {});
}

/// Loads a template for a field (the rope's links), kept by the template cache.
std::shared_ptr<void> loadTemplate(std::string_view path, std::string& error) {
    eng::World* world = eng::World::current();
    if (!world) {
        error = "no world to load the template " + std::string(path) + " into";
        return nullptr;
    }
    eng::LoadErrors errors;
    const eng::Template* t = eng::Loader::loadTemplate(*world, path, errors);
    if (!t) {
        error = errors.joined();
        return nullptr;
    }
    return std::shared_ptr<void>(const_cast<eng::Template*>(t), [](void*) {});
}
}  // namespace

void registerLevelObjectTypes() {
    using eng::Registry;
    Registry::add<AnchorSnap>("AnchorSnap");
    Registry::add<SignalColour>("SignalColour");
    Registry::add<MapWidth>("MapWidth");
    Registry::add<ItemLaser>("ItemLaser");
    Registry::add<ItemElectricLaser>("ItemElectricLaser");
    Registry::add<ItemLaserSwitch>("ItemLaserSwitch");
    Registry::add<Spike>("Spike");
    Registry::add<Electric>("Electric");
    Registry::add<ItemSpikeTrap>("ItemSpikeTrap");
    Registry::add<ItemSpikeSwitch>("ItemSpikeSwitch");
    Registry::add<ItemSpikeFallTrap>("ItemSpikeFallTrap");
    Registry::add<ItemSawTrap>("ItemSawTrap");
    Registry::add<ItemFireBall>("ItemFireBall");
    Registry::add<ItemElectricDoor>("ItemElectricDoor");
    Registry::add<ItemElectricDoorMove>("ItemElectricDoorMove");
    Registry::add<ItemPlane>("ItemPlane");
    Registry::add<ItemPlaneButton>("ItemPlaneButton");
    Registry::add<ItemPlaneSwitch>("ItemPlaneSwitch");
    Registry::add<ItemPlatformBtn>("ItemPlatformBtn");
    Registry::add<Item4Plane>("Item4Plane");
    Registry::add<ItemWind>("ItemWind");
    Registry::add<ItemWindSwitch>("ItemWindSwitch");
    Registry::add<ItemSpring>("ItemSpring");
    Registry::add<ItemBox>("ItemBox");
    Registry::add<ItemCrossbow>("ItemCrossbow");
    Registry::add<ItemArrow>("ItemArrow");
    Registry::add<ItemBoom>("ItemBoom");
    Registry::add<ItemBoomSpawn>("ItemBoomSpawn");
    Registry::add<ItemBoomMachine>("ItemBoomMachine");
    Registry::add<ItemStone>("ItemStone");
    eng::Fields::setLoader<ItemArrow>(&loadArrow);
    Registry::add<Tavrin::Rope>("Rope");
    Registry::add<Tavrin::RopeSegment>("RopeSegment");
    eng::Fields::setLoader<eng::Template>(&loadTemplate);
}

}  // namespace Drevak
