#include "gameplay/ai/ShootArrowState.h"

#include "engine/scene/Fields.h"

void ShootArrowState::describe(eng::Fields& f) {
    f("animator", animator);
    f("shootTime", shootTime);
}

void ShootArrowState::UpdateState() {
    Drevak::AICharacter* ai = aiCharacter.get();
    glm::vec3 p;
    // A dead archer draws no more.
    if (!ai || ai->isDead || !ai->isOnGround || !ai->PlayerPosition(p)) return;
    // The model faces left at scale 1.
    glm::vec3 s = ai->object().localScale();
    s.x = p.x <= ai->object().position().x ? 1.0f : -1.0f;
    ai->object().setLocalScale(s);
    if (!ai->SeesPlayer() && ai->DistanceToPlayer(false) > ai->attackRange) return;
    ai->DetectMainPlayer();
    if (shootTime <= 0) {
        shootTime = ai->attackSpeed;
        if (animator) animator->play("Attack", 1);
    } else {
        shootTime -= time().delta;
    }
}
