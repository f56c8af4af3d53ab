#pragma once
#include <string>

#include "engine/render/Camera2D.h"
#include "engine/scene/Component.h"

namespace orvex::sdk {

/// A flat rectangle that a ray from the camera can hit, for taps on 3D billboards: the
/// object's plane at its world depth, `size` world units wide and tall about its
/// position, scaled by the object's scale.
class BillboardCollider final : public eng::Component {
public:
    glm::vec2 size{6, 5};

    void describe(eng::Fields& f) override;
    /// Distance along the ray to this rectangle, or a negative number for a miss.
    float intersect(const eng::Ray& ray) const;
    /// The nearest active collider of the world hit by the ray, or null.
    static BillboardCollider* raycast(eng::World& world, const eng::Ray& ray);
};

}  // namespace orvex::sdk
