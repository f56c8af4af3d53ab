/*
 * Fires pooled arrows at a fixed period and flies them. The `shoot` routine takes an arrow, gives
 * it a direction, which also sets `canMove`, and places it at the crossbow. From then on the arrow
 * moves itself until its probe meets the ground or the hero and `DestroyObj` puts it away.
 */
#include "gameplay/objects/ItemCrossbow.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "foundation/util/PoolingObject.h"
#include "gameplay/flow/Constant.h"
#include "gameplay/objects/ItemContacts.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

void ItemArrow::describe(eng::Fields& f) {
    f("_timeDestroy", _timeDestroy);
    f("_speed", _speed);
    f("_direction", _direction);
    f("_layerTarget", _layerTarget);
    f("canMove", canMove);
}

// The threshold is 1, not 0: a value of 0.5 flies left, the same as -1.
void ItemArrow::SetDirection(float dir) {
    _direction = dir;
    canMove = true;
    eng::log::debug(" dir = {}", dir);
    // The picture for the flight: the head leads, the streak trails over the probe's span.
    if (eng::SceneObject* right = object().find("FlyRight")) right->setActive(dir >= 1);
    if (eng::SceneObject* left = object().find("FlyLeft")) left->setActive(dir < 1);
}

void ItemArrow::DestroyObj() {
    object().setActive(false);
    canMove = false;
}

// Moves first, then probes from the new place. A hit on some other layer of `_layerTarget` is
// ignored and the arrow flies on.
void ItemArrow::onFrame() {
    if (!canMove) return;
    object().translate({(_direction >= 1 ? 1.0f : -1.0f) * _speed * time().delta, 0, 0});
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return;
    eng::RaycastHit2D hit = physics->raycast(glm::vec2(object().position()), {1, 0}, kProbe, _layerTarget);
    if (!hit) return;
    if (hit.collider->object().layer() == eng::Layers::index(Constant::layerGround)) {
        DestroyObj();
    } else if (onPlayerLayer(*hit.collider)) {
        if (PlayerManager* player = hit.collider->object().getInParent<PlayerManager>())
            player->OnTakeDamage(DamageInfo{});
        DestroyObj();
    }
}

void ItemCrossbow::describe(eng::Fields& f) {
    f("_arrowPrefab", _arrowPrefab);
    f("_directionX", _directionX);
}

void ItemCrossbow::onStart() {
    start(shoot());
}

eng::Routine ItemCrossbow::shoot() {
    for (;;) {
        // Comes before the prefab check, so that `continue` still leads to a wait and the loop
        // cannot spin within one frame.
        co_await eng::seconds(kPeriod);
        if (!_arrowPrefab) continue;
        if (ItemArrow* arrow = PoolingObject::GetObjectFree(*_arrowPrefab)) {
            arrow->SetDirection(_directionX);
            arrow->object().setParent(&object(), false);
            // A reused arrow would otherwise keep a position from its last flight.
            arrow->object().setLocalPosition(glm::vec3(0));
        }
    }
}

}  // namespace Drevak
