#include "gameplay/allies/AlliesSetup.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Registry.h"
#include "gameplay/allies/AI.h"
#include "gameplay/allies/AgentRescue.h"
#include "gameplay/allies/Bot.h"
#include "gameplay/allies/ItemDoorRescue.h"
#include "gameplay/allies/ItemKey.h"

namespace Drevak {

void registerGameplayAlliesTypes() {
    using eng::Registry;
    Registry::add<ItemKey>("ItemKey");
    Registry::add<ItemKeyRescue>("ItemKeyRescue");
    Registry::add<ItemDoorRescue>("ItemDoorRescue");
    Registry::add<AgentRescue>("AgentRescue");
    Registry::add<AI>("AI");
    Registry::add<Core>("Core");
    Registry::add<Movement>("Movement");
    Registry::add<CollisionSenses>("CollisionSenses");
    Registry::add<Combat>("Combat");
    Registry::add<CharacterAnimator>("CharacterAnimator");
    Registry::add<BotHelp>("BotHelp");
    Registry::add<BotMovement>("BotMovement");
    Registry::add<BotCombatHandle>("BotCombatHandle");
    Registry::add<Bot>("Bot");

    // Allies and the helper bot stand beside the hero without shoving him. Layers are the
    // app's; this runs after they are named.
    const int ally = eng::Layers::index("AgentRescue"), hero = eng::Layers::index("Player");
    if (ally >= 0 && hero >= 0) eng::Layers::setCollide(ally, hero, false);
}

}  // namespace Drevak
