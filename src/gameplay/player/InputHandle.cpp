/*
 * Gathers the hero's intents once per frame from the touch controls or the keyboard. Jump, skill
 * and dash presses stay latched until a physics step sets readyToClear, and the next active frame
 * drops them before it reads new ones. The combo press runs on its own timer instead.
 */
#include "gameplay/player/InputHandle.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "gameplay/player/PlayerLinks.h"

namespace Drevak {

void InputHandle::describe(eng::Fields& f) {
    f("jumpButton", jumpButton);
    f("comboButton", comboButton);
    f("skillButton", skillButton);
    f("dashButton", dashButton);
    f("thumbStick", thumbStick);
    f("staticThumb", staticThumb);
}

// The source is chosen once; without an engine or input service it falls back to the keyboard.
void InputHandle::onStart() {
    eng::Engine* e = eng::Engine::current();
    eng::Input* in = e ? e->service<eng::Input>() : nullptr;
    inputType = in && in->touchMode() ? 1 : 0;
}

void InputHandle::ResetInput() {
    if (staticThumb) staticThumb->InputExit();
    horizontal = 0;
    jumpPressed = readyToClear = skillPressed = false;
}

void InputHandle::ClearInputs() {
    if (!readyToClear) return;
    horizontal = 0;
    jumpPressed = readyToClear = skillPressed = dashPressed = false;
}

void InputHandle::onFrame() {
    if (inputType == 1 && !isActive) return;
    // Clearing must come before reading, or a press made this frame would be wiped before a
    // physics step saw it.
    if (readyToClear) {
        horizontal = 0;
        jumpPressed = skillPressed = dashPressed = readyToClear = false;
    }
    if (PlayerLinks::state() != GS_GAMEOVER) {
        if (inputType == 1) {
            // The direction is overwritten every frame, while the presses below are or-ed with
            // their old value to keep an earlier tap.
            horizontal = staticThumb ? staticThumb->horizontal : 0;
            jumpPressed = jumpPressed || (jumpButton && jumpButton->GetButtonDown());
            skillPressed = skillPressed || (skillButton && skillButton->GetButtonDown());
            dashPressed = dashPressed || (dashButton && dashButton->GetButtonDown());
            if (comboButton && comboButton->GetButtonDown()) {
                attackTimer = kComboPressLife;
                comboPressed = true;
            }
        } else if (eng::Engine* e = eng::Engine::current(); e && e->service<eng::Input>()) {
            const eng::Input& in = *e->service<eng::Input>();
            horizontal = in.axisRaw("Horizontal");
            jumpPressed = jumpPressed || in.pressed(eng::Key::Space);
            skillPressed = skillPressed || in.pressed(eng::Key::R);
            dashPressed = dashPressed || in.pressed(eng::Key::LeftShift);
            if (in.pressed(eng::Key::F)) {
                attackTimer = kComboPressLife;
                comboPressed = true;
            }
        }
        // The press frame counts too: with frames of 0.03 s the timer reads 0.07, 0.04, 0.01, then
        // falls below 0 and the press ends.
        attackTimer -= time().delta;
        if (attackTimer <= 0) comboPressed = false;
    }
}

}  // namespace Drevak
