#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace Drevak {

/// A button that takes a platform away: while anything is on it the platform is hidden;
/// the platform returns 1 s after the button is free (a press during that second does not
/// restart the count). It sweeps a circle 1 unit up from the button against every layer,
/// so its template keeps the circle clear of the ground.
class ItemPlatformBtn final : public eng::Component {
public:
    float _radius = 0.3f;
    eng::Ref<eng::SceneObject> _btnTf;       ///< the button
    eng::Ref<eng::SceneObject> _platformGo;  ///< the platform it takes away
    eng::LayerMask _layerTarget;             ///< not read
    float _timeDelay = 0;                    ///< seconds since the button was freed
    bool hasCollision = false;

    static constexpr float kSweep = 1;        ///< units up
    static constexpr int kBuffer = 3;         ///< results kept by the sweep
    static constexpr float kReturnAfter = 1;  ///< seconds

    void describe(eng::Fields& f) override;

private:
    void onFrame() override;
};

/// A wheel of platforms that turns at about 15 x `speed` degrees a second; the first two
/// platforms turn back by as much, so they stay level and the hero rides them.
class Item4Plane final : public eng::Component {
public:
    float speed = 3;
    std::vector<eng::Ref<eng::SceneObject>> pl;

    static constexpr float kStep = 15;  ///< degrees toward which each frame eases

    void describe(eng::Fields& f) override;

private:
    void onFrame() override;
};

}  // namespace Drevak
