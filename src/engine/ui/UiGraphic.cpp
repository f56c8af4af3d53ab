/*
 * Draws images and texts into rects that the canvas layout has already placed. Both work out their
 * shape in the unscaled local rect and apply the rect's scale last, an image through a pose, a
 * text when its finished picture is drawn. An image then goes one of four ways: solid, sliced, a
 * part of the sprite, or a radial fan. Without a rect, or with no alpha left, nothing is drawn.
 */
#include "engine/ui/UiGraphic.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiRect.h"

namespace eng {

UiRect* UiGraphic::rect() const {
    return object().get<UiRect>();
}

void UiGraphic::describeGraphic(Fields& f) {
    f("color", color);
    f("raycastTarget", raycastTarget);
}

void UiImage::describe(Fields& f) {
    f("sprite", sprite);
    // Data calls it "imageType": "type" names the component in a scene file.
    f("imageType", type);
    f("fillMethod", fillMethod);
    f("fillAmount", fillAmount);
    f("fillOrigin", fillOrigin);
    f("fillClockwise", fillClockwise);
    f("preserveAspect", preserveAspect);
    describeGraphic(f);
}

void UiImage::setNativeSize() {
    UiRect* r = rect();
    if (!r || !sprite) return;
    // Equal anchors span nothing, so sizeDelta alone becomes the size.
    r->anchorMax = r->anchorMin;
    r->sizeDelta = {sprite->rect.z, sprite->rect.w};
}

namespace {

/// The radial fill as a triangle fan over [mn, mx]: from the origin direction, swept
/// `amount` of a turn.
void radialFill(DrawContext& ctx, const Sprite* s, const Affine2& pose, glm::vec2 mn, glm::vec2 mx,
                float amount, int origin, bool clockwise, Color c, SortKey key) {
    glm::vec4 uv;
    SDL_Texture* tex = s ? ctx.renderer.atlas(*s, uv) : ctx.renderer.white(uv);
    if (!tex) return;
    if (!s) uv = {(uv.x + uv.z) / 2, (uv.y + uv.w) / 2, (uv.x + uv.z) / 2, (uv.y + uv.w) / 2};
    glm::vec2 ctr = (mn + mx) * 0.5f, half = (mx - mn) * 0.5f;
    const float pi = 3.14159265f;
    float start = pi / 2 - float(origin) * pi / 2;  // top, right, bottom, left
    float dir = clockwise ? -1.0f : 1.0f;
    float sweep = std::clamp(amount, 0.0f, 1.0f) * 2 * pi;
    // The angles where the boundary turns a corner lie at the corners' own angles.
    std::vector<float> steps{0};
    for (int i = 0; i < 4; ++i) {
        glm::vec2 corner = glm::vec2(i == 0 || i == 3 ? 1 : -1, i < 2 ? 1 : -1) * half;
        float a = std::atan2(corner.y, corner.x);
        // fmod keeps the sign of its input, so 4 pi is added first to make it positive. For a
        // square filled half a turn clockwise from the top, the corners come out at 45, 315, 225
        // and 135 degrees, and the two below 180 are kept.
        float rel = std::fmod((a - start) * dir + 4 * pi, 2 * pi);
        if (rel > 0 && rel < sweep) steps.push_back(rel);
    }
    steps.push_back(sweep);
    // The corners were visited in a fixed order, not in sweep order; unsorted, the fan's triangles
    // would overlap.
    std::sort(steps.begin(), steps.end());
    auto toVertex = [&](glm::vec2 local) {
        glm::vec2 f = (local - mn) / (mx - mn);
        uint8_t r = colorByte(c.r), g = colorByte(c.g), b = colorByte(c.b), a = colorByte(c.a);
        // Source rows count from the top while local y runs up, hence uv.w before uv.y.
        return Vertex{
            ctx.toScreen(pose(local)), r, g, b, a, {glm::mix(uv.x, uv.z, f.x), glm::mix(uv.w, uv.y, f.y)}};
    };
    std::vector<Vertex> v{toVertex(ctr)};
    for (float rel : steps) {
        float a = start + dir * rel;
        glm::vec2 d(std::cos(a), std::sin(a));
        // The ray stops at the nearer edge: with half (50, 30) and d (0.6, 0.8) the distances are
        // 83.3 and 37.5, so the point is (22.5, 30) on the top edge. 1e30 rules out an edge the
        // ray runs parallel to.
        float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                           std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
        v.push_back(toVertex(ctr + d * t));
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < int(v.size()); ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    ctx.batch.mesh(tex, v.data(), v.size(), idx.data(), idx.size(), key);
}

}  // namespace

void UiImage::drawUi(DrawContext& ctx, float alpha) {
    UiRect* r = rect();
    if (!r) return;
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0) return;
    UiBox b = r->localRect();
    // The translation is chosen so that pose(b.min) lands on rect().min, with the scales of all
    // parents included.
    Affine2 pose{r->rect().min - r->scale() * b.min, {r->scale().x, 0}, {0, r->scale().y}};
    glm::vec2 mn = b.min, mx = b.max;
    const Sprite* s = sprite.get();
    SortKey key{};
    if (s && preserveAspect && type != ImageType::Sliced) {
        glm::vec2 size = mx - mn, want(s->rect.z, s->rect.w);
        // A 50x50 sprite in a 200x100 rect gets k = min(4, 2) = 2 and is drawn 100x100 in the
        // middle. Raycasts still use the whole rect.
        float k = std::min(size.x / want.x, size.y / want.y);
        glm::vec2 ctr = (mn + mx) * 0.5f;
        mn = ctr - want * k * 0.5f;
        mx = ctr + want * k * 0.5f;
    }
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        if (fillAmount > 0) radialFill(ctx, s, pose, mn, mx, fillAmount, fillOrigin, fillClockwise, c, key);
        return;
    }
    glm::vec4 src = s ? glm::vec4(0, 0, s->rect.z, s->rect.w) : glm::vec4(0, 0, 1, 1);
    if (type == ImageType::Filled) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        // Quad and source are cut by the same share, so the picture is not squeezed. At 0.25 an 80
        // px wide sprite shows columns 0 to 20 from the left, or 60 to 80 from the right. src.x
        // must move before src.z shrinks.
        if (fillMethod == FillMethod::Horizontal) {
            float w = (mx.x - mn.x) * f;
            if (fillOrigin == 0)
                mx.x = mn.x + w, src.z *= f;
            else
                mn.x = mx.x - w, src.x += src.z * (1 - f), src.z *= f;
        } else {
            float h = (mx.y - mn.y) * f;
            // Source rows count from the top: the bottom part starts lower down.
            if (fillOrigin == 0)
                mx.y = mn.y + h, src.y += src.w * (1 - f), src.w *= f;
            else
                mn.y = mx.y - h, src.w *= f;
        }
    }
    if (!s) {
        glm::vec2 w[4] = {pose(mn), pose({mx.x, mn.y}), pose(mx), pose({mn.x, mx.y})};
        ctx.solidQuad(w, c, key);
    } else if (type == ImageType::Sliced) {
        drawSliced(ctx, *s, pose, mn, mx, 1.0f, c, key);
    } else {
        ctx.spritePart(*s, pose, mn, mx, src, c, key);
    }
}

void UiText::describe(Fields& f) {
    f("text", text);
    f("fontSize", fontSize);
    f("face", face);
    f("outlineColor", outlineColor);
    f("outlineWidth", outlineWidth);
    f("alignX", alignX);
    f("alignY", alignY);
    f("wrap", wrap);
    f("autoFit", autoFit);
    f("minFontSize", minFontSize);
    describeGraphic(f);
}

float UiText::fittedSize(glm::vec2 rectSize, float ppu) const {
    if (!autoFit || text.empty()) return fontSize;
    auto fits = [&](float size) {
        // Measures at a whole pixel size, as drawUi draws, then converts back to units. The
        // outline counts on both sides, and half a unit of slack absorbs rounding.
        int px = std::max(1, int(std::lround(size * ppu)));
        int wrapPx = wrap ? int(rectSize.x * ppu) : 0;
        glm::vec2 m = Fonts::measure(face, px, text, wrapPx) / ppu + glm::vec2(2 * outlineWidth);
        return m.x <= rectSize.x + 0.5f && m.y <= rectSize.y + 0.5f;
    };
    if (fits(fontSize)) return fontSize;
    // Binary search between the smallest allowed size and the size asked for.
    float lo = std::min(minFontSize, fontSize), hi = fontSize;
    // lo starts untested: if not even that size fits, it is still the result and the text
    // overflows. From 12 to 48, seven halvings bring the gap under 0.5.
    for (int i = 0; i < 12 && hi - lo > 0.5f; ++i) {
        float mid = (lo + hi) * 0.5f;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

void UiText::drawUi(DrawContext& ctx, float alpha) {
    UiRect* r = rect();
    if (!r || text.empty()) return;
    Color fill = color, outline = outlineColor;
    fill.a *= alpha;
    outline.a *= alpha;
    if (fill.a <= 0) return;
    UiBox b = r->localRect();
    float ppu = ctx.pxPerUnit;  // screen pixels per canvas unit
    // Size and wrapping come from the unscaled rect, so a held button keeps its line breaks while
    // its text shrinks.
    float size = fittedSize(b.size(), ppu);
    int px = std::max(1, int(std::lround(size * ppu)));
    // An outline that is asked for does not round away: 0.3 px becomes 1.
    int opx = outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * ppu))) : 0;
    int wrapPx = wrap ? std::max(1, int(b.size().x * ppu)) : 0;
    const TextPicture* pic = ctx.renderer.text(text, TextStyle{face, px, opx, wrapPx, alignX});
    if (!pic) return;
    // The rect's own scale (a pressed button) scales its text too.
    float k = r->scale().y;
    UiBox box = r->rect();
    glm::vec2 tl = ctx.toScreen({box.min.x, box.max.y}), br = ctx.toScreen({box.max.x, box.min.y});
    glm::vec2 sz = pic->size * k;
    // With edges at 100 and 300 and a picture 80 wide, x is 100, 160 or 220 for left, centre or
    // right.
    float x = alignX < 0 ? tl.x : alignX > 0 ? br.x - sz.x : (tl.x + br.x - sz.x) * 0.5f;
    float y = alignY > 0 ? tl.y : alignY < 0 ? br.y - sz.y : (tl.y + br.y - sz.y) * 0.5f;
    drawTextPicture(ctx.batch, *pic, {x, y}, k, fill, outline, SortKey{});
}

}  // namespace eng
