#pragma once
#include "engine/animation/Ease.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"

namespace Drevak {

/// A saw that spins without end and shuttles along its rail: `delayTime` still, then
/// `timeMoveDuration` to the other stop, and back. Its harm is the contact part on the saw.
class ItemSawTrap final : public eng::Component {
public:
    float timeRotate = 0.25f;    ///< seconds per turn
    float timeMoveDuration = 2;  ///< seconds per leg
    float delayTime = 1;         ///< seconds before each leg
    eng::Ref<eng::SceneObject> SawAnchor, StartAnchor, EndAnchor;
    eng::Ref<eng::LineRenderer> linePath;

    void describe(eng::Fields& f) override;

private:
    void onStart() override;
    void leg(bool toEnd);
};

/// A fire ball that leaps from its pool: `delay` still, up to `endPos` over `duration`,
/// straight back down, and again. Its harm is the contact part on the ball.
class ItemFireBall final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> FireBall;
    float startPos = 0;  ///< the ball's local y at start
    float endPos = 0;    ///< local y of the top
    float duration = 1, delay = 2;
    eng::Ease easeUP = eng::Ease::OutQuart, easeDown = eng::Ease::OutQuart;

    void describe(eng::Fields& f) override;

private:
    void onStart() override;
    void leap();
};

}  // namespace Drevak
