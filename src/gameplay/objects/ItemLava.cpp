#include "gameplay/objects/ItemLava.h"

#include "engine/physics/Collider2D.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

void ItemLava::onTriggerEnter(eng::Collider2D& other) {
    // The collider may sit on a child of the hero's object.
    if (PlayerManager* player = other.object().getInParent<PlayerManager>()) player->PlayerDie(true);
    // Walking enemies die here too, once the enemies exist (their `Die` with direction 0).
}

}  // namespace Drevak
