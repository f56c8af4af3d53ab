#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace Drevak {

class Boss;

/// The box of a boss fight in a level map. When the hero steps into it the arena wakes
/// its bosses, frames the camera on itself and, after a start delay, ticks every boss each
/// frame and physics step. A boss's death ends the fight: the win door opens, the level's
/// coins are set, and the camera shows the dead boss before returning to the hero.
class BossFightArena final : public eng::Component {
public:
    float arenaRangeX = 10;  ///< box width, units
    float arenaRangeY = 10;  ///< box height, units
    glm::vec2 offsetCamera{0};
    eng::Ref<eng::SceneObject> center;  ///< box centre and camera anchor, at depth 0
    std::vector<eng::Ref<Boss>> bosses;
    bool lockCamera = false;
    float timeDelayBattleActive = 0;  ///< seconds between the trigger and the first tick
    bool battleActive = false;

    static constexpr float kZoomTime = 1;      ///< seconds to frame the arena
    static constexpr float kShowBossTime = 4;  ///< seconds on the dead boss
    static constexpr float kEndSize = 8;       ///< camera size on the dead boss
    static constexpr int kMinCoins = 200, kMaxCoins = 499;

    void describe(eng::Fields& f) override;

    bool triggered() const { return triggered_; }
    /// Whether a point (the hero's feet) lies in the arena's box.
    bool holds(glm::vec3 p) const;
    void OnTriggerBattle();
    void OnFinishFight(glm::vec3 offset);

private:
    void onFrame() override;
    void onPhysics() override;
    eng::Routine startBattleLater();
    eng::Routine cameraBackLater();

    bool triggered_ = false;
};

}  // namespace Drevak
