#pragma once
#include "engine/animation/Tween.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace eng {
class SpriteRenderer;
class Camera2D;

namespace tween {
/// Tweens a sprite's alpha.
Tween fade(SpriteRenderer* r, float to, float duration);
/// Tweens a sprite's tint, alpha included.
Tween color(SpriteRenderer* r, Color to, float duration);
/// Tweens a camera's orthographic size; a duration of 0 sets it at once.
Tween cameraSize(Camera2D* c, float to, float duration);

/// A tween of a float member reached through a component: the building block of the
/// tweens above and of the UI's.
template <class C, class Get, class Set>
Tween floatOf(C* target, float to, float duration, Get get, Set set) {
    auto from = std::make_shared<float>(0);
    auto end = std::make_shared<float>(to);
    Ref<C> ref(target);
    return World::current()->tweens().add(Tweens::Track{Ref<Object>(target), duration,
                                                        [ref, from, end, get](bool fromMode, bool rel) {
                                                            if (!ref) return;
                                                            *from = get(*ref.get());
                                                            if (rel) *end += *from;
                                                            if (fromMode) std::swap(*from, *end);
                                                        },
                                                        [ref, from, end, set](float p, int loop) {
                                                            if (C* c = ref.get())
                                                                set(*c, *from + (*end - *from) *
                                                                                    (p + float(loop)));
                                                        }});
}
}  // namespace tween
}  // namespace eng
