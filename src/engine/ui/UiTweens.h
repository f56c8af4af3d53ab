#pragma once
#include "engine/render/RenderTweens.h"

namespace eng {
class UiImage;
class UiText;
class CanvasGroup;

namespace tween {
Tween fade(UiImage* image, float toAlpha, float duration);
Tween fade(UiText* text, float toAlpha, float duration);
Tween fade(CanvasGroup* group, float toAlpha, float duration);
/// Tweens a filled image's fill amount (0..1).
Tween fill(UiImage* image, float to, float duration);
}  // namespace tween
}  // namespace eng
