#include "gameplay/objects/ObjectsSetup.h"

#include "engine/scene/Registry.h"
#include "gameplay/objects/ItemElectricDoor.h"
#include "gameplay/objects/ItemLaser.h"
#include "gameplay/objects/ItemLaserSwitch.h"
#include "gameplay/objects/ItemPlane.h"
#include "gameplay/objects/ItemPlatformBtn.h"
#include "gameplay/objects/ItemSawTrap.h"
#include "gameplay/objects/ItemSpikeFallTrap.h"
#include "gameplay/objects/ItemSpikeTrap.h"
#include "gameplay/objects/ItemSpring.h"
#include "gameplay/objects/ItemWind.h"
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
    Registry::add<ItemPlane>("ItemPlane");
    Registry::add<ItemPlaneButton>("ItemPlaneButton");
    Registry::add<ItemPlaneSwitch>("ItemPlaneSwitch");
    Registry::add<ItemPlatformBtn>("ItemPlatformBtn");
    Registry::add<Item4Plane>("Item4Plane");
    Registry::add<ItemWind>("ItemWind");
    Registry::add<ItemWindSwitch>("ItemWindSwitch");
    Registry::add<ItemSpring>("ItemSpring");
    Registry::add<ItemBox>("ItemBox");
}

}  // namespace Drevak
