/*
 * Lifts bodies inside a trigger column by overwriting their vertical speed on each physics contact
 * step. Setup derives the column's size, top and downward pull from the distance to the end
 * anchor; entering prepares an `Updraft` for the body, and staying advances it. The switched
 * variant adds a lever that turns the column's collider and visuals on and off, and keeps a second
 * `Updraft` for boxes, so their lift does not mix with the hero's.
 */
#include "gameplay/objects/ItemWind.h"

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Layers.h"
#include "gameplay/flow/Constant.h"
#include "gameplay/objects/ItemContacts.h"
#include "gameplay/objects/ItemPlane.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

void Updraft::enter(eng::Rigidbody2D* rb, float baseY, float speedPerSec) {
    body = rb;
    const float y = rb ? rb->object().position().y : baseY;
    // `speed` still holds the value from the last stay in the column. Entering 5 above the base
    // with 3.4 left over gives 3.4 / -1.7 = -2; entering 1 above it gives 0. Without a body the
    // height counts as the base, so the speed is 0 too.
    speed = y - baseY < ItemWind::kHighEntry ? 0 : speed / ItemWind::kReverse;
    perStep = speedPerSec;
}

void Updraft::stay(float topY, float gravity) {
    eng::Rigidbody2D* rb = body.get();
    if (!rb) return;
    // With `speedPerSec` at 0.2, each step adds 0.2 below the top and takes off 0.4 at or above
    // it. These are amounts per call, not scaled by time.
    if (rb->object().position().y < topY)
        speed += perStep;
    else
        speed -= gravity;
    rb->setVelocity({rb->velocity().x, speed});
}

void ItemWind::describe(eng::Fields& f) {
    f("windFX", windFX);
    f("windVFX", windVFX);
    f("EndAnchor", EndAnchor);
    f("_lifeTime", _lifeTime);
    f("movecount", movecount);
    f("maxWind", maxWind);
    f("speedPerSec", speedPerSec);
    f("currSpeedPerSecRed", red.perStep);
    f("currentSpeedRed", red.speed);
    f("gravity", gravity);
}

// Must run before the column is used, as it replaces any stored `movecount`, `maxWind` and
// `gravity`.
void ItemWind::setUp() {
    const glm::vec3 base = object().position();
    movecount = EndAnchor ? glm::distance(base, EndAnchor->position()) : 0;
    if (auto* column = object().get<eng::BoxCollider2D>()) {
        column->setSize({1, movecount});
        // Half the height as offset puts the column's lower edge at the object: a height of 6
        // spans 0 to 6.
        column->setOffset({0, movecount / 2});
    }
    if (windFX) windFX->setLocalScale({1, movecount * 0.5f + 1, 1});
    // `_lifeTime` divides the height, so it acts as a speed: 6 units at 4 give 1.5 seconds. Zero
    // is skipped to avoid dividing by it.
    if (windVFX && _lifeTime != 0) windVFX->startLifetime = movecount / _lifeTime;
    maxWind = base.y + movecount;
    gravity = speedPerSec * 2;
}

void ItemWind::onTriggerEnter(eng::Collider2D& other) {
    if (!onPlayerLayer(other)) return;
    red.enter(other.attachedRigidbody(), object().position().y, speedPerSec);
}

void ItemWind::onTriggerStay(eng::Collider2D& other) {
    if (onPlayerLayer(other) && taggedPlayer(other)) red.stay(maxWind, gravity);
}

// Lists the base's fields itself instead of calling `ItemWind::describe`, so a field added there
// has to be added here as well.
void ItemWindSwitch::describe(eng::Fields& f) {
    f("windFX", windFX);
    f("windVFX", windVFX);
    f("EndAnchor", EndAnchor);
    f("_lifeTime", _lifeTime);
    f("speedPerSec", speedPerSec);
    f("buttonRadius", lever.buttonRadius);
    f("layerPlayer", lever.layerPlayer);
    f("ButtonAnchor", lever.ButtonAnchor);
    f("Press", lever.Press);
    f("isOn", isOn);
    f("movecount", movecount);
    f("maxWind", maxWind);
    f("currSpeedPerSecRed", red.perStep);
    f("currentSpeedRed", red.speed);
    f("currSpeedPerSecBox", box.perStep);
    f("currentSpeedBox", box.speed);
    f("gravity", gravity);
    f("OpenPos", lever.OpenPos);
    f("ClosePos", lever.ClosePos);
    f("_horizontal", lever._horizontal);
    f("setCamTarget", setCamTarget);
    f("returnCamTarget", returnCamTarget);
    f("isOff", isOff);
}

void ItemWindSwitch::onStart() {
    setUp();
    lever.setAngles();
    if (isOn) TurnOffWind();
}

void ItemWindSwitch::TurnOnWind() {
    isOff = false;
    isOn = true;
    if (auto* column = object().get<eng::BoxCollider2D>()) column->setEnabled(true);
    if (windFX) {
        eng::tween::scale(windFX, {1, movecount, 0}, kFade);
    }
    if (windVFX) windVFX->play();
}

void ItemWindSwitch::TurnOffWind() {
    isOn = false;
    isOff = true;
    // With the collider off, bodies in the column get no more stay calls and so no more lift.
    if (auto* column = object().get<eng::BoxCollider2D>()) column->setEnabled(false);
    if (windFX) eng::tween::scale(windFX, glm::vec3(0), kFade);
    if (windVFX) windVFX->stop();
}

void ItemWindSwitch::onFrame() {
    // The lever is read first because that stores the hero's push in it. `setCamTarget` keeps the
    // camera trip from starting again on every frame the hero holds right.
    if (PlayerManager* player = lever.read(world()); player && steeringOf(player) == 1 && !setCamTarget) {
        setCamTarget = true;
        cameraFollow(&object(), kCamToWind);
        start(cameraBackLater(kCamHold, kCamBack));
    }
    if (int s = lever.setting()) {
        // The flags let each switch run once per change, so the fades are not restarted every
        // frame; the lever's handle turns a little per call and needs the call each time.
        if (s == 1 && !isOn) TurnOnWind();
        if (s == -1 && !isOff) TurnOffWind();
        lever.turn(s == 1);
    }
}

void ItemWindSwitch::onTriggerEnter(eng::Collider2D& other) {
    ItemWind::onTriggerEnter(other);
    if (other.object().layer() != eng::Layers::index(Constant::layerItemPlatform)) return;
    eng::log::debug("log vao");
    box.enter(other.attachedRigidbody(), object().position().y, speedPerSec);
}

void ItemWindSwitch::onTriggerStay(eng::Collider2D& other) {
    ItemWind::onTriggerStay(other);
    if (other.object().layer() == eng::Layers::index(Constant::layerItemPlatform)) box.stay(maxWind, gravity);
}

}  // namespace Drevak
