/*
 * Turns pointer events into a pressed look and listener calls. A press saves the scale and colour
 * before changing them, and release puts them back when the same pointer lifts or the button is
 * disabled. The event system sends the up before the click, so listeners run with the button
 * already at rest.
 */
#include "engine/ui/UiButton.h"

#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace eng {

void UiButton::describe(Fields& f) {
    f("interactable", interactable);
    f("pressedScale", pressedScale);
    f("pressedTint", pressedTint);
    f("image", image);
}

std::function<void()>& UiButton::clickFeedback() {
    static std::function<void()> fn;
    return fn;
}

// Ids count up and are not handed out again, so a stale id cannot remove a newer listener.
int UiButton::addListener(std::function<void()> fn) {
    listeners_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void UiButton::removeListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void UiButton::removeAllListeners() {
    listeners_.clear();
}

bool UiButton::isInteractable() const {
    if (!interactable) return false;
    // One enabled group with interactable off, here or anywhere above, blocks the button; a
    // disabled group has no say.
    for (SceneObject* o = owner(); o; o = o->parent())
        if (auto* g = o->get<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

void UiButton::click() {
    if (auto& fb = clickFeedback()) fb();
    // A listener may replace the listeners (or destroy the button): run a copy.
    auto copy = listeners_;
    for (auto& [id, fn] : copy)
        if (fn) fn();
}

void UiButton::onPointerDown(const UiPointerEvent& e) {
    // A second finger must stop here: restScale_ would otherwise be read from the shrunk button,
    // which would then stay small.
    if (!isInteractable() || pressed_) return;
    pressed_ = true;
    pointer_ = e.id;
    restScale_ = object().localScale();
    object().setLocalScale(restScale_ * glm::vec3(pressedScale, pressedScale, 1));
    UiImage* img = image ? image.get() : object().get<UiImage>();
    if (img) {
        restColor_ = img->color;
        img->color = {restColor_.r * pressedTint.r, restColor_.g * pressedTint.g,
                      restColor_.b * pressedTint.b, restColor_.a * pressedTint.a};
    }
}

void UiButton::release() {
    if (!pressed_) return;
    pressed_ = false;
    pointer_ = -1;
    object().setLocalScale(restScale_);
    UiImage* img = image ? image.get() : object().get<UiImage>();
    if (img) img->color = restColor_;
}

void UiButton::onPointerUp(const UiPointerEvent& e) {
    if (e.id == pointer_) release();
}

void UiButton::onPointerClick(const UiPointerEvent&) {
    if (isInteractable()) click();
}

// Without this, a button disabled while held would come back shrunk and tinted.
void UiButton::onDisable() {
    release();
}

}  // namespace eng
