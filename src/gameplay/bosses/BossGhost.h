#pragma once
#include <string>
#include <vector>

#include "engine/render/SkeletonRenderer.h"
#include "gameplay/bosses/Boss.h"

namespace Drevak {

/// The shrouded wisp: floats from waypoint to waypoint throwing exploding fireballs at
/// the hero and, once its health is low, sprays fans of bullets instead.
class BossGhost final : public Boss {
public:
    enum StateBoss { StateNormal = 0, StateHard = 1 };

    StateBoss stateBoss = StateNormal;
    std::vector<eng::Ref<eng::SceneObject>> posMove;
    eng::Ref<eng::SkeletonRenderer> renderObj;  ///< tinted red on each hit
    int indexPos = 0;
    float flySpeed = 10;    ///< units per second
    float roamingTime = 2;  ///< seconds per waypoint
    float roamingTimer = 0;
    std::string fireBall;  ///< template of a `FireBall`
    float attackRate = 0.6f;
    float attackTimer = 0;
    int attackCount = 0;
    int maxAttackInTurn = 0;
    eng::Ref<PlayerManager> player;
    std::vector<eng::Ref<eng::SceneObject>> posStars;
    std::string starPrefab;  ///< template of a `StarKick`
    float starSpawnTimer = 0;
    int currentPos = 0;
    std::string bullet;  ///< template of a pooled `Bullet`
    int bulletsAmount = 10;
    float startAngle = 90, endAngle = 270;  ///< degrees
    glm::vec2 bulletMoveDirection{0};
    float hpT = 120;         ///< health at or below which the hard state begins
    bool windingUp = false;  ///< the hard state's warning has begun at this waypoint

    static constexpr float kArrived = 1;        ///< units
    static constexpr float kBurstEvery = 0.1f;  ///< seconds
    static constexpr int kHardBursts = 3;
    static constexpr float kFanWindUp = 0.7f;  ///< seconds of warning before a waypoint's fans
    static constexpr float kTintTime = 0.2f;

    void describe(eng::Fields& f) override;
    void Active(BossFightArena& fight) override;
    void UpdateScript() override;
    void FixedUpdateScript() override {}
    void BossDie() override;
    void OnTakeDamage(const DamageInfo& info) override;
    /// Lays a kickable star at the next star point every 3 to 5 s (nothing calls it).
    void HandleStarItem();

private:
    void roam();
    void attack();
    void throwFireBall();
    void burst();
    void face(float x);
    void tint(eng::Color c);
};

}  // namespace Drevak
