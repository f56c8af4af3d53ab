#include "gameplay/objects/ItemLava.h"

#include "engine/physics/Collider2D.h"
#include "gameplay/ai/AICharacter.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

void ItemLava::onTriggerEnter(eng::Collider2D& other) {
    // The collider may sit on a child of the hero's object.
    if (PlayerManager* player = other.object().getInParent<PlayerManager>()) player->PlayerDie(true);
    if (AICharacter* enemy = other.object().getInParent<AICharacter>()) enemy->Die(0);
}

}  // namespace Drevak
