/*
 * Tests rays against upright rectangles that face along z, and picks the nearest one hit; rotation
 * is not taken into account.
 */
#include "ads/billboards/BillboardCollider.h"

#include <cmath>

#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace orvex::sdk {

void BillboardCollider::describe(eng::Fields& f) {
    f("size", size);
}

float BillboardCollider::intersect(const eng::Ray& ray) const {
    glm::vec3 p = object().position();
    // A ray almost parallel to the plane would divide by nearly zero.
    if (std::abs(ray.direction.z) < 1e-6f) return -1;
    float t = (p.z - ray.origin.z) / ray.direction.z;
    if (t < 0) return -1;
    glm::vec3 hit = ray.origin + ray.direction * t;
    glm::vec3 s = object().lossyScale();  // the level scales the whole billboard
    // Size 6 by 5 at scale 2 gives half extents 6 and 5; abs keeps mirrored objects hittable.
    glm::vec2 half = size * 0.5f * glm::vec2(std::abs(s.x), std::abs(s.y));
    if (std::abs(hit.x - p.x) > half.x || std::abs(hit.y - p.y) > half.y) return -1;
    return t;
}

BillboardCollider* BillboardCollider::raycast(eng::World& world, const eng::Ray& ray) {
    BillboardCollider* best = nullptr;
    float bestT = 0;
    for (auto* c : world.findObjectsOfType<BillboardCollider>()) {
        if (!c->isActiveAndEnabled()) continue;
        float t = c->intersect(ray);
        // Misses are negative, and on a tie the first one found stays.
        if (t >= 0 && (!best || t < bestT)) {
            best = c;
            bestT = t;
        }
    }
    return best;
}

}  // namespace orvex::sdk
