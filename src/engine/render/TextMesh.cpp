/*
 * Turns text into textured quads on a batch. World labels and floating hit numbers both go through
 * worldText, which asks the renderer for a picture and passes it to drawTextPicture. A hit number
 * stays in live_ from spawn until onFrame finds that its age has reached its style's duration;
 * collect derives scale, height and alpha from age and style. Live numbers hold an index into
 * styles, so that list must not shrink or be reordered meanwhile.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace eng {

void drawTextPicture(DrawBatch& batch, const TextPicture& pic, glm::vec2 tl, float scale, Color fill,
                     Color outline, SortKey key) {
    auto quad = [&](SDL_Texture* tex, glm::vec4 uv, glm::vec2 at, glm::vec2 size, Color c) {
        glm::vec2 q[4] = {{at.x, at.y + size.y}, {at.x + size.x, at.y + size.y}, {at.x + size.x, at.y}, at};
        batch.quad(tex, q, uv, c, key);
    };
    if (pic.outline && outline.a > 0) {
        // The outline's picture is larger than the fill by outlinePx on every side, so it starts
        // that far up and left and grows by twice that.
        float o = float(pic.outlinePx) * scale;
        quad(pic.outline, pic.outlineUv, tl - glm::vec2(o), pic.size * scale + glm::vec2(2 * o), outline);
    }
    quad(pic.fill, pic.fillUv, tl, pic.size * scale, fill);
}

namespace {

/// Draws a one-line text centred vertically on a world point.
void worldText(DrawContext& ctx, const std::string& text, glm::vec2 at, float size, float outline, int align,
               FontFace face, Color fill, Color outlineColor, SortKey key, float extraScale = 1,
               float peakScale = 1) {
    if (text.empty() || fill.a <= 0) return;
    // Render at the drawn size, in whole pixels, so that text is sharp at any zoom.
    // A text that pops is rendered once at its peak size and scaled down, not rendered
    // anew at every size it passes through.
    int px = std::max(1, int(std::lround(size * ctx.pxPerUnit * peakScale)));
    int opx = outline > 0 ? std::max(1, int(std::lround(outline * ctx.pxPerUnit * peakScale))) : 0;
    // With size 0.6, 100 pixels per unit and a peak of 1.35, the picture is made at 81 pixels; at
    // a pop of 0.6, k is 0.444 and it shows at 36.
    float k = extraScale / peakScale;
    glm::vec2 half(size * 4, size);
    // Tested before the renderer is asked for a picture, so text out of view requests none.
    if (!ctx.visible(at - half, at + half)) return;
    const TextPicture* pic = ctx.renderer.text(text, TextStyle{face, px, opx, 0, align});
    if (!pic) return;
    glm::vec2 s = ctx.toScreen(at);
    glm::vec2 sz = pic->size * k;
    float x = align < 0 ? s.x : align > 0 ? s.x - sz.x : s.x - sz.x * 0.5f;
    drawTextPicture(ctx.batch, *pic, {x, s.y - sz.y * 0.5f}, k, fill, outlineColor, key);
}

}  // namespace

void TextMesh::describe(Fields& f) {
    f("text", text);
    f("size", size);
    f("color", color);
    f("outlineColor", outlineColor);
    f("outlineWidth", outlineWidth);
    f("alignment", alignment);
    f("face", face);
    describeDrawable(f);
}

void TextMesh::collect(DrawContext& ctx) {
    float z;
    Affine2 pose = drawPose(object(), &z);
    // Only the length of the up axis is used, so turning or mirroring the object does not change
    // the text's size.
    float scale = std::abs(glm::length(pose.ey));
    SortKey key = sortKey();
    key.z = z;
    worldText(ctx, text, pose.o, size * scale, outlineWidth * scale, alignment, face, color, outlineColor,
              key);
}

void DamageNumbers::Style::describe(Fields& f) {
    f("name", name);
    f("color", color);
    f("outlineColor", outlineColor);
    f("size", size);
    f("outline", outline);
    f("rise", rise);
    f("duration", duration);
    f("pop", pop);
}

void DamageNumbers::describe(Fields& f) {
    f("styles", styles);
    describeDrawable(f);
}

void DamageNumbers::spawn(glm::vec3 worldPos, int number, std::string_view style) {
    size_t s = 0;
    // Of several styles with the same name the last wins; without a match s stays 0, the first
    // style.
    for (size_t i = 0; i < styles.size(); ++i)
        if (styles[i].name == style) s = i;
    if (styles.empty()) styles.push_back(Style{});
    live_.push_back({glm::vec2(worldPos), std::to_string(number), s, 0});
}

void DamageNumbers::onFrame() {
    float dt = time().delta;
    // Erasing moves the next number into slot i, so i advances only when nothing was removed.
    for (size_t i = 0; i < live_.size();) {
        live_[i].age += dt;
        if (live_[i].age >= styles[live_[i].style].duration)
            live_.erase(live_.begin() + long(i));
        else
            ++i;
    }
}

void DamageNumbers::collect(DrawContext& ctx) {
    SortKey key = sortKey();
    for (const Live& l : live_) {
        const Style& st = styles[l.style];
        float t = l.age / std::max(st.duration, 1e-3f);
        // Pop: up to the peak in the first fifth, settle to 1 by the second; fade over
        // the last 40%; rise with an ease-out.
        float pop = t < 0.2f   ? glm::mix(0.6f, st.pop, t / 0.2f)
                    : t < 0.4f ? glm::mix(st.pop, 1.0f, (t - 0.2f) / 0.2f)
                               : 1;
        float alpha = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
        // Halfway through its life a number has already covered 0.75 of its rise.
        float rise = st.rise * (1 - (1 - t) * (1 - t));
        Color c = st.color, o = st.outlineColor;
        c.a *= alpha;
        o.a *= alpha;
        worldText(ctx, l.text, l.pos + glm::vec2(0, rise), st.size, st.outline, 0, FontFace::Black, c, o, key,
                  pop, std::max(st.pop, 1.0f));
    }
}

}  // namespace eng
