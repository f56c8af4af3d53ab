/*
 * Each frame until the door has opened, two box probes look for something on the target layers,
 * and a find counts only if the hero's key list holds the door's colour. Opening spends that key,
 * clears the way at once and starts a delayed routine that releases the ally. The same colour
 * index picks the lock sign and the ally's ID.
 */
#include "gameplay/allies/ItemDoorRescue.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "gameplay/allies/AI.h"
#include "gameplay/allies/AgentRescue.h"
#include "gameplay/objects/ItemContacts.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {
namespace {
constexpr float kProbeAngle = 90;  ///< degrees: the probe box stands on its side
}

void ItemDoorRescue::describe(eng::Fields& f) {
    f("_typeKey", _typeKey);
    f("_doorGO", _doorGO);
    f("_boxCollider", _boxCollider);
    f("_tranformLeft", _tranformLeft);
    f("_tranformRight", _tranformRight);
    f("_layerTarget", _layerTarget);
    f("_sizeBox", _sizeBox);
    f("_agentRescue", _agentRescue);
    f("Keys", Keys);
    f("sprKey", sprKey);
}

// The colour's number less one is the index: colour 2 shows Keys[1] and gives the ally ID 1. A
// number below 1 leaves both as they were set.
void ItemDoorRescue::onStart() {
    const int entry = int(_typeKey) - 1;
    if (entry < 0) return;
    if (sprKey && entry < int(Keys.size())) sprKey->sprite = Keys[size_t(entry)];
    if (_agentRescue)
        if (AI* ai = _agentRescue->get<AI>()) ai->ID = entry;
}

// The quarter turn swaps the box's sides, so a _sizeBox of 1 by 2 covers 2 across and 1 up. Both
// probes write countTargetRight.
bool ItemDoorRescue::probe(eng::SceneObject* from, float dirX) {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!from || !physics) return false;
    auto hit =
        physics->boxCast(glm::vec2(from->position()), _sizeBox, kProbeAngle, {dirX, 0}, 0, _layerTarget);
    countTargetRight = hit ? 1 : 0;
    return bool(hit);
}

// The key is looked up on the hero's single instance, not on whatever the probe hit.
bool ItemDoorRescue::heroHoldsKey() const {
    PlayerManager* hero = PlayerManager::Instance();
    return hero && std::find(hero->ListKey.begin(), hero->ListKey.end(), _typeKey) != hero->ListKey.end();
}

void ItemDoorRescue::onFrame() {
    if (_hasOpenDoor) return;
    // Left first, then right. A door opens once: when the left probe has opened it, the
    // right one does not run, so a hero found by both spends one key.
    if (probe(_tranformLeft.get(), -1)) {
        eng::log::debug("VAO L");
        if (heroHoldsKey()) {
            open();
            return;
        }
    }
    if (probe(_tranformRight.get(), 1) && heroHoldsKey()) open();
}

// Erases only the first match, so a second key of the colour stays for another door.
void ItemDoorRescue::open() {
    if (PlayerManager* hero = PlayerManager::Instance()) {
        auto it = std::find(hero->ListKey.begin(), hero->ListKey.end(), _typeKey);
        if (it != hero->ListKey.end()) hero->ListKey.erase(it);
    }
    playFx("effDoorOpen");
    if (_boxCollider) _boxCollider->setEnabled(false);
    _hasOpenDoor = true;
    if (_doorGO) _doorGO->setActive(false);
    start(freeAlly());
}

// The ally is looked up after the wait, and either of its two components may be absent.
eng::Routine ItemDoorRescue::freeAlly() {
    co_await eng::seconds(kFreeDelay);
    if (!_agentRescue) co_return;
    if (auto* archer = _agentRescue->get<AgentRescue>()) archer->ChangeStat();
    if (auto* ai = _agentRescue->get<AI>()) ai->Free();
}

}  // namespace Drevak
