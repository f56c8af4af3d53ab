#pragma once
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace Drevak {

/// A spike hanging from the ceiling: when the hero passes below it, it drops under gravity.
/// The first thing its trigger meets breaks it for good (before or after the drop); the
/// hero or an enemy it broke on is hurt.
class ItemSpikeFallTrap final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> SprSpike;  ///< the spike picture
    eng::Ref<eng::ParticleSystem> FXBreak;
    float distance = 0;  ///< drop height, from the trap down to `EndAnchor`
    eng::LayerMask layerMask;
    eng::Ref<eng::SceneObject> EndAnchor;  ///< the floor below
    int dam = 50;
    bool isBreak = false;

    void describe(eng::Fields& f) override;
    void onTriggerEnter(eng::Collider2D& other) override;

private:
    void onStart() override;
    void onFrame() override;
};

}  // namespace Drevak
