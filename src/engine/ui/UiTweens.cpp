/*
 * Builds tweens for UI opacity and fill: each function hands floatOf the target, the end value,
 * the duration, and a getter and setter for the single float to animate.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace eng::tween {

Tween fade(UiImage* i, float to, float d) {
    // Only the alpha channel is written, so the image keeps its tint.
    return floatOf(
        i, to, d, [](UiImage& x) { return x.color.a; }, [](UiImage& x, float v) { x.color.a = v; });
}
Tween fade(UiText* t, float to, float d) {
    return floatOf(
        t, to, d, [](UiText& x) { return x.color.a; }, [](UiText& x, float v) { x.color.a = v; });
}
Tween fade(CanvasGroup* g, float to, float d) {
    return floatOf(
        g, to, d, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float v) { x.alpha = v; });
}
Tween fill(UiImage* i, float to, float d) {
    return floatOf(
        i, to, d, [](UiImage& x) { return x.fillAmount; }, [](UiImage& x, float v) { x.fillAmount = v; });
}

}  // namespace eng::tween
