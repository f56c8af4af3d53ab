#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UiEventSystem.h"

namespace eng {

class UiImage;

/// A button: listeners run on a click (down and up on it). While held it shrinks to
/// `pressedScale` about its pivot and tints its image by `pressedTint`. A button that is
/// not interactable (itself or through a CanvasGroup above) ignores pointers.
class UiButton final : public Component, public UiPointerHandler {
public:
    bool interactable = true;
    float pressedScale = 0.93f;
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    Ref<UiImage> image;  ///< the image to tint; the one on this object when empty

    void describe(Fields& f) override;

    int addListener(std::function<void()> fn);
    void removeListener(int id);
    void removeAllListeners();
    size_t listenerCount() const { return listeners_.size(); }
    /// Runs the listeners as a click would.
    void click();
    bool isPressed() const { return pressed_; }
    bool isInteractable() const;

    /// Called on every click of every button (the click sound); empty for none.
    static std::function<void()>& clickFeedback();

    void onPointerDown(const UiPointerEvent& e) override;
    void onPointerUp(const UiPointerEvent& e) override;
    void onPointerClick(const UiPointerEvent& e) override;

protected:
    void onDisable() override;

private:
    void release();
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
    bool pressed_ = false;
    int pointer_ = -1;
    glm::vec3 restScale_{1};
    Color restColor_;
};

}  // namespace eng
