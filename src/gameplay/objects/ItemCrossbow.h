#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace Drevak {

/// A crossbow's bolt, taken from the pool. It flies along world x; its probe looks 3 units
/// toward +x whichever way it flies, so its picture covers that span: the bolt ends on the
/// ground, or on the hero, who takes an empty hit (the bare hero dies of any hit).
class ItemArrow final : public eng::Component {
public:
    float _timeDestroy = 0;  ///< not read
    float _speed = 8;        ///< units per second
    float _direction = 1;    ///< 1 or more flies right, less flies left
    eng::LayerMask _layerTarget;
    bool canMove = false;

    static constexpr float kProbe = 3;  ///< units toward +x

    void describe(eng::Fields& f) override;
    void SetDirection(float dir);
    void DestroyObj();

private:
    void onFrame() override;
};

/// A wall crossbow: an arrow leaves it every 2 s, the first 2 s after it starts; it stops
/// for good when its object is deactivated.
class ItemCrossbow final : public eng::Component {
public:
    eng::Asset<ItemArrow> _arrowPrefab;
    float _directionX = 1;

    static constexpr float kPeriod = 2;  ///< seconds between arrows

    void describe(eng::Fields& f) override;

private:
    void onStart() override;
    eng::Routine shoot();
};

}  // namespace Drevak
