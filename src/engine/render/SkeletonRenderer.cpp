#include "engine/render/SkeletonRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"

namespace eng {

void SkeletonRenderer::describe(Fields& f) {
    f("color", color);
    describeDrawable(f);
}

const Sprite* SkeletonRenderer::spriteFor(const std::string& path) {
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second.get();
    std::string error;
    auto s = Sprite::load(path, error);
    if (!s) log::error("{}: {}", object().path(), error);
    // A missing picture is remembered as null, so that it is reported once.
    return sprites_.emplace(path, std::move(s)).first->second.get();
}

void SkeletonRenderer::collect(DrawContext& ctx) {
    const Skeleton* sk = object().get<Skeleton>();
    if (!sk || color.a <= 0) return;
    std::vector<SkinSlot*> slots;
    for (const Ref<SkinSlot>& r : sk->slots())
        if (SkinSlot* s = r.get(); s && s->drawable() && s->object().activeInHierarchy()) slots.push_back(s);
    std::stable_sort(slots.begin(), slots.end(),
                     [](const SkinSlot* a, const SkinSlot* b) { return a->drawOrder < b->drawOrder; });
    // The skeleton's drawn pose may lead or lag its transform (a body drawn between
    // physics steps): carry every part along by the same amount.
    float z;
    Affine2 root = drawPose(object(), &z);
    glm::vec2 shift = root.o - glm::vec2(object().worldMatrix()[3]);
    SortKey key = sortKey();
    key.z = z;
    for (SkinSlot* s : slots) {
        const Sprite* sprite = spriteFor(s->attachment.sprite);
        if (!sprite) continue;
        glm::mat4 m = s->drawMatrix();
        Affine2 pose{glm::vec2(m[3]) + shift, glm::vec2(m[0]), glm::vec2(m[1])};
        Color c = s->finalColor();
        c.r *= color.r;
        c.g *= color.g;
        c.b *= color.b;
        c.a *= color.a;
        if (c.a <= 0) continue;
        ctx.sprite(*sprite, pose, c, key);
    }
}

}  // namespace eng
