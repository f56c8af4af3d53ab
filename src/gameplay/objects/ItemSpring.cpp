/*
 * Holds two physics-driven props that react to the hero. The spring tests a box at its own place
 * on each physics step, passes a chain of early returns that rule out everything but a living hero
 * falling onto it, then sets the hero's velocity outright. The pushable box counts colliders on
 * each side every frame and answers with an impulse on its own body while the hero steers.
 */
#include "gameplay/objects/ItemSpring.h"

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Fields.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/objects/ItemContacts.h"
#include "gameplay/objects/Mechanism.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/PlayerMovement.h"

namespace Drevak {

void ItemSpring::describe(eng::Fields& f) {
    f("SprSpring", SprSpring);
    f("force", force);
    f("width", width);
    f("height", height);
    f("rgRed", rgRed);
}

void ItemSpring::onStart() {
    // Without a hero at this point `rgRed` keeps its value, and the physics step falls back on the
    // touched collider's body if that is empty.
    if (PlayerManager* p = PlayerManager::Existing()) rgRed = p->object().get<eng::Rigidbody2D>();
}

void ItemSpring::onPhysics() {
    PlayerManager* player = PlayerManager::Existing();
    if (!player || player->isDead) return;
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return;
    eng::Collider2D* first = physics->overlapBox(glm::vec2(object().position()), {width, height}, 0);
    if (!first || !onPlayerLayer(*first)) return;
    eng::Rigidbody2D* rb = rgRed ? rgRed.get() : first->attachedRigidbody();
    // A launched hero moves upwards, so the steps that still find it in the box do not launch it
    // again.
    if (!rb || rb->velocity().y >= 0) return;
    if (player->playerMovement && player->playerMovement->isOnGround) return;
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance())
        if (ctrl->getStateGame() == GS_GAMEOVER) return;
    if (SprSpring) {
        // The callback holds its own reference, because the picture may be gone when the squash
        // ends.
        eng::Ref<eng::SceneObject> spr = SprSpring;
        eng::tween::scale(SprSpring, kSquash, kSquashTime).onComplete([spr] {
            if (spr) eng::tween::scale(spr, 1.0f, kReboundTime);
        });
    }
    rb->setVelocity({0, force});
}

void ItemBox::describe(eng::Fields& f) {
    f("_layerTarget", _layerTarget);
    f("_sizeBox", _sizeBox);
    f("_offsetBox", _offsetBox);
    f("_distance", _distance);
    f("_forceSpeed", _forceSpeed);
    f("_rb", _rb);
    f("countTargetLeft", countTargetLeft);
    f("countTargetRight", countTargetRight);
}

void ItemBox::onStart() {
    if (!_rb) _rb = object().get<eng::Rigidbody2D>();
}

int ItemBox::cast(float side) {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return 0;
    // `side` is 1 or -1 and mirrors only the x offset. Turned by 90 degrees, the default 0.5 by
    // 1.4 box is 1.4 wide: on the right it spans 0.03 to 1.43 from the object's position, then
    // sweeps another 0.3.
    const glm::vec2 at = glm::vec2(object().position()) + glm::vec2(side * _offsetBox.x, _offsetBox.y);
    auto hits = physics->boxCastAll(at, _sizeBox, kCastAngle, {side, 0}, _distance, _layerTarget);
    // The count stops at 2, which is just what the caller tests for.
    return int(std::min<size_t>(hits.size(), kBuffer));
}

void ItemBox::onFrame() {
    const float steer = steeringOf(PlayerManager::Existing());
    countTargetRight = cast(1);
    // The kick points away from the counted side. If both sides count two, the equal and opposite
    // impulses cancel.
    if (countTargetRight >= 2 && steer != 0) {
        eng::log::debug("VAO R");
        if (_rb) _rb->addForce({-_forceSpeed, 0}, eng::ForceMode::Impulse);
    }
    countTargetLeft = cast(-1);
    if (countTargetLeft >= 2 && steer != 0) {
        eng::log::debug("VAO l");
        if (_rb) _rb->addForce({_forceSpeed, 0}, eng::ForceMode::Impulse);
    }
}

}  // namespace Drevak
