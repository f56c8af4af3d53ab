#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace Drevak {

/// A stone the hero drops on enemies: falling onto an enemy it hurts it with the hero's
/// damage and breaks; falling onto the ground it breaks. A stone resting on an enemy, or
/// pushed into one sideways, does nothing, and it never hurts the hero.
class ItemStone final : public eng::Component {
public:
    eng::Ref<eng::Collider2D> collider2D;
    eng::Ref<eng::SceneObject> sprite;
    eng::Ref<eng::ParticleSystem> particleSystem;
    eng::Ref<eng::Rigidbody2D> rigidbody2D;

    static constexpr float kFalling = -0.2f;  ///< vertical speed below which it falls

    void describe(eng::Fields& f) override;
    void onCollisionEnter(const eng::Collision2D& c) override;

private:
    void onPhysics() override;
    void breakStone();
};

}  // namespace Drevak
