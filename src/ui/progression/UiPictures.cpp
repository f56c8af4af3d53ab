/*
 * Paints canvas pictures that a plain image cannot: a rig's slots, a turned sprite and a burst of
 * flying children. The two drawing classes work afresh from the current transforms at every drawUi
 * call, so whatever poses the rig or turns the object needs no call into them. UiBurst draws
 * nothing itself; it resets its children and hands their motion to the world's tweens, which end
 * by hiding them again.
 */
#include "ui/progression/UiPictures.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"

namespace Drevak {

// ---- UiSkeleton ------------------------------------------------------------------------

void UiSkeleton::describe(eng::Fields& f) {
    f("height", height);
    describeGraphic(f);
}

// Looks the path up linearly and loads it on a miss. The raw pointer stays good while sprites_
// grows, because the vector moves its shared_ptr entries and not the sprites they own.
const eng::Sprite* UiSkeleton::spriteFor(const std::string& path) {
    for (auto& [p, s] : sprites_)
        if (p == path) return s.get();
    std::string error;
    auto s = eng::Sprite::load(path, error);
    if (!s) eng::log::error("{}: {}", object().path(), error);
    // A missing picture is remembered as null, so that it is reported once.
    sprites_.emplace_back(path, std::move(s));
    return sprites_.back().second.get();
}

void UiSkeleton::drawUi(eng::DrawContext& ctx, float alpha) {
    eng::UiRect* r = rect();
    const eng::Skeleton* sk = object().get<eng::Skeleton>();
    if (!r || !sk || height <= 0) return;
    eng::UiBox box = r->rect();
    // The guard above keeps this from dividing by zero. A rect 440 units tall with height 2.2
    // gives k = 200, so a slot at rig position (0.5, 1) lands 100 right of the feet and 200 above
    // them.
    const float k = box.size().y / height;  // canvas units per rig unit
    const glm::vec2 feet(box.center().x, box.min.y);
    // Cancels the rig's own place, turn and scale in the world, leaving slot poses relative to its
    // root.
    const glm::mat4 toRig = glm::inverse(sk->object().worldMatrix());
    std::vector<eng::SkinSlot*> slots;
    for (const eng::Ref<eng::SkinSlot>& s : sk->slots())
        if (s && s->drawable() && s->object().activeInHierarchy()) slots.push_back(s.get());
    // Stable, so slots of equal drawOrder keep the skeleton's own slot order.
    std::stable_sort(slots.begin(), slots.end(), [](const eng::SkinSlot* a, const eng::SkinSlot* b) {
        return a->drawOrder < b->drawOrder;
    });
    for (eng::SkinSlot* s : slots) {
        const eng::Sprite* sprite = spriteFor(s->attachment.sprite);
        if (!sprite) continue;
        glm::mat4 m = toRig * s->object().worldMatrix() * s->attachmentMatrix();
        // Column 3 of the matrix is the position, columns 0 and 1 the sprite's axes; depth is
        // dropped.
        eng::Affine2 pose{feet + k * glm::vec2(m[3]), k * glm::vec2(m[0]), k * glm::vec2(m[1])};
        eng::Color c = s->finalColor();
        c.r *= color.r;
        c.g *= color.g;
        c.b *= color.b;
        c.a *= color.a * alpha;
        if (c.a > 0) ctx.sprite(*sprite, pose, c, eng::SortKey{});
    }
}

// ---- UiSpinImage -----------------------------------------------------------------------

void UiSpinImage::describe(eng::Fields& f) {
    f("sprite", sprite);
    describeGraphic(f);
}

void UiSpinImage::drawUi(eng::DrawContext& ctx, float alpha) {
    eng::UiRect* r = rect();
    const eng::Sprite* s = sprite.get();
    if (!r || !s) return;
    eng::Color c = color;
    c.a *= alpha;
    if (c.a <= 0) return;
    eng::UiBox box = r->rect();
    const float a = glm::radians(object().localEuler().z);
    const glm::vec2 ex(std::cos(a), std::sin(a)), ey(-std::sin(a), std::cos(a));
    // The pose's origin is the rect's centre and the corners below are offsets from it, so turning
    // never shifts the picture.
    eng::Affine2 pose{box.center(), ex, ey};
    const glm::vec2 half = box.size() * 0.5f;
    ctx.spritePart(*s, pose, -half, half, glm::vec4(0, 0, s->rect.z, s->rect.w), c, eng::SortKey{});
}

// ---- UiBurst ---------------------------------------------------------------------------

void UiBurst::describe(eng::Fields& f) {
    f("radius", radius);
    f("duration", duration);
}

void UiBurst::onCreate() {
    for (auto& child : object().children())
        if (child) child->setActive(false);
}

void UiBurst::Play() {
    ++plays_;
    const auto& kids = object().children();
    const int n = int(kids.size());
    for (int i = 0; i < n; ++i) {
        eng::SceneObject* o = kids[size_t(i)].get();
        eng::UiRect* rect = o ? o->get<eng::UiRect>() : nullptr;
        if (!rect) continue;
        // A burst may be replayed while the last one still runs. Without the kill, the old tweens
        // would go on moving the child and their completion could hide it halfway through.
        world().tweens().kill(o);
        o->setActive(true);
        rect->anchoredPosition = glm::vec2(0);
        o->setLocalScale(glm::vec3(0.2f));
        // Spreads the children unevenly without random numbers. With n = 12, children 0 to 3 leave
        // at 0, 40.5, 81 and 90 degrees; with radius 260 the first three travel 169, 214.5 and 260
        // units.
        const float a = 6.2831853f * (float(i) + 0.35f * float(i % 3)) / float(n);
        const float reach = radius * (0.65f + 0.35f * float((i * 7) % 5) / 4.0f);
        const glm::vec2 to(std::cos(a) * reach, std::sin(a) * reach);
        eng::Ref<eng::SceneObject> ref(o);
        eng::Ref<eng::UiRect> rr(rect);
        eng::tween::value(o, 0, 1, duration, [rr, to](float t) {
            if (rr) rr->anchoredPosition = to * t;
        }).ease(eng::Ease::OutCubic);
        // Growing takes 40 % of the duration and shrinking 60 %, so at 0.8 s they last 0.32 and
        // 0.48 s and end together with the flight.
        eng::tween::scale(o, 1.1f, duration * 0.4f).ease(eng::Ease::OutBack).onComplete([ref, this] {
            if (ref)
                eng::tween::scale(ref.get(), 0.0f, duration * 0.6f).ease(eng::Ease::InQuad).onComplete([ref] {
                    if (ref) ref->setActive(false);
                });
        });
    }
}

}  // namespace Drevak
