#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace Drevak {

/// An arena floor that shakes and drops away piece by piece, then comes back. Each piece's
/// first child is its solid part; a particle effect under the piece shows it crumbling.
class Dirt final : public eng::Component {
public:
    std::vector<eng::Ref<eng::SceneObject>> lands;

    static constexpr float kPieceDelay = 0.1f;   ///< seconds between the pieces' shakes
    static constexpr float kShakeTime = 1.5f;    ///< seconds a piece shakes before it drops
    static constexpr float kReleaseTime = 0.5f;  ///< seconds until the boss may move again
    static constexpr float kGoneTime = 5;        ///< seconds the floor stays away after that

    void describe(eng::Fields& f) override;
    void LandShake();
    void SpawnLand();

private:
    void onFrame() override;
    eng::Routine dropLater(eng::Ref<eng::SceneObject> piece, float wait);
    eng::Routine restoreLater();
};

class Boss;
/// The first boss of the loaded map's boss list; null in a map without one.
Boss* firstBossOfMap();
/// Clears the hold flag of the map's first boss, when the map has one.
void releaseFirstBoss();

}  // namespace Drevak
