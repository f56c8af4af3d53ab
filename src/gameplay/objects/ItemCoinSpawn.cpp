/*
 * Lays a row of kinematic coins by stepping one unit at a time along the line to `EndAnchor`.
 */
#include "gameplay/objects/ItemCoinSpawn.h"

#include "engine/scene/Fields.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/ObjGameManager.h"

namespace Drevak {

void ItemCoinSpawn::describe(eng::Fields& f) {
    f("EndAnchor", EndAnchor);
    f("coinAmount", coinAmount);
}

void ItemCoinSpawn::Spawn() {
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    if (!EndAnchor || !ctrl || !ctrl->objManager) return;
    glm::vec3 from = object().position(), to = EndAnchor->position();
    float d = glm::distance(from, to);
    // A distance of 3.7 gives 4 coins, at 0, 1, 2 and 3; the last stands 0.7 short of the anchor.
    coinAmount = int(d) + 1;
    // Avoids dividing by zero when both points coincide; one coin is then made.
    glm::vec3 dir = d > 0 ? (to - from) / d : glm::vec3(0);
    for (int i = 0; i < coinAmount; ++i)
        ctrl->objManager->createCoin(from + dir * float(i), eng::BodyType::Kinematic);
}

}  // namespace Drevak
