/*
 * Ties the component types of a level's hazards and mechanisms to text names in the engine's
 * registry, in one function that keeps no state of its own. Each string spells its C++ class name
 * exactly, but the two are independent: renaming a class leaves the registered name as it was
 * until the string is edited too, so anything that looks a type up by name depends on these
 * spellings.
 */
#include "gameplay/objects/ObjectsSetup.h"

#include "engine/scene/Registry.h"
#include "gameplay/objects/ItemElectricDoor.h"
#include "gameplay/objects/ItemLaser.h"
#include "gameplay/objects/ItemLaserSwitch.h"
#include "gameplay/objects/ItemSawTrap.h"
#include "gameplay/objects/ItemSpikeFallTrap.h"
#include "gameplay/objects/ItemSpikeTrap.h"
#include "gameplay/objects/LevelParts.h"
#include "gameplay/objects/Spike.h"

namespace Drevak {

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
}

}  // namespace Drevak
