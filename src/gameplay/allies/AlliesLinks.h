#pragma once
#include <functional>
#include <glm/glm.hpp>

namespace eng {
class SceneObject;
}

namespace Drevak {

/// The calls that keys, cages and allies make into the HUD, which is built in another
/// folder. The app connects each slot once at start-up; an empty slot is skipped, so the
/// pieces run, and are tested, without the HUD.
struct AlliesLinks {
    /// `PlayScreenCtl.KeyMoving`: lights the HUD's key of this colour; `screen` is where
    /// the key was taken, in screen pixels.
    std::function<void(int keyColor, glm::vec2 screen)> keyMoving;
    /// `PlayScreenCtl.TakeDamage` (the helper bot was hit).
    std::function<void(float damage)> hudTakeDamage;
    /// `SpriteBar.UpdateBar` on the bar component of this object (0 empty, 1 full).
    std::function<void(eng::SceneObject& bar, float fill)> updateBar;

    static AlliesLinks& get();
};

}  // namespace Drevak
