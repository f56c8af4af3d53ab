#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace Drevak {

/// The freed archer: walks between two limits while nothing is near, and shoots an arrow
/// at its target every 1.5 s while something of its target layers is within its radius.
class AgentRescue final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> _target;  ///< what the arrows fly at
    eng::Ref<eng::Skeleton> _skeletonKorvel;
    std::string _skinName;
    eng::Ref<eng::Animator> _animator;
    eng::Ref<eng::SceneObject> _firePoint;
    int _damage = 10;
    float _radius = 6;  ///< units
    eng::LayerMask _layerTarget;
    float _speed = 2;  ///< units per second
    bool _isMove = false;
    eng::Ref<eng::SceneObject> _posBoss, _posLeft, _posRight;
    std::string arrowPrefab;  ///< template of the arrow
    bool isUnlock = false;
    bool _isDead = false, _canShoot = false, _hasAttack = false;

    static constexpr float kTransition = 0.1f;
    static constexpr float kShotPose = 0.5f;  ///< seconds of the shot before the run flag clears
    static constexpr float kReload = 1.0f;    ///< seconds after that before the next shot

    void describe(eng::Fields& f) override;
    /// Set free by its cage.
    void ChangeStat() { isUnlock = true; }
    /// Killed by a shot, once it is free.
    void Dead();

private:
    void onStart() override;
    void onFrame() override;
    void shoot();
    void walk();
    void face(bool right);
    eng::Routine reload();
};

}  // namespace Drevak
