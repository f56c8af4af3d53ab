/*
 * Connects keys, bars and damage from the allies' code to the HUD, and the player side's hits to a
 * freed ally. A missing HUD or component makes the call do nothing.
 */
#include "app/GameLinksAllies.h"

#include "engine/scene/SceneObject.h"
#include "gameplay/allies/AgentRescue.h"
#include "gameplay/allies/AlliesLinks.h"
#include "gameplay/player/PlayerLinks.h"
#include "ui/hud/PlayScreenCtl.h"

namespace brick::links {

using namespace Drevak;

void connectAllies() {
    auto& a = AlliesLinks::get();
    a = AlliesLinks{};
    a.keyMoving = [](int keyColor, glm::vec2 screen) {
        if (auto* hud = PlayScreenCtl::Instance()) hud->KeyMoving(keyColor, glm::vec3(screen, 0));
    };
    a.hudTakeDamage = [](float damage) {
        if (auto* hud = PlayScreenCtl::Instance()) hud->TakeDamage(damage);
    };
    a.updateBar = [](eng::SceneObject& bar, float fill) {
        if (auto* b = bar.get<SpriteBar>()) b->UpdateBar(fill);
    };
    // Belongs to the player's table, so connectPlayer() must have reset it before, and
    // disconnectHero() is what clears it.
    PlayerLinks::get().agentRescueDead = [](eng::SceneObject& hit) {
        if (auto* archer = hit.get<AgentRescue>()) archer->Dead();
    };
}

void disconnectAllies() {
    AlliesLinks::get() = AlliesLinks{};
}

}  // namespace brick::links
