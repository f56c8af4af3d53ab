#pragma once
#include "engine/scene/Component.h"

namespace Drevak {

/// A line of floating coins from this object towards `EndAnchor`, one per unit of
/// distance, the first at the spawner. Laid out at the start of the level.
class ItemCoinSpawn final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> EndAnchor;
    int coinAmount = 3;  ///< recomputed from the distance

    void describe(eng::Fields& f) override;
    void Spawn();

private:
    void onStart() override { Spawn(); }
};

}  // namespace Drevak
