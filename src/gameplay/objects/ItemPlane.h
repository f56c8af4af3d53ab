#pragma once
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "gameplay/objects/Mechanism.h"

namespace Drevak {

/// A platform that shuttles between two stops on its rail, resting `timeWait` at each;
/// it first heads for `StartAnchor`. The platform object sits on the layer "Platform", so
/// the hero standing on it becomes its child and rides it.
class ItemPlane final : public eng::Component {
public:
    Shuttle shuttle;
    eng::Ref<eng::LineRenderer> linePath;

    void describe(eng::Fields& f) override;

private:
    void onEnable() override;
    void onStart() override;
    void onFrame() override;
};

/// A platform that goes to `EndAnchor` while its pressure button is held and back to
/// `StartAnchor` once it is free. The first press of the map shows the platform with the
/// camera, which returns to the hero 1.5 s after the trip ends.
class ItemPlaneButton final : public eng::Component {
public:
    Shuttle shuttle;  ///< stops and platform; its wait is not used
    eng::Ref<eng::LineRenderer> linePath;
    PressButton button;
    float TimeMove = 0;  ///< not read
    bool setCamTarget = false, returnCamTarget = false;

    ItemPlaneButton() { shuttle.speed = 7; }
    static constexpr float kCamToPlatform = 0.34f, kCamBack = 0.2f;  ///< camera smoothing
    static constexpr float kCamHold = 1.5f;                          ///< seconds on the platform

    void describe(eng::Fields& f) override;

private:
    void onEnable() override;
    void onFrame() override;
    void sendCameraBack();
};

/// A platform set by a lever: pushed right it goes to `EndAnchor`, pushed left back to
/// `StartAnchor`; it moves only while the hero is out of the lever's reach, and it is
/// frozen once the game is over. It rests at its start until the first push right.
class ItemPlaneSwitch final : public eng::Component {
public:
    Shuttle shuttle;
    eng::Ref<eng::LineRenderer> linePath;
    Lever lever;
    float TimeMove = 0;  ///< not read
    bool setCamTarget = false, returnCamTarget = false;
    bool hasCollision = false;  ///< the hero is within the lever's reach

    ItemPlaneSwitch() {
        lever._horizontal = -1;
        shuttle.speed = 7;
    }
    static constexpr float kCamToPlatform = 0.4f, kCamAtEnd = 0.1f;

    void describe(eng::Fields& f) override;

private:
    void onEnable() override;
    void onFrame() override;
};

/// Waits, then sends the camera back to the hero with this smoothing; shared by the
/// mechanisms that show what their button or lever worked.
eng::Routine cameraBackLater(float wait, float smooth);
/// Points the camera at a mechanism with this smoothing.
void cameraFollow(eng::SceneObject* target, float smooth);
/// Drops the hero's latched steering and presses, as a button does when it takes the camera.
void clearInputs(PlayerManager* player);

}  // namespace Drevak
