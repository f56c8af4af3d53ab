/*
 * Places an attack box on the facing side and picks a visible target from it. The two functions
 * share no state: the caller keeps `horizon` and `current` from steerAttackBox and passes them to
 * attackTargetInSight, so the box and the eye face the same way.
 */
#include "gameplay/player/AttackSight.h"

#include "engine/physics/Collider2D.h"
#include "gameplay/player/PlayerLinks.h"

namespace Drevak {
namespace {
constexpr float kBoxAngle = 1;            ///< degrees: the attack box is tilted a hair, as designed
const glm::vec3 kAimLift{0, 1, 0};        ///< aim at the chest of what stands in the box
const glm::vec2 kEyeOffset{0.65f, 1.4f};  ///< line-of-sight origin, facing right
}  // namespace

// A partial value such as 0.5 changes nothing. At 0 the box is rebuilt from the kept side: offset
// x 1.5 with horizon -1 gives -1.5.
void steerAttackBox(float horizontal, const glm::vec3& offset, int& horizon, glm::vec3& current) {
    if (horizontal == 1) {
        horizon = 1;
        current = offset;
    } else if (horizontal == -1) {
        horizon = -1;
        current = {-offset.x, offset.y, offset.z};
    } else if (horizontal == 0) {
        current = {offset.x * float(horizon), offset.y, offset.z};
    }
}

eng::Collider2D* attackTargetInSight(eng::Physics2D& physics, glm::vec3 pos, glm::vec3 current,
                                     glm::vec3 size, int horizon, eng::LayerMask targets,
                                     eng::LayerMask ground) {
    eng::Collider2D* target =
        physics.overlapBox(glm::vec2(pos + current), glm::vec2(size), kBoxAngle, targets);
    if (!target) return nullptr;
    glm::vec3 aim = target->object().position();
    glm::vec3 dragon;
    auto& links = PlayerLinks::get();
    if (links.dragonAimOffset && links.dragonAimOffset(target->object(), dragon))
        aim += dragon;
    else
        aim += kAimLift;
    const glm::vec2 eye = glm::vec2(pos) + glm::vec2(kEyeOffset.x * float(horizon), kEyeOffset.y);
    const glm::vec2 toAim = glm::vec2(aim) - eye;
    const float dist = glm::length(toAim);
    // An eye exactly on the aim point has no direction to cast along, so the target then counts as
    // seen.
    if (dist > 0 && physics.raycast(eye, toAim, dist, ground)) return nullptr;
    return target;
}

}  // namespace Drevak
