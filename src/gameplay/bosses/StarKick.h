#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace Drevak {

/// A star that the hero kicks at a boss: at the hero's touch it rises, then homes on the
/// "Target" child of the first target within range, and strikes what it meets with the
/// hero's damage.
class StarKick final : public eng::Component {
public:
    eng::LayerMask target;
    float speed = 12;  ///< units per second
    float range = 12;  ///< homing search radius
    eng::Ref<eng::Rigidbody2D> rb2d;
    eng::Ref<eng::Collider2D> coll;
    eng::Ref<eng::SceneObject> blockCollider, trail, impact;
    bool active = false;
    float timeMoveUp = 0;
    eng::Ref<eng::SceneObject> targetP;
    eng::Ref<eng::ParticleSystem> greenFx;

    static constexpr float kRiseTime = 0.2f;    ///< seconds of the first climb
    static constexpr float kSpinPerFrame = 20;  ///< degrees
    static constexpr float kGoneAfter = 1;      ///< seconds after the strike

    void describe(eng::Fields& f) override;
    void Initialize();

private:
    /// A star laid in the map by hand rests ready from the start, as one the wisp lays does.
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void onCollisionEnter(const eng::Collision2D& c) override;
    void touched(eng::Collider2D& other);
    void kicked();
    void strike(eng::Collider2D& other);
};

}  // namespace Drevak
