#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "gameplay/player/TouchControls.h"

namespace Drevak {

/// Turns the touch controls (on a phone) or the keys (elsewhere) into the hero's intents:
/// a direction and four presses. A press is latched until a physics step has run, so a tap
/// between two steps is neither lost nor acted on twice.
class InputHandle final : public eng::Component {
public:
    int inputType = 0;  ///< 1 touch, 0 keyboard; set at start
    eng::Ref<TouchButton> jumpButton, comboButton, skillButton, dashButton;
    eng::Ref<ThumbStick> thumbStick;  ///< wired by the HUD; not read
    eng::Ref<StaticThumb> staticThumb;
    float horizontal = 0;  ///< -1..1
    bool jumpPressed = false, comboPressed = false, skillPressed = false, dashPressed = false;
    float attackTimer = 0;  ///< seconds left of the combo press
    bool readyToClear = false;
    bool isActive = false;  ///< touch controls wired

    /// How long a combo press lives, whatever the physics steps do.
    static constexpr float kComboPressLife = 0.1f;

    void describe(eng::Fields& f) override;
    void ActiveInput() { isActive = true; }
    void Deactive() { isActive = false; }
    /// Drops the direction and the jump and skill presses (a dash or combo press stays).
    void ResetInput();
    /// Drops the latches, but only once a physics step has seen them.
    void ClearInputs();

private:
    void onStart() override;
    void onFrame() override;
    void onPhysics() override { readyToClear = true; }
    void onAppPause(bool paused) override {
        if (paused) horizontal = 0;
    }
};

}  // namespace Drevak
