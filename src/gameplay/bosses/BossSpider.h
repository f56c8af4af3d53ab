#pragma once
#include <string>
#include <vector>

#include "gameplay/bosses/Boss.h"

namespace Drevak {

/// The burrs' crowned mother: in turn walks at the hero and bites, spits acid from afar,
/// and calls in her brood, each state for 3 to 4 s.
class BossSpider final : public Boss {
public:
    float stateTimer = 0;
    int state = 0;  ///< 0 none, 1 chase and bite, 2 acid, 3 deploy spiders
    int currentState = 0;
    float moveAmount = 0;
    int direction = -1;
    float speed = 5;
    float attackTimer = 0;
    float attackCloseRange = 3;
    eng::Ref<eng::SceneObject> firePoint;  ///< its x mirrored with the side faced
    float fireRate = 1;
    float fireRateTimer = 0;
    std::string acidProjectile;  ///< template of a `FireBall`
    std::vector<eng::Ref<eng::ParticleSystem>> posSpawn;
    std::string spider;  ///< template of an `AICharacter`
    int countSpawn = 0;
    float spawnTimer = 0;
    bool bosscanattack = true;

    static constexpr int kBroodHealth = 30, kBroodDamage = 10;
    /// Seconds from the rearing to the bite: long enough to be seen and stepped away from.
    static constexpr float kBiteAt = 0.55f;

    void describe(eng::Fields& f) override;
    void Active(BossFightArena& fight) override;
    void UpdateScript() override;
    void FixedUpdateScript() override {}
    void BossDie() override;
    void OnTakeDamage(const DamageInfo& info) override;
    /// The state choice of the frame step, without touching the state timer (no caller).
    void SwitchState(int next);

private:
    void chooseState();
    void chase();
    void acid();
    void deploy();
    void facePlayer() { faceHero(direction, kYawLeft, false); }
    void setVelocityX(float vx);
};

}  // namespace Drevak
