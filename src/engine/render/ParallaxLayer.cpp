#include "engine/render/ParallaxLayer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr int kMaxCopies = 64;  // a tiny picture must not stall the frame
}

void ParallaxLayer::describe(Fields& f) {
    f("sprite", sprite);
    f("backdrop", backdrop);
    f("color", color);
    f("scroll", scroll);
    f("height", height);
    f("bottom", bottom);
    f("repeat", repeat);
    describeDrawable(f);
}

ParallaxLayer::Placement ParallaxLayer::place(glm::vec2 anchor, glm::vec4 view) const {
    Placement p;
    const Sprite* s = sprite.get();
    float viewH = view.w - view.y;
    if (!s || s->rect.w <= 0 || viewH <= 0) return p;
    float camX = (view.x + view.z) * 0.5f;
    p.height = viewH * height;
    p.width = p.height * s->rect.z / s->rect.w;
    p.bottom = view.y + viewH * bottom;
    // Seen from the camera, the anchor copy has moved by `scroll` of the camera's distance
    // from the anchor; the others lie whole widths beside it.
    p.left = anchor.x + (camX - anchor.x) * (1 - scroll);
    if (repeat) p.left -= std::ceil((p.left - view.x) / p.width) * p.width;
    return p;
}

void ParallaxLayer::collect(DrawContext& ctx) {
    const Sprite* s = sprite.get();
    if (!s || color.a <= 0) return;
    float z;
    Affine2 pose = drawPose(object(), &z);
    SortKey key = sortKey();
    key.z = z;
    Placement p = place(pose.o, ctx.view);
    if (p.width <= 0) return;
    // Drawn pixel for pixel from a picture of the layer's own size when it can be: the
    // copies then abut exactly.
    const glm::ivec2 sizePx = glm::ivec2(glm::round(glm::vec2(p.width, p.height) * ctx.pxPerUnit));
    const glm::vec2 first = ctx.toScreen({p.left, p.bottom + p.height});
    if (sizePx.x > 0 && sizePx.y > 0 && ctx.exactSprite(*s, first, sizePx, color, key, backdrop.get())) {
        const float right = float(ctx.viewport.x + ctx.viewport.w);
        for (int n = 1; repeat && n < kMaxCopies && first.x + float(n * sizePx.x) < right; ++n)
            ctx.exactSprite(*s, first + glm::vec2(float(n * sizePx.x), 0), sizePx, color, key,
                            backdrop.get());
        return;
    }
    // Copies overlap by a pixel so that no seam of background shows between them.
    float bleed = 1.0f / std::max(ctx.pxPerUnit, 1.0f);
    Affine2 flat{{0, 0}, {1, 0}, {0, 1}};
    float x = p.left;
    for (int n = 0; n < kMaxCopies && x < ctx.view.z; ++n, x += p.width) {
        ctx.spritePart(*s, flat, {x, p.bottom}, {x + p.width + bleed, p.bottom + p.height},
                       {0, 0, s->rect.z, s->rect.w}, color, key);
        if (!repeat) break;
    }
}

}  // namespace eng
