#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "foundation/audio/SoundManager.h"
#include "gameplay/flow/Constant.h"

namespace eng {
class SceneObject;
}

namespace Drevak {

/// The hero's calls into the level session, the game hub, the sound hub, analytics and the
/// bosses, which live in other folders. The app connects each slot once at start-up; an
/// empty slot means that part is not there (a test, the menu), and the hero goes on
/// without it.
struct PlayerLinks {
    /// `GameplayCtrl.Instance` state (a GAME_STATE); GS_FIRST when no level runs.
    std::function<int()> gameState;
    /// `GameplayCtrl.mainPlayerBeKill` (delay in seconds before the loss).
    std::function<void(float)> mainPlayerBeKill;
    /// Whether a level is loaded and it is a boss level (`GameplayCtrl` level data).
    std::function<bool()> isLevelBoss;
    /// `GameManager.CurrLevel`.
    std::function<int()> currLevel;
    /// `FIRhelper.logEvent` with the full event name.
    std::function<void(std::string_view)> logEvent;
    /// `SoundManager.Instance.playSoundFx` with one of its named clip fields ("effJump",
    /// "effDash", "effDeath", "effRun").
    std::function<void(std::string_view)> playSoundFx;
    /// `SoundManager.Instance.playRandFx`.
    std::function<void(TYPE_RAND_FX)> playRandFx;
    /// `BossDragon.OffSetBoss` when the object is the dragon boss: writes the aim offset.
    std::function<bool(const eng::SceneObject&, glm::vec3&)> dragonAimOffset;

    /// `Boss.stats` of a boss object: writes its health as a fraction of its maximum.
    std::function<bool(const eng::SceneObject&, float&)> bossHealthFraction;

    /// `AgentRescue.Dead` on a rescued ally that a boss's shot hit.
    std::function<void(eng::SceneObject&)> agentRescueDead;

    static PlayerLinks& get();

    // Helpers that tolerate empty slots.
    static int state() { return get().gameState ? get().gameState() : GS_FIRST; }
    static void sound(std::string_view clip) {
        if (get().playSoundFx) get().playSoundFx(clip);
    }
    static void randSound(TYPE_RAND_FX t) {
        if (get().playRandFx) get().playRandFx(t);
    }
};

}  // namespace Drevak
