#pragma once
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace Drevak {

/// A spring pad: the hero falling onto it (not standing, not on the ground) leaves it
/// straight up at `force` units/s, its run dropped, and the pad squashes. The pad's test
/// box sees every layer, so its template keeps the box clear of the ground.
class ItemSpring final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> SprSpring;
    float force = 25;
    float width = 0.5f, height = 0.1f;  ///< the test box, units
    eng::Ref<eng::Rigidbody2D> rgRed;   ///< the hero's body

    static constexpr float kSquash = 0.75f, kSquashTime = 0.1f, kReboundTime = 0.05f;

    void describe(eng::Fields& f) override;

private:
    void onStart() override;
    void onPhysics() override;
};

/// A box the hero pushes: while the hero steers, a box with two or more target colliders
/// close on one side (itself and the hero, with the template's mask) is kicked away from
/// that side; otherwise it moves only as the physics pushes it.
class ItemBox final : public eng::Component {
public:
    eng::LayerMask _layerTarget;
    glm::vec2 _sizeBox{0.5f, 1.4f};
    glm::vec2 _offsetBox{0.73f, 0.6f};
    float _distance = 0.3f;
    float _forceSpeed = 5;
    eng::Ref<eng::Rigidbody2D> _rb;
    int countTargetLeft = 0, countTargetRight = 0;

    static constexpr int kBuffer = 2;
    static constexpr float kCastAngle = 90;  ///< degrees the test box is turned

    void describe(eng::Fields& f) override;

private:
    void onStart() override;
    void onFrame() override;
    int cast(float side);
};

}  // namespace Drevak
