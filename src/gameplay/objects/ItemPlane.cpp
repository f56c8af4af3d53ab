/*
 * Moves platforms between two stops: one shuttles by itself, one follows a pressure button and one
 * a lever. The last two also show the platform with the camera once: setCamTarget marks that the
 * camera was sent out, returnCamTarget that its return is scheduled, and nothing here clears
 * either. The return is a routine that waits, so the platforms keep moving meanwhile.
 */
#include "gameplay/objects/ItemPlane.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

namespace {
constexpr float kAtEnd = 0.01f;  ///< units: "at the end" for the camera's return
}  // namespace

eng::Routine cameraBackLater(float wait, float smooth) {
    co_await eng::seconds(wait);
    // The controller is looked up after the wait, so a camera that went away in the meantime is
    // simply skipped.
    if (CameraController* cam = CameraController::Instance()) cam->SetTargetFollowMain(smooth);
}

void cameraFollow(eng::SceneObject* target, float smooth) {
    if (CameraController* cam = CameraController::Instance()) cam->SetTargetFollow(target, smooth);
}

void clearInputs(PlayerManager* player) {
    if (player && player->input) player->input->ClearInputs();
}

void ItemPlane::describe(eng::Fields& f) {
    shuttle.describeStops(f, "PlaneAnchor");
    f("linePath", linePath);
    shuttle.describeMotion(f);
}

void ItemPlane::onEnable() {
    drawRail(linePath, shuttle.StartAnchor, shuttle.EndAnchor);
}

void ItemPlane::onStart() {
    shuttle.currentTimeWait = shuttle.timeWait;
}

void ItemPlane::onFrame() {
    shuttle.step(time().delta, time().delta);
}

void ItemPlaneButton::describe(eng::Fields& f) {
    shuttle.describeStops(f, "PlaneAnchor");
    f("linePath", linePath);
    f("ButtonAnchor", button.ButtonAnchor);
    f("Press", button.Press);
    f("PressStart", button.PressStart);
    f("PressEnd", button.PressEnd);
    f("speed", shuttle.speed);
    f("timeWait", shuttle.timeWait);
    f("buttonRadius", button.buttonRadius);
    f("layerPlayer", button.layerPlayer);
    f("TimeMove", TimeMove);
    f("currentTimeWait", shuttle.currentTimeWait);
    f("moveUp", shuttle.moveUp);
    f("setCamTarget", setCamTarget);
    f("returnCamTarget", returnCamTarget);
}

void ItemPlaneButton::onEnable() {
    // The start stop is taken from where the platform stands, before the rail is drawn from it.
    // Enabling the object again in the middle of a trip makes that spot the new start.
    if (shuttle.StartAnchor && shuttle.mover) shuttle.StartAnchor->setPosition(shuttle.mover->position());
    drawRail(linePath, shuttle.StartAnchor, shuttle.EndAnchor);
}

void ItemPlaneButton::sendCameraBack() {
    // Set before the routine starts, so the frames during the 1.5 s hold do not start a second
    // one.
    returnCamTarget = true;
    start(cameraBackLater(kCamHold, kCamBack));
}

void ItemPlaneButton::onFrame() {
    const float dt = time().delta;
    if (PlayerManager* player = button.step(world(), dt)) {
        shuttle.moveToward(true, dt);
        if (!setCamTarget) {
            setCamTarget = true;
            clearInputs(player);
            cameraFollow(shuttle.mover, kCamToPlatform);
        }
        // Arrival means within 0.01 units. The camera is sent back even if the button is still
        // held.
        if (shuttle.near(true, kAtEnd) && !returnCamTarget) sendCameraBack();
        return;
    }
    // If the button is let go before the end is reached, the hold counts from the release, while
    // the platform is already heading back.
    if (setCamTarget && !returnCamTarget) sendCameraBack();
    shuttle.moveToward(false, dt);
}

void ItemPlaneSwitch::describe(eng::Fields& f) {
    shuttle.describeStops(f, "PlaneAnchor");
    f("linePath", linePath);
    lever.describe(f);
    f("speed", shuttle.speed);
    f("timeWait", shuttle.timeWait);
    f("TimeMove", TimeMove);
    f("currentTimeWait", shuttle.currentTimeWait);
    f("setCamTarget", setCamTarget);
    f("returnCamTarget", returnCamTarget);
    f("hasCollision", hasCollision);
}

void ItemPlaneSwitch::onEnable() {
    drawRail(linePath, shuttle.StartAnchor, shuttle.EndAnchor);
    if (shuttle.StartAnchor && shuttle.mover) shuttle.StartAnchor->setPosition(shuttle.mover->position());
    shuttle.currentTimeWait = shuttle.timeWait;
    lever.setAngles();
}

void ItemPlaneSwitch::onFrame() {
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance())
        if (ctrl->getStateGame() == GS_GAMEOVER) return;
    const float dt = time().delta;
    if (PlayerManager* player = lever.read(world())) {
        hasCollision = true;
        // Being within reach is not enough to take the camera; the hero must also be steering.
        if (steeringOf(player) != 0 && !setCamTarget) {
            setCamTarget = true;
            clearInputs(player);
            cameraFollow(shuttle.mover, kCamToPlatform);
        }
    } else {
        hasCollision = false;
        // The return is scheduled when the hero leaves the lever's reach, wherever the platform is
        // by then.
        if (setCamTarget && !returnCamTarget) {
            returnCamTarget = true;
            start(cameraBackLater(ItemPlaneButton::kCamHold, ItemPlaneButton::kCamBack));
        }
    }
    if (hasCollision) return;
    if (int s = lever.setting()) {
        shuttle.moveToward(s == 1, dt);
        lever.turn(s == 1);
        // This has no once-only flag: it repeats each frame the platform is at its end with the
        // lever set right, and it can bring the camera back before the 1.5 s hold is over.
        if (s == 1 && shuttle.near(true, kAtEnd))
            if (CameraController* cam = CameraController::Instance()) cam->SetTargetFollowMain(kCamAtEnd);
    }
}

}  // namespace Drevak
