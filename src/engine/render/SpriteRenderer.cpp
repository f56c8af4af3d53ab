#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace eng {

void SpriteRenderer::describe(Fields& f) {
    f("sprite", sprite);
    f("color", color);
    f("flipX", flipX);
    f("flipY", flipY);
    f("drawMode", drawMode);
    f("size", size);
    describeDrawable(f);
}

void SpriteRenderer::collect(DrawContext& ctx) {
    const Sprite* s = sprite.get();
    if (!s || color.a <= 0) return;
    float z;
    Affine2 pose = drawPose(object(), &z);
    SortKey key = sortKey();
    key.z = z;
    if (drawMode == SpriteDrawMode::Simple) {
        ctx.sprite(*s, pose, color, key, flipX, flipY);
        return;
    }
    if (flipX) pose.ex = -pose.ex;
    if (flipY) pose.ey = -pose.ey;
    glm::vec2 mn = -s->pivot * size, mx = (1.0f - s->pivot) * size;
    // Quick cull of the whole area before emitting its pieces.
    glm::vec2 w[4] = {pose(mn), pose({mx.x, mn.y}), pose(mx), pose({mn.x, mx.y})};
    if (!ctx.visible(glm::min(glm::min(w[0], w[1]), glm::min(w[2], w[3])),
                     glm::max(glm::max(w[0], w[1]), glm::max(w[2], w[3]))))
        return;
    if (drawMode == SpriteDrawMode::Sliced)
        drawSliced(ctx, *s, pose, mn, mx, 1.0f / s->pixelsPerUnit, color, key);
    else
        drawTiled(ctx, *s, pose, mn, mx, s->size(), color, key);
}

void drawSliced(DrawContext& ctx, const Sprite& s, const Affine2& pose, glm::vec2 mn, glm::vec2 mx, float k,
                Color c, SortKey key) {
    // Borders: left, bottom, right, top in source pixels; shrunk when the area is
    // smaller than the two borders together.
    glm::vec4 b = s.border;
    float fx = std::min(1.0f, (mx.x - mn.x) / std::max((b.x + b.z) * k, 1e-6f));
    float fy = std::min(1.0f, (mx.y - mn.y) / std::max((b.y + b.w) * k, 1e-6f));
    float xs[4] = {mn.x, mn.x + b.x * k * fx, mx.x - b.z * k * fx, mx.x};
    float ys[4] = {mn.y, mn.y + b.y * k * fy, mx.y - b.w * k * fy, mx.y};
    // Source columns from the left and rows from the top.
    float W = s.rect.z, H = s.rect.w;
    float sx[4] = {0, b.x, W - b.z, W};
    float sy[4] = {H, H - b.y, b.w, 0};  // bottom edge of the source is row H
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            glm::vec4 src{sx[i], sy[j + 1], sx[i + 1] - sx[i], sy[j] - sy[j + 1]};
            if (src.z <= 0 || src.w <= 0) continue;
            ctx.spritePart(s, pose, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, src, c, key);
        }
}

void drawTiled(DrawContext& ctx, const Sprite& s, const Affine2& pose, glm::vec2 mn, glm::vec2 mx,
               glm::vec2 tile, Color c, SortKey key) {
    if (tile.x <= 0 || tile.y <= 0) return;
    constexpr int kMaxTiles = 4096;  // a mistaken size must not stall the frame
    int n = 0;
    for (float y = mn.y; y < mx.y - 1e-5f && n < kMaxTiles; y += tile.y) {
        float y1 = std::min(y + tile.y, mx.y), fy = (y1 - y) / tile.y;
        for (float x = mn.x; x < mx.x - 1e-5f && n < kMaxTiles; x += tile.x, ++n) {
            float x1 = std::min(x + tile.x, mx.x), fx = (x1 - x) / tile.x;
            // A cut tile keeps its left and bottom parts.
            glm::vec4 src{0, s.rect.w * (1 - fy), s.rect.z * fx, s.rect.w * fy};
            ctx.spritePart(s, pose, {x, y}, {x1, y1}, src, c, key);
        }
    }
}

}  // namespace eng
