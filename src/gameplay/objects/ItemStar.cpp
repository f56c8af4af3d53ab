/*
 * Handles the pickup of a star: the hero's touch plays the effect, raises the game's star count,
 * refreshes the star bar and switches the object off. The manager, the screens and the gameplay
 * controller may each be absent, and the star is still taken.
 */
#include "gameplay/objects/ItemStar.h"

#include "engine/scene/Fields.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/objects/ItemContacts.h"

namespace Drevak {

void ItemStar::describe(eng::Fields& f) {
    f("id", id);
}

void ItemStar::onTriggerEnter(eng::Collider2D& other) {
    // The active test keeps a second contact from counting a star already taken.
    if (!onPlayerLayer(other) || !object().activeSelf()) return;
    playFx("effEatStar");
    if (GameManager* gm = GameManager::Instance()) {
        gm->star += 1;
        if (ScreensLink* screens = GameplayLinks::get().screens) screens->UpdateStarBar(gm->star);
    }
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->setFxStar(object());
    object().setActive(false);
}

}  // namespace Drevak
