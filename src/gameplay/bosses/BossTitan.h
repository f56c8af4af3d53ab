#pragma once
#include "gameplay/bosses/Boss.h"

namespace Drevak {

class Dirt;
class ItemSpawnWeapon;

/// The armoured beetle: charges from wall to wall, is stunned for 5 s after a number of
/// charges, and shakes the arena floor away as its health falls past two thresholds. Its
/// first disarm of the hero halts it until the weapon dropper has dropped a weapon.
class BossTitan final : public Boss {
public:
    eng::Ref<eng::Rigidbody2D> rb2D;
    eng::LayerMask groundLayer, targetLayer;
    eng::Ref<eng::SceneObject> stunFX;
    eng::Ref<eng::ParticleSystem> FXBossTitanDir, FXBossTitanBlood;
    glm::vec2 headPosition{1.5f, 0.8f};
    float speed = 10;
    float rayLength = 2;
    float damageRange = 1;
    int direction = -1;
    int chargeTime = 0;
    int chargeCount = 0;
    float delayChargingTimer = 0;
    bool isCharging = false, isStunning = false;
    float stunTimer = 0;
    eng::Ref<ItemSpawnWeapon> spawnWeapon;
    eng::Ref<Dirt> dirt;
    bool First = false, action1 = false, action2 = false;
    bool disarmedThisCharge = false;  ///< this charge has taken the hero's weapon

    static constexpr float kStunTime = 5;        ///< seconds
    static constexpr float kFirstWindUp = 0.5f;  ///< seconds
    static constexpr float kYawLeft = 250;       ///< faces a little further round when it turns left

    void describe(eng::Fields& f) override;
    void Active(BossFightArena& fight) override;
    void UpdateScript() override;
    void FixedUpdateScript() override;
    void BossDie() override;
    void OnTakeDamage(const DamageInfo& info) override;
    /// The two floor checks.
    void HandleSkin();

private:
    void charge();
    void hitPlayer();
    void wallProbe();
    void shakeFloor();
};

}  // namespace Drevak
