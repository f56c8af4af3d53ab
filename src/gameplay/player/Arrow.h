#pragma once
#include <glm/glm.hpp>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "gameplay/player/DamageTypes.h"

namespace Drevak {

/// A straight shot (crossbow bolts, skeletons' arrows): flies until it meets something on
/// its contact layers; never hits the one who shot it.
class Arrow final : public eng::Component {
public:
    eng::LayerMask layerContact;
    bool canRotate = true;
    eng::Ref<eng::ParticleSystem> deadFx;
    float speed = 10;  ///< units per second
    eng::Ref<eng::SceneObject> display;
    bool active = false;
    glm::vec3 direction{1, 0, 0};
    DamageInfo info;
    int owner = -1;  ///< the shooter object's id

    static constexpr float kLifeTime = 5;   ///< seconds before an unspent shot goes
    static constexpr float kStuckTime = 2;  ///< seconds a shot stays stuck in the ground

    void describe(eng::Fields& f) override;
    void Active(int ownerID, glm::vec3 dir, DamageInfo damage);

private:
    void onFrame() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void turnDisplay();
};

/// A boss's shot: flies along its own axes and applies the weapon shield rule to the hero.
/// Pooled: it deactivates instead of being destroyed.
class Bullet final : public eng::Component {
public:
    glm::vec2 moveDirection{1, 0};
    float moveSpeed = 6;  ///< units per second

    static constexpr float kLifeTime = 3;  ///< seconds before it returns to the pool
    static constexpr int kBareHeroDamage = 10;

    void describe(eng::Fields& f) override;
    void SetMoveDiection(glm::vec2 dir) { moveDirection = dir; }
    void Destroy() { object().setActive(false); }

private:
    void onEnable() override;
    void onDisable() override { cancelAllInvokes(); }
    void onFrame() override;
    void onTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace Drevak
