#pragma once
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Component.h"
#include "gameplay/objects/Mechanism.h"
#include "gameplay/objects/Spike.h"

namespace Drevak {

/// An electric barrier that switches on a count of frames: each frame takes one physics
/// interval off the wait, so `timeDuration` 2.5 lasts 125 frames whatever the frame rate.
/// Closed (charged) at the start; each switch plays "ElectricDoor_Open" or
/// "ElectricDoor_Close".
class ItemElectricDoor final : public eng::Component {
public:
    eng::Ref<Electric> electric;
    int damage = 50;
    float timeDuration = 2.5f;
    eng::Ref<eng::ClipPlayer> animation;
    eng::Ref<eng::SceneObject> TopAnchor, BotAnchor, ElectricAnchor;  ///< not read
    float currentTimeWait = 0;
    bool isOpen = false;

    void describe(eng::Fields& f) override;
    void SetupDoor() {}

private:
    void onStart() override;
    void onFrame() override;
};

/// An electric barrier that slides between two stops at `speed`, waiting `timeWait` at
/// each (counted in physics intervals per frame, like the switching barrier).
class ItemElectricDoorMove final : public eng::Component {
public:
    Shuttle shuttle;
    int damage = 50;
    eng::Ref<Electric> electric;

    void describe(eng::Fields& f) override;

private:
    void onStart() override;
    void onFrame() override;
};

}  // namespace Drevak
