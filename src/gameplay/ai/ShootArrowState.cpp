#include "gameplay/ai/ShootArrowState.h"

#include <cmath>

#include "engine/scene/Fields.h"
#include "ui/hud/PlayScreenCtl.h"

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
    // The health bar reads the same way round whichever way the archer faces.
    if (Drevak::SpriteBar* bar = ai->HealthBar()) {
        glm::vec3 b = bar->object().localScale();
        bar->object().setLocalScale({s.x * std::abs(b.x), b.y, b.z});
    }
    if (!ai->SeesPlayer() && ai->DistanceToPlayer(false) > ai->attackRange) return;
    ai->DetectMainPlayer();
    if (shootTime <= 0) {
        shootTime = ai->attackSpeed;
        if (animator) animator->play("Attack", 1);
    } else {
        shootTime -= time().delta;
    }
}
