/*
 * Builds tweens on renderer components by adding tracks to the current world, which must exist
 * when they are called. fade and cameraSize give floatOf a getter and a setter, while color writes
 * its own track because it blends four channels at once.
 */
#include "engine/render/RenderTweens.h"

#include "engine/render/Camera2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace eng::tween {

Tween fade(SpriteRenderer* r, float to, float duration) {
    return floatOf(
        r, to, duration, [](SpriteRenderer& s) { return s.color.a; },
        [](SpriteRenderer& s, float v) { s.color.a = v; });
}

Tween color(SpriteRenderer* r, Color to, float duration) {
    // Both callbacks hold this one Color through the shared pointer, so the start colour stored by
    // the first is what the second blends from.
    auto from = std::make_shared<Color>();
    Ref<SpriteRenderer> ref(r);
    return World::current()->tweens().add(
        Tweens::Track{Ref<Object>(r), duration,
                      [ref, from](bool, bool) {
                          if (ref) *from = ref->color;
                      },
                      [ref, from, to](float p, int) {
                          if (SpriteRenderer* s = ref.get())
                              s->color = {glm::mix(from->r, to.r, p), glm::mix(from->g, to.g, p),
                                          glm::mix(from->b, to.b, p), glm::mix(from->a, to.a, p)};
                      }});
}

Tween cameraSize(Camera2D* c, float to, float duration) {
    return floatOf(
        c, to, duration, [](Camera2D& cam) { return cam.orthographicSize; },
        [](Camera2D& cam, float v) { cam.orthographicSize = v; });
}

}  // namespace eng::tween
