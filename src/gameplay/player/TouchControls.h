#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiEventSystem.h"

namespace Drevak {

/// A HUD button the hero's input reads: a press is seen once, the hold for as long as the
/// finger stays.
class TouchButton final : public eng::Component, public eng::UiPointerHandler {
public:
    int pointerID = -999;  ///< kept for the designer; not read
    bool buttonPressed = false;
    bool buttonHeld = false;

    void describe(eng::Fields& f) override;
    /// True once per press.
    bool GetButtonDown() {
        bool p = buttonPressed;
        buttonPressed = false;
        return p;
    }
    bool GetButton() const { return buttonHeld; }
    void SetActive(bool active) { object().setActive(active); }

    void onPointerDown(const eng::UiPointerEvent&) override { buttonPressed = buttonHeld = true; }
    void onPointerUp(const eng::UiPointerEvent&) override { buttonPressed = buttonHeld = false; }
};

/// The left/right pad: two halves whose enter and exit events set the direction.
class StaticThumb final : public eng::Component {
public:
    float horizontal = 0;  ///< -1, 0 or 1

    void describe(eng::Fields& f) override;
    void LeftEnter() { horizontal = -1; }
    void RightEnter() { horizontal = 1; }
    void InputExit() { horizontal = 0; }

private:
    /// A pad can miss its exit event when the finger leaves the screen elsewhere: with no
    /// finger down the direction is 0.
    void onLateFrame() override;
};

/// One half of the pad: forwards its pointer enter and exit to the pad.
class StaticThumbHalf final : public eng::Component, public eng::UiPointerHandler {
public:
    eng::Ref<StaticThumb> thumb;
    int side = 1;  ///< -1 the left half, 1 the right half

    void describe(eng::Fields& f) override;
    void onPointerDown(const eng::UiPointerEvent&) override { enter(); }
    void onPointerEnter(const eng::UiPointerEvent&) override { enter(); }
    void onPointerUp(const eng::UiPointerEvent&) override { exit(); }
    void onPointerExit(const eng::UiPointerEvent&) override { exit(); }

private:
    void enter();
    void exit();
};

/// A floating horizontal stick: the background jumps to the touch, the handle follows the
/// finger along x. Nothing in the game reads its direction.
class ThumbStick final : public eng::Component, public eng::UiPointerHandler {
public:
    eng::Ref<eng::SceneObject> backGround, handle;
    glm::vec2 direction{0};
    glm::vec2 centre{0};
    int pointerID = -99;
    float deadZone = 0.1f;  ///< fraction of half the background's width
    float maxX = 0, minX = 0;

    void describe(eng::Fields& f) override;
    void onCreate() override;
    void onPointerDown(const eng::UiPointerEvent& e) override;
    bool wantsDrag() const override { return true; }
    void onDrag(const eng::UiPointerEvent& e) override;
    void onPointerUp(const eng::UiPointerEvent& e) override;

private:
    float halfWidth() const;
    void recentre(glm::vec2 at);
    glm::vec2 toCanvas(glm::vec2 screen) const;
};

}  // namespace Drevak
