#pragma once
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace Drevak {

/// Drops a weapon into a boss arena while the hero fights bare-handed: every 2.5 s, when
/// none of its weapons is lying there, one of them falls from the dropper to the ground.
class ItemSpawnWeapon final : public eng::Component {
public:
    std::vector<eng::Ref<eng::SceneObject>> weapons;  ///< weapon pick-ups kept under the dropper
    eng::LayerMask groundLayer;
    int ease = int(eng::Ease::OutBounce);  ///< an eng::Ease
    float distance = 0;                    ///< height above the ground below
    eng::Ref<eng::ParticleSystem> SpawnFX;
    eng::Tween tw_fall;

    static constexpr float kFirstDrop = 1;      ///< seconds
    static constexpr float kDropEvery = 2.5f;   ///< seconds
    static constexpr float kFallTime = 0.5f;    ///< seconds
    static constexpr float kRestHeight = 0.5f;  ///< height of a landed weapon above the ground

    void describe(eng::Fields& f) override;
    void Spawn();

private:
    void onStart() override;
    void onFrame() override;
    void landed();
};

/// A fan of boss bullets: `bulletsAmount` + 1 bullets from `startAngle` to `endAngle` (an
/// angle a flies along (sin a, cos a)), fired on a press of the left mouse button (a test
/// key) and, where a map hangs it as a hazard, every `fireEvery` seconds, `warning` lit
/// for `warnTime` before each timed fan so that it is seen coming.
class FireBullet final : public eng::Component {
public:
    std::string bullet;  ///< template of a `Bullet`
    int bulletsAmount = 10;
    float startAngle = 90, endAngle = 270;  ///< degrees
    glm::vec2 bulletMoveDirection{0};
    float fireEvery = 0;   ///< seconds between timed fans; 0: only the test key fires
    float firstDelay = 3;  ///< seconds before the first timed fan
    float warnTime = 0.6f;
    eng::Ref<eng::SceneObject> warning;  ///< lit before a timed fan (optional)

    void describe(eng::Fields& f) override;
    void Fire();

private:
    void onStart() override;
    void onFrame() override;
    float untilFan_ = 0;
};

/// Direction of a fan bullet at `degrees`: 90 right, 180 down, 270 left.
glm::vec2 fanDirection(float degrees);

/// Fires a fan of pooled bullets (`bullet`, a template of a `Bullet`) from `from`'s place
/// and rotation: `amount` + 1 of them, bullet k at `startAngle` + k x (`endAngle` -
/// `startAngle`) / `amount` degrees. They fly on their own, beside `from` rather than under
/// it, so that a shooter moving on does not drag its fan over the gaps between the bullets.
void fireFan(eng::SceneObject& from, const std::string& bullet, int amount, float startAngle, float endAngle);

}  // namespace Drevak
