/*
 * Follows a target with a spring-smoothed camera and handles framing, zoom and shake. Each frame,
 * onFrame drags a follow point (x, y) after the target once it leaves a dead zone, adds `offset`
 * to get the goal, and eases this object there with smoothDamp. The framing methods set `offset`
 * and then call placeAt, which works the follow point back from it, so that order matters. Zooms
 * that go through SetOrthoSize share one tween, and a new one replaces the last; ZoomButton drives
 * the camera through the singleton.
 */
#include "gameplay/player/CameraController.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/Screen.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/PlayerMovement.h"

namespace Drevak {
namespace {
/// Critically damped approach of `current` to `target` (the spring that never overshoots).
float smoothDamp(float current, float target, float& vel, float smooth, float dt) {
    smooth = std::max(0.0001f, smooth);
    float omega = 2.0f / smooth;
    float k = omega * dt;
    // The polynomial approximates e^k, so decay is close to e^-k and stays between 0 and 1 even on
    // a long frame. From rest at 0 toward 1, with smooth 0.1 and dt 0.02: omega 20, k 0.4, decay
    // about 0.67, result about 0.06 and velocity about 5.4, which the next call carries on.
    float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    float change = current - target;
    float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * decay;
    return target + (change + temp) * decay;
}
}  // namespace

void CameraController::describe(eng::Fields& f) {
    f("offset", offset);
    f("smoothTime", smoothTime);
    f("targetFollow", targetFollow);
    f("defaultFieldOfView", defaultFieldOfView);
    f("yMin", yMin);
    f("yMax", yMax);
    f("XDistance", XDistance);
    f("pointFollow", pointFollow);
    f("bound", bound);
}

void CameraController::onCreate() {
    Singleton<CameraController>::onCreate();
    cameraMain = object().getInChildren<eng::Camera2D>(true);
}

eng::SceneObject* CameraController::hero() const {
    PlayerManager* p = world().findObjectOfType<PlayerManager>();
    return p ? &p->object() : nullptr;
}

void CameraController::onStart() {
    targetFollow = hero();
    CameraOnMain({0, 0, 0});
}

// Jumps without easing. Zeroing the velocity stops the spring from carrying old motion on, and
// taking `offset` off again puts the follow point where the next frame's goal equals p in x and y,
// as long as the target is inside the dead zone.
void CameraController::placeAt(glm::vec3 p) {
    object().setPosition(p);
    velocity = {0, 0, 0};
    x = p.x - offset.x;
    y = p.y - offset.y;
}

void CameraController::CameraOnMain(glm::vec3 position) {
    targetFollow = hero();
    smoothTime = 0.1f;
    // The menu's buttons fill the middle of the screen: the camera looks left of the hero
    // so that he stands in the gap between the middle buttons and the right-hand ones.
    offset = {-kMenuHeroRight, 2, kCameraZ};
    placeAt({position.x + offset.x, position.y + offset.y, kCameraZ});
    SetOrthoSize(kMenuSize, 0);
}

void CameraController::CamOnStart(glm::vec3 position) {
    // The level's own offset, not the one left by the menu or a boss arena, and a follow
    // point on the start: the level opens framed on the hero instead of sliding to him.
    offset = {0, 2, kCameraZ};
    placeAt({position.x + offset.x, position.y + offset.y, offset.z});
    SetOrthoSize(kLevelSize, 0);
}

void CameraController::CamOnWin() {
    if (cameraMain) eng::tween::cameraSize(cameraMain.get(), kEndSize, kEndTime);
}

void CameraController::CamOnLose() {
    CamOnWin();
}

void CameraController::SetOffset(float ox, float oy, float) {
    offset = {ox, oy, kCameraZ};
}

void CameraController::SetTargetFollow(eng::SceneObject* target, float smooth) {
    targetFollow = target;
    smoothTime = smooth;
}

void CameraController::SetTargetFollowMain(float smooth) {
    SetTargetFollow(hero(), smooth);
}

void CameraController::SetOrthoSize(float size, float duration) {
    // A running zoom is stopped first, or it would go on writing over a size set at once.
    orthoTween.kill();
    if (!cameraMain) return;
    if (duration <= 0) {
        cameraMain->orthographicSize = size;
        return;
    }
    orthoTween = eng::tween::cameraSize(cameraMain.get(), size, duration);
}

void CameraController::SetOrthoCameraSize(float width, float height, float duration) {
    float aspect = eng::Screen::height() > 0 ? float(eng::Screen::width()) / float(eng::Screen::height()) : 1;
    float want = width / height;
    // Fits the whole width x height area on screen. For 20 x 10 on a 16:9 screen, 2 is wider than
    // 1.78, so the half height grows from 5 to 5.625 and the full 20 units fit across; on a screen
    // at least 2:1 it stays 5.
    float size = aspect >= want ? height * 0.5f : height * 0.5f * want / aspect;
    SetOrthoSize(size, duration);
}

void CameraController::ShakeCamera(float duration, float strength, int vibrato, float randomness, bool) {
    if (!cameraMain) return;
    eng::SceneObject* cam = &cameraMain->object();
    // A shake cut short can leave the camera displaced, so it is put back to local zero before the
    // new one starts from there.
    if (KillCameraShake.active()) {
        KillCameraShake.kill();
        cam->setLocalPosition({0, 0, 0});
    }
    // The shake always fades out towards its end.
    KillCameraShake =
        eng::tween::shakePosition(cam, duration, glm::vec3(strength, strength, 0), vibrato, randomness)
            .onComplete([ref = eng::Ref<eng::SceneObject>(cam)] {
                if (ref) ref->setLocalPosition({0, 0, 0});
            });
}

void CameraController::onFrame() {
    if (eng::Engine* e = eng::Engine::current())
        if (auto* in = e->service<eng::Input>(); in && in->pressed(eng::Key::K))
            ShakeCamera(0.5f, 1, 10, 90, true);
    eng::SceneObject* target = targetFollow.get();
    if (!target) return;
    glm::vec3 t = target->position();
    // The follow point moves just enough to keep the target at the zone's edge: with x 0 and
    // XDistance 2, a target at 1 moves nothing, one at 5 pulls x to 3. The vertical zone works
    // alike, with yMin as its signed lower edge.
    if (t.x > x + XDistance)
        x = t.x - XDistance;
    else if (t.x < x - XDistance)
        x = t.x + XDistance;
    if (t.y > y + yMax)
        y = t.y - yMax;
    else if (t.y < y + yMin)
        y = t.y - yMin;
    if (auto* p = target->get<PlayerManager>(); p && p->playerMovement && p->playerMovement->isOnGround)
        y += (t.y - y) * std::min(1.0f, time().delta * kGroundEase);
    glm::vec3 point{x, y, t.z};
    if (pointFollow) pointFollow->setPosition(point);
    glm::vec3 goal = point + offset;
    glm::vec3 cur = object().position();
    float dt = time().delta;
    cur.x = smoothDamp(cur.x, goal.x, velocity.x, smoothTime, dt);
    cur.y = smoothDamp(cur.y, goal.y, velocity.y, smoothTime, dt);
    // Depth is set directly, without the spring.
    cur.z = goal.z;
    object().setPosition(cur);
}

void ZoomButton::onPointerDown(const eng::UiPointerEvent&) {
    isHold = true;
    move.kill();
    if (auto* cam = CameraController::Instance())
        cam->SetOrthoCameraSize(cam->bound.x, cam->bound.y, kZoomTime);
}

// Release zooms to the fixed level size, whatever the size was before the press.
void ZoomButton::onPointerUp(const eng::UiPointerEvent&) {
    move.kill();
    if (auto* cam = CameraController::Instance()) cam->SetOrthoSize(CameraController::kLevelSize, kZoomTime);
}

}  // namespace Drevak
