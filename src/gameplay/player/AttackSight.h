#pragma once
#include <glm/glm.hpp>

#include "engine/physics/Physics2D.h"
#include "engine/scene/Fields.h"

namespace Drevak {

// The attack box of the fighters who strike by themselves (the hero, the helper bot): a box
// on the facing side that finds a target, and a line of sight to it.

/// Turns the box with the steering: exactly 1 or -1 faces it that way; 0 keeps the side it
/// faces (`horizon`). `offset` is the box's place facing right; `current` receives it.
void steerAttackBox(float horizontal, const glm::vec3& offset, int& horizon, glm::vec3& current);

/// What of `targets` stands in the box of `size` at `pos + current` and can be seen from the
/// eye on the facing side: the line to its chest (the dragon boss's aim point) is not cut
/// by `ground`. Null when nothing stands there or the view is blocked.
eng::Collider2D* attackTargetInSight(eng::Physics2D& physics, glm::vec3 pos, glm::vec3 current,
                                     glm::vec3 size, int horizon, eng::LayerMask targets,
                                     eng::LayerMask ground);

}  // namespace Drevak
