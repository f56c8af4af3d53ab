#pragma once
#include "engine/scene/Component.h"
#include "gameplay/objects/LaserBeam.h"
#include "gameplay/objects/Mechanism.h"

namespace Drevak {

/// A laser worked by a lever: the hero walking against the lever to the right switches the
/// beam on, to the left off; the last push holds. It is on at the start. The beam starts at
/// `StartAnchor` and points along its right.
class ItemLaserSwitch final : public eng::Component {
public:
    LaserBeam beam;
    float delay = 4, dura = 5;  ///< not read: the lever decides
    eng::Ref<eng::SceneObject> Left, Right;
    eng::Ref<eng::SceneObject> StartAnchor;
    Lever lever;
    glm::vec3 direction{0};  ///< not read
    bool isOpen = true;
    DamageInfo damageInfo;

    static constexpr float kJawSpeed = 2;  ///< units per second

    void describe(eng::Fields& f) override;

private:
    void onStart() override;
    void onFrame() override;
};

}  // namespace Drevak
