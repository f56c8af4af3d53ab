#pragma once
#include "engine/scene/Component.h"

namespace eng {
class ParticleSystem;
}

namespace Drevak {

/// A chest that opens at the hero's touch and bursts out coins.
class ItemChest final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> LidAnchor;
    eng::Ref<eng::SceneObject> CoinSpawnAnchor;
    int CoinNum = 10;
    int hitToOpen = 2;  ///< not read
    eng::Ref<eng::ParticleSystem> FXChest;
    bool isOpen = false;
    float time = 0.2f;  ///< copied at start; not read afterwards

    void describe(eng::Fields& f) override;
    void OpenChest(glm::vec3 position);

    static constexpr float kLidSeconds = 0.5f;
    static constexpr float kBurstStep = 0.005f;  ///< each coin waits this much longer than the last

private:
    void onStart() override { currentTime_ = time; }
    void onTriggerEnter(eng::Collider2D& other) override;
    eng::Routine burst(glm::vec3 position);
    float currentTime_ = 0;
};

}  // namespace Drevak
