/*
 * Traces a laser as a chain of raycasts and lays a line along it. Each segment ends on a wall, on
 * the hero, on a surface that reflects it, or in the open, and the length used so far is taken off
 * what is left. The cast fills the main line and reports how the beam ended; the outer call then
 * copies the finished points to the child lines. Callers repeat this each frame, since the points
 * are rebuilt from the origin every time.
 */
#include "gameplay/objects/LaserBeam.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "gameplay/flow/Constant.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

namespace {
/// A reflected segment starts this far off the surface, or the cast would find the
/// surface it starts on again (casts report a collider they start inside).
constexpr float kReflectLift = 1e-3f;
}  // namespace

void LaserBeam::describe(eng::Fields& f) {
    f("lineRenderer", lineRenderer);
    f("reflections", reflections);
    f("maxLength", maxLength);
    f("endEffect", endEffect);
}

bool LaserBeam::shown() const {
    return lineRenderer && lineRenderer->object().activeSelf();
}

void LaserBeam::hide(bool stopEffect) {
    if (stopEffect && endEffect) endEffect->stop();
    if (lineRenderer) lineRenderer->object().setActive(false);
}

LaserBeam::Shot LaserBeam::shoot(eng::World& world, glm::vec2 origin, glm::vec2 direction,
                                 eng::LayerMask walls, const DamageInfo& damage) {
    // The cast comes first: the child lines copy its points, also when it returns early with only
    // the origin.
    Shot shot = cast(world, origin, direction, walls, damage);
    // Lines under the beam's object (its glow) follow the same points.
    if (eng::LineRenderer* line = lineRenderer.get()) {
        std::vector<eng::LineRenderer*> lines;
        line->object().getAllInChildren(lines);
        for (eng::LineRenderer* other : lines)
            if (other != line) {
                // The copied points are world positions, so the child line must read them as such.
                other->useWorldSpace = true;
                other->positions = line->positions;
            }
    }
    return shot;
}

LaserBeam::Shot LaserBeam::cast(eng::World& world, glm::vec2 origin, glm::vec2 direction,
                                eng::LayerMask walls, const DamageInfo& damage) {
    Shot shot;
    shot.point = origin;
    eng::LineRenderer* line = lineRenderer.get();
    if (line) {
        line->object().setActive(true);
        line->useWorldSpace = true;
        line->positions.clear();
        line->positions.push_back({origin, 0});
    }
    eng::Physics2D* physics = eng::Physics2D::of(world);
    // A zero direction cannot be normalised. The line then keeps its single point and the shot
    // stays `Open` at the origin.
    if (!physics || glm::length(direction) <= 0) return shot;
    glm::vec2 dir = glm::normalize(direction);
    glm::vec2 from = origin;
    float remaining = maxLength;
    const int player = eng::Layers::index(Constant::layerMainPlayer);
    // With `reflections` at 1 a reflecting surface simply ends the line there, and the shot stays
    // `Open`.
    for (int segment = 0; segment < reflections; ++segment) {
        eng::RaycastHit2D hit = physics->raycast(from, dir, remaining);
        glm::vec2 end = hit ? hit.point : from + dir * remaining;
        if (line) line->positions.push_back({end, 0});
        shot.point = end;
        if (!hit) continue;  // the same cast again: the same end point
        const int layer = hit.collider->object().layer();
        // Walls are tested before the hero, so a mask that included the hero's layer would make
        // the hero a wall that takes no damage.
        if (walls.contains(layer)) {
            shot.end = End::Wall;
            shot.hit = hit.collider;
            playParicle = soundLaser = true;
            if (endEffect) {
                endEffect->object().setPosition({end, endEffect->object().position().z});
                // Sparks already running are only moved, not started anew each frame.
                if (!endEffect->isEmitting()) endEffect->play();
            }
            break;
        }
        if (layer == player) {
            shot.end = End::Player;
            shot.hit = hit.collider;
            PlayerManager* hero = hit.collider->object().getInParent<PlayerManager>();
            // A dead hero still stops the beam but is not hurt. A living one is handed the hit on
            // every call that meets it; no pause between hits is kept here.
            if (!hero || !hero->isDead)
                if (IDamage* target = hit.collider->object().getInParent<IDamage>()) {
                    target->TakeDamage(damage);
                    shot.hurt = true;
                }
            break;
        }
        // With 20 units in all and a mirror met after 8, the next segment may run 12.
        remaining -= hit.distance;
        dir = glm::reflect(dir, hit.normal);
        from = end + dir * kReflectLift;
    }
    return shot;
}

}  // namespace Drevak
