/*
 * Ties the string names found in scene, template and map data to the C++ components of the level,
 * then sets which physics layers ignore the "Effect" layer. The two halves don't depend on each
 * other, but the second needs the app's layer names to exist already: a name that isn't found
 * gives a negative index, and that pair is skipped without a message.
 */
#include "gameplay/flow/GameplayFlowSetup.h"
#include "gameplay/objects/ItemLava.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Registry.h"
#include "gameplay/flow/BaseFxGame.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/LevelData.h"
#include "gameplay/flow/MapRect.h"
#include "gameplay/flow/ObjGameManager.h"
#include "gameplay/objects/BaseItem.h"
#include "gameplay/objects/ItemChest.h"
#include "gameplay/objects/ItemCoin.h"
#include "gameplay/objects/ItemCoinSpawn.h"
#include "gameplay/objects/ItemDoor.h"
#include "gameplay/objects/ItemHealth.h"
#include "gameplay/objects/ItemSavePoint.h"
#include "gameplay/objects/ItemStar.h"
#include "gameplay/objects/ObjectsSetup.h"

namespace Drevak {

void registerGameplayFlowTypes() {
    using eng::Registry;
    // The string is the key that data files use, so renaming a class must leave its string as the
    // data has it.
    Registry::add<GameplayCtrl>("GameplayCtrl");
    Registry::add<ItemLava>("ItemLava");
    Registry::add<GameManager>("GameManager");
    Registry::add<StandingCtrl>("StandingCtrl");
    Registry::add<ObjGameManager>("ObjGameManager");
    Registry::add<LevelData>("LevelData");
    Registry::add<BaseFxGame>("BaseFxGame");
    Registry::add<MapRect>("MapRect");
    Registry::add<BaseItem>("BaseItem");
    Registry::add<ItemCoin>("ItemCoin");
    Registry::add<ItemCoinSpawn>("ItemCoinSpawn");
    Registry::add<ItemChest>("ItemChest");
    Registry::add<ItemStar>("ItemStar");
    Registry::add<ItemHealth>("ItemHealth");
    Registry::add<ItemWeapon>("ItemWeapon");
    Registry::add<GroundItem>("GroundItem");
    Registry::add<ItemSavePoint>("ItemSavePoint");
    Registry::add<ItemDoor>("ItemDoor");
    registerLevelObjectTypes();

    // A dropped coin's body ("Effect") lands on the ground but must not stop the hero or
    // the enemies. Layers are the app's; this runs after they are named.
    int effect = eng::Layers::index("Effect");
    // "Effect" is also in its own list, so dropped coins pass through one another.
    for (const char* other : {"Player", "Enemy", "Effect", "Item"})
        if (int l = eng::Layers::index(other); effect >= 0 && l >= 0)
            eng::Layers::setCollide(effect, l, false);
}

}  // namespace Drevak
