/*
 * Turns pointer events into state that other code polls. The pad's halves write one shared
 * direction on StaticThumb, and a late-frame check clears it when no finger or mouse button is
 * down. ThumbStick follows a single pointer from press to release, and measures drags from the
 * centre set at the press.
 */
#include "gameplay/player/TouchControls.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"

namespace Drevak {

void TouchButton::describe(eng::Fields& f) {
    f("pointerID", pointerID);
}

void StaticThumb::describe(eng::Fields& f) {
    f("horizontal", horizontal);
}

void StaticThumb::onLateFrame() {
    eng::Engine* e = eng::Engine::current();
    eng::Input* in = e ? e->service<eng::Input>() : nullptr;
    if (!in) return;
    // One touch that has not ended, anywhere on the screen, keeps the direction.
    for (const eng::Touch& t : in->touches())
        if (t.phase != eng::Touch::Phase::Ended) return;
    if (in->mouseHeld()) return;
    horizontal = 0;
}

void StaticThumbHalf::describe(eng::Fields& f) {
    f("thumb", thumb);
    f("side", side);
}

void StaticThumbHalf::enter() {
    if (!thumb) return;
    // Zero counts as the right half.
    if (side < 0)
        thumb->LeftEnter();
    else
        thumb->RightEnter();
}

void StaticThumbHalf::exit() {
    if (thumb) thumb->InputExit();
}

void ThumbStick::describe(eng::Fields& f) {
    f("backGround", backGround);
    f("handle", handle);
    f("deadZone", deadZone);
}

float ThumbStick::halfWidth() const {
    auto* r = backGround ? backGround->get<eng::UiRect>() : nullptr;
    return r ? r->sizeDelta.x * 0.5f : 0.f;
}

glm::vec2 ThumbStick::toCanvas(glm::vec2 screen) const {
    auto* r = object().get<eng::UiRect>();
    return r ? r->screenToLocal(screen) : screen;
}

void ThumbStick::recentre(glm::vec2 at) {
    centre = at;
    // The handle's travel is half the background's width each way: a press at x 100 on a
    // background 80 wide allows 60 to 140.
    maxX = at.x + halfWidth();
    minX = at.x - halfWidth();
    if (auto* h = handle ? handle->get<eng::UiRect>() : nullptr) h->anchoredPosition = {0, 0};
}

void ThumbStick::onCreate() {
    auto* bg = backGround ? backGround->get<eng::UiRect>() : nullptr;
    recentre(bg ? bg->anchoredPosition : glm::vec2(0));
    direction = {0, 0};
    if (backGround) backGround->setActive(false);
}

void ThumbStick::onPointerDown(const eng::UiPointerEvent& e) {
    // Remembering the pointer lets drags and releases of other fingers be ignored.
    pointerID = e.id;
    glm::vec2 p = toCanvas(e.screenPos);
    if (auto* bg = backGround ? backGround->get<eng::UiRect>() : nullptr) bg->anchoredPosition = p;
    recentre(p);
    if (backGround) backGround->setActive(true);
}

void ThumbStick::onDrag(const eng::UiPointerEvent& e) {
    if (e.id != pointerID) return;
    glm::vec2 p = toCanvas(e.screenPos);
    float x = std::clamp(p.x, minX, maxX);
    // The handle sits in the background's frame, whose origin is the centre.
    glm::vec2 local{x - centre.x, 0};
    direction = local;
    float hw = halfWidth();
    // The width test comes first to avoid dividing by zero. With a half width of 40 and a dead
    // zone of 0.1, offsets up to 4 count as centred.
    if (hw <= 0 || std::abs(direction.x) / hw <= deadZone) {
        direction = {0, 0};
        local = {0, 0};
    } else {
        // With y at 0 this leaves exactly -1 or 1 in x, so the direction carries no strength; only
        // the handle shows how far the finger went.
        direction = glm::normalize(direction);
    }
    if (auto* h = handle ? handle->get<eng::UiRect>() : nullptr) h->anchoredPosition = local;
}

void ThumbStick::onPointerUp(const eng::UiPointerEvent& e) {
    if (e.id != pointerID) return;
    if (auto* h = handle ? handle->get<eng::UiRect>() : nullptr) h->anchoredPosition = {0, 0};
    direction = {0, 0};
    if (backGround) backGround->setActive(false);
}

}  // namespace Drevak
