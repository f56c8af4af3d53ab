#pragma once
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/objects/BaseItem.h"

namespace eng {
class Collider2D;
class TextMesh;
}  // namespace eng

namespace Drevak {

/// A coin: dropped by enemies and chests, laid out in lines, or placed by a map. Worth a
/// random value that grows with the level, decided when it is collected.
class ItemCoin final : public BaseItem {
public:
    int minValue = 1;
    int maxValue = 10;
    eng::Ref<eng::TextMesh> coinText;    ///< the "+v" label
    eng::Ref<eng::Collider2D> collider;  ///< the pick-up trigger
    bool isBeEat = false;
    float force = 3;  ///< impulse of a dropped coin (x spread ±force/2, up force*2)

    void describe(eng::Fields& f) override;

    /// Prepares a dropped coin: placed, given the body type, pushed, and not collectable
    /// for its first 0.7 s.
    void InitCoin(glm::vec3 position, eng::BodyType bodyType);
    /// Makes a pooled coin placed by a map collectable again, as fresh.
    void ResetPlaced();
    /// Collects it, once.
    void beEat();

    static constexpr float kPickupDelay = 0.7f;  ///< seconds a dropped coin cannot be taken

private:
    void onTriggerEnter(eng::Collider2D& other) override;
    void showFresh();
    eng::Routine enableColliderLater();
};

}  // namespace Drevak
