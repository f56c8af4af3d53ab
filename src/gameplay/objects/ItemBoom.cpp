/*
 * Runs a proximity bomb and the two machines that supply it, one dropping it from a fixed place
 * and one carrying it along a rail. They share one flag: the bomb sets `hasExplosion` when it goes
 * off, its owner sees that, counts `delay` down and calls the bomb's `InitBoom`, which clears the
 * flag. The body type passed there decides whether the new bomb falls at once (Dynamic) or stays
 * in the clamp (Kinematic).
 */
#include "gameplay/objects/ItemBoom.h"

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "gameplay/objects/ItemContacts.h"
#include "gameplay/objects/ItemPlane.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

void ItemBoom::describe(eng::Fields& f) {
    f("_damage", _damage);
    f("_boomGO", _boomGO);
    f("_fxExplosion", _fxExplosion);
    f("_radius", _radius);
    f("_layerTarget", _layerTarget);
    f("hasExplosion", hasExplosion);
    f("OriginalPos", OriginalPos);
    describeDamage(f, "damageInfo", damageInfo);
    f("_collider2D", _collider2D);
    f("_rigidbody2D", _rigidbody2D);
}

void ItemBoom::onStart() {
    OriginalPos = glm::vec3(0);
    damageInfo.damage = kDamage;
}

// Polls for a target each frame until the blast. One collider on the mask is enough to set the
// bomb off, even if no `IDamage` is found in its parents; the blast then hurts nobody.
void ItemBoom::onFrame() {
    if (hasExplosion) return;
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return;
    eng::Collider2D* target = physics->overlapCircle(glm::vec2(object().position()), _radius, _layerTarget);
    if (!target) return;
    if (IDamage* hit = target->object().getInParent<IDamage>()) hit->TakeDamage(damageInfo);
    if (_collider2D) _collider2D->setEnabled(false);
    hasExplosion = true;
    playFxInView("effBombBlast", object().position());
    if (_boomGO) _boomGO->setActive(false);
    if (_fxExplosion) _fxExplosion->object().setActive(true);
}

void ItemBoom::InitBoom(eng::BodyType type) {
    hasExplosion = false;
    if (_rigidbody2D) {
        _rigidbody2D->setVelocity({0, 0});
        _rigidbody2D->setBodyType(type);
    }
    if (_collider2D) _collider2D->setEnabled(true);
    if (_fxExplosion) {
        _fxExplosion->object().setActive(false);
        _fxExplosion->object().setLocalPosition(OriginalPos);
    }
    if (_boomGO) _boomGO->setActive(true);
    playFxInView("effBombFuse", object().position());
    // Zero first, so that the tween grows the bomb from nothing: 0 to 0.55 in 0.5 s.
    object().setLocalScale(glm::vec3(0));
    eng::tween::scale(&object(), kGrown, kGrowTime).ease(eng::Ease::OutQuart);
}

void ItemBoomSpawn::describe(eng::Fields& f) {
    f("itemBoom", itemBoom);
    f("delay", delay);
    f("currentTime", currentTime);
    f("OriginalAnchor", OriginalAnchor);
}

void ItemBoomSpawn::onStart() {
    currentTime = delay;
    OriginalAnchor = glm::vec3(0);
    InitBoom();
}

void ItemBoomSpawn::InitBoom() {
    eng::log::debug("aaaaaaaa");
    if (!itemBoom) return;
    // Moved before the bomb's `InitBoom`, because the fuse sound there is tested against the
    // camera view at the bomb's current position.
    itemBoom->object().setLocalPosition(OriginalAnchor);
    itemBoom->InitBoom(eng::BodyType::Dynamic);
}

// The wait runs only while the bomb is spent, and `currentTime` is refilled before rearming, so
// the next blast gets a full `delay` again.
void ItemBoomSpawn::onFrame() {
    if (!itemBoom || !itemBoom->hasExplosion) return;
    if (currentTime > 0) currentTime -= time().delta;
    if (currentTime <= 0) {
        currentTime = delay;
        InitBoom();
    }
}

void ItemBoomMachine::describe(eng::Fields& f) {
    shuttle.describeStops(f, "PlaneAnchor");
    f("linePath", linePath);
    button.describe(f);
    f("BoomAnchor", BoomAnchor);
    f("Left", Left);
    f("Right", Right);
    f("itemBoom", itemBoom);
    shuttle.describeMotion(f);
    f("TimeMove", TimeMove);
    f("hasStop", hasStop);
    f("currentTime", currentTime);
    f("delay", delay);
    f("setCamTarget", setCamTarget);
    f("returnCamTarget", returnCamTarget);
}

void ItemBoomMachine::onEnable() {
    // The rail starts where the carriage stands, so the anchor has to move before the line is
    // drawn.
    if (shuttle.StartAnchor && shuttle.mover) shuttle.StartAnchor->setPosition(shuttle.mover->position());
    drawRail(linePath, shuttle.StartAnchor, shuttle.EndAnchor);
    currentTime = delay;
    shuttle.currentTimeWait = shuttle.timeWait;
}

void ItemBoomMachine::InitBoom() {
    if (!itemBoom) return;
    itemBoom->object().setLocalPosition(glm::vec3(0));
    itemBoom->InitBoom(eng::BodyType::Kinematic);
}

void ItemBoomMachine::onFrame() {
    const float dt = time().delta;
    if (PlayerManager* player = button.step(world(), dt)) {
        // The clamp lets go of its bomb at the hero's press: heard wherever the carriage is.
        if (!hasStop) playFx("effBombMachine");
        // Nothing in this class clears the two camera flags, so the shot plays at the first press
        // and not at later ones.
        if (!setCamTarget) {
            setCamTarget = true;
            if (player->input && player->input->readyToClear) player->input->ClearInputs();
            start(cameraBackLater(kCamHold, kCamBack));
            cameraFollow(shuttle.mover, kCamToCarriage);
        }
        hasStop = true;
    } else {
        if (setCamTarget && !returnCamTarget) {
            returnCamTarget = true;
            if (CameraController* cam = CameraController::Instance()) cam->SetTargetFollowMain(kCamRelease);
        }
        hasStop = false;
    }

    if (itemBoom && itemBoom->hasExplosion) {
        if (currentTime > 0) currentTime -= dt;
        if (currentTime <= 0) {
            currentTime = delay;
            InitBoom();
        }
    }
    if (hasStop) {
        turnTowards(Left, {0, 0, -kClampOpen}, kClampTurn);
        turnTowards(Right, {0, 0, kClampOpen}, kClampTurn);
        // A bomb rearmed above as Kinematic turns Dynamic in the same frame while the button is
        // held, so it drops while still growing.
        if (itemBoom && itemBoom->_rigidbody2D) itemBoom->_rigidbody2D->setBodyType(eng::BodyType::Dynamic);
        return;
    }
    // From open to closed each arm swings 40 degrees, between -20 and 20, which takes 8 frames at
    // 5 degrees each.
    turnTowards(Left, {0, 0, kClampOpen}, kClampTurn);
    turnTowards(Right, {0, 0, -kClampOpen}, kClampTurn);
    shuttle.step(dt, dt);
}

}  // namespace Drevak
