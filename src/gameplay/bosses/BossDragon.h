#pragma once
#include <string>
#include <vector>

#include "gameplay/bosses/Boss.h"

namespace Drevak {

/// The kite serpent: flies a circuit of five waypoints breathing a flame ray along its
/// path, and at the fourth one stops to sweep its flame for 2.5 s.
class BossDragon final : public Boss {
public:
    int state = 0;  ///< 0 flying the circuit, 1 flame sweep
    std::vector<eng::Ref<eng::SceneObject>> posMove;
    int direction = -1;  ///< hit direction of the flame
    float speed = 10;    ///< not read: the flight is kFlySpeed
    int indexPos = 0;
    float roamingTime = 5;  ///< seconds per waypoint
    float roamingTimer = 0;
    int roamingCount = 0;
    float rayLenght = 20;
    eng::Ref<eng::ParticleSystem> flame;
    /// Origin of the flame ray (its x mirrored with the side faced) and its angle, degrees
    /// from facing straight ahead.
    eng::Ref<eng::SceneObject> flamePosition;
    eng::LayerMask targetLayer;
    float starSpawnTimer = 0;
    bool flameRotate = false;
    eng::Ref<eng::SceneObject> Mouth;
    float rotateDuration = 2.5f;  ///< seconds of the sweep left

    static constexpr float kFlySpeed = 10;     ///< units per second
    static constexpr float kArrived = 0.1f;    ///< units
    static constexpr float kJawOpen = 48;      ///< degrees at waypoint 2
    static constexpr float kJawSweep = 55;     ///< degrees during the sweep
    static constexpr float kSweepTime = 2.5f;  ///< seconds

    void describe(eng::Fields& f) override;
    void Active(BossFightArena& fight) override;
    void UpdateScript() override;
    void FixedUpdateScript() override {}
    void BossDie() override;
    void OnTakeDamage(const DamageInfo& info) override;
    void HandleStarItem() {}
    void HandleFlyAround() {}
    void SpawnEnemyState() {}
    void HandleSpawn() {}

private:
    void circuit();
    void sweep();
    void face(bool left);
    void flyTo(int waypoint);
    void flameRay();
    void aimFlame();
    void setFlame(bool on);
    glm::vec2 flameDirection() const;
    glm::vec2 flameOrigin() const;

    int faceSign_ = -1;
};

}  // namespace Drevak
