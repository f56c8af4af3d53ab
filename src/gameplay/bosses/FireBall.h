#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "gameplay/player/DamageTypes.h"

namespace Drevak {

/// A boss's exploding shot (the ghost's fireball, the spider's acid): flies straight, and
/// bursts on the first thing of its contact layers, harming the hero within its blast by
/// the weapon shield rule. It never bursts on its shooter, and goes 5 s after launch.
class FireBall final : public eng::Component {
public:
    eng::LayerMask layerContact;
    bool active = false;
    glm::vec3 direction{1, 0, 0};
    float speed = 20;          ///< units per second
    float rangeExplosion = 2;  ///< units
    eng::Ref<eng::SceneObject> display, impact;
    DamageInfo damageInfo;
    int ownerID = -1;

    static constexpr float kLifeTime = 5;   ///< seconds from launch
    static constexpr float kBurstTime = 2;  ///< seconds the burst shows

    void describe(eng::Fields& f) override;
    void Initialize(int owner, glm::vec2 dir, DamageInfo info);

private:
    void onFrame() override;
    void onTriggerEnter(eng::Collider2D& other) override;
    void burst();
};

}  // namespace Drevak
