#include "gameplay/bosses/BossesSetup.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Registry.h"
#include "gameplay/bosses/BossDragon.h"
#include "gameplay/bosses/BossFightArena.h"
#include "gameplay/bosses/BossGhost.h"
#include "gameplay/bosses/BossPoppy.h"
#include "gameplay/bosses/BossSpider.h"
#include "gameplay/bosses/BossTitan.h"
#include "gameplay/bosses/BossWitch.h"
#include "gameplay/bosses/Dirt.h"
#include "gameplay/bosses/FireBall.h"
#include "gameplay/bosses/ItemSpawnWeapon.h"
#include "gameplay/bosses/StarKick.h"

namespace Drevak {

void registerGameplayBossTypes() {
    using eng::Registry;
    Registry::add<BossFightArena>("BossFightArena");
    Registry::add<FireBall>("FireBall");
    Registry::add<StarKick>("StarKick");
    Registry::add<Dirt>("Dirt");
    Registry::add<ItemSpawnWeapon>("ItemSpawnWeapon");
    Registry::add<FireBullet>("FireBullet");
    Registry::add<BossDragon>("BossDragon");
    Registry::add<BossGhost>("BossGhost");
    Registry::add<BossSpider>("BossSpider");
    Registry::add<BossTitan>("BossTitan");
    Registry::add<BossPoppy>("BossPoppy");
    Registry::add<PoppyAnimator>("PoppyAnimator");
    Registry::add<BossWitch>("BossWitch");
    Registry::add<WitchBeam>("WitchBeam");

    // The hero and the minions pass through a boss's body: only its blows and its hit
    // areas count, and a charging boss cannot pin the hero against a wall.
    int boss = eng::Layers::index("Boss");
    for (const char* other : {"Player", "Enemy", "Effect", "Item"})
        if (int l = eng::Layers::index(other); boss >= 0 && l >= 0) eng::Layers::setCollide(boss, l, false);
}

}  // namespace Drevak
