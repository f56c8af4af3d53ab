#pragma once
#include <glm/glm.hpp>

#include "engine/animation/Tween.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiEventSystem.h"
#include "foundation/util/Singleton.h"

namespace Drevak {

/// Moves the game camera: follows a target through a dead-zone box with smoothing, eases
/// up and down to the hero while it stands on the ground, and frames the menu, the level
/// start and the level's end. The camera is a child of this object: following moves this
/// object, shaking moves the camera, so the two never fight.
class CameraController final : public Singleton<CameraController> {
public:
    glm::vec3 offset{0, 2, kCameraZ};
    eng::Ref<eng::Camera2D> cameraMain;
    glm::vec3 velocity{0};
    float smoothTime = 0.1f;  ///< seconds
    eng::Ref<eng::SceneObject> targetFollow;
    float defaultFieldOfView = 60;             ///< not read
    float x = 0, y = 0;                        ///< the follow point
    float yMin = -1, yMax = 2, XDistance = 1;  ///< the dead zone, units
    eng::Ref<eng::SceneObject> pointFollow;
    glm::vec3 bound{24, 13.5f, 0};  ///< area shown while the zoom button is held
    eng::Tween KillCameraShake;
    eng::Tween orthoTween;

    static constexpr float kCameraZ = -500;
    static constexpr float kMenuSize = 5, kLevelSize = 6, kEndSize = 2.6f, kEndTime = 0.7f;
    /// Units right of the view's centre where the hero stands on the menu.
    static constexpr float kMenuHeroRight = 3.7f;
    static constexpr float kGroundEase = 2.5f;  ///< per second: vertical easing to a grounded hero

    void describe(eng::Fields& f) override;
    void CameraOnMain(glm::vec3 position);
    void CamOnStart(glm::vec3 position);
    void CamOnWin();
    void CamOnLose();
    void SetOffset(float ox, float oy, float oz);
    void SetTargetFollow(eng::SceneObject* target, float smooth);
    void SetTargetFollowMain(float smooth);
    void SetOrthoSize(float size, float duration);
    void SetOrthoCameraSize(float width, float height, float duration);
    void ShakeCamera(float duration, float strength, int vibrato, float randomness, bool fadeOut);

private:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    eng::SceneObject* hero() const;
    void placeAt(glm::vec3 p);
};

/// The HUD's hold-to-zoom-out button.
class ZoomButton final : public eng::Component, public eng::UiPointerHandler {
public:
    static inline eng::Ref<ZoomButton> instance;
    bool isHold = false;
    eng::Tween move;  ///< never started

    static constexpr float kZoomTime = 1;  ///< seconds

    void Setup() {
        move.kill();
        isHold = false;
    }
    void onPointerDown(const eng::UiPointerEvent&) override;
    void onPointerUp(const eng::UiPointerEvent&) override;

private:
    void onCreate() override { instance = this; }
};

}  // namespace Drevak
