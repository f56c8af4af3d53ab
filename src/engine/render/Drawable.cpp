/*
 * Turns the placement of scene objects into screen quads for the batch. drawPose() flattens an
 * object and its parents into a 2D pose, which pose sources may replace or shift; DrawContext
 * carries a picture's corners through such a pose to pixels and queues them under a sort key.
 * Drawables are listed while enabled, and the lists hold bare pointers that own nothing.
 */
#include "engine/render/Drawable.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PoseSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace eng {
namespace {

// A layer's position in this list is its place in the drawing order.
std::vector<std::string>& layerNames() {
    static std::vector<std::string> names{"Background", "Default", "Foreground", "UI"};
    return names;
}

std::vector<Drawable*>& drawables() {
    static std::vector<Drawable*> list;
    return list;
}

std::vector<const PoseSource*>& poseSources() {
    static std::vector<const PoseSource*> list;
    return list;
}

// With x and y near zero the quaternion turns about z alone, so the picture plane stays flat.
bool planar(const glm::quat& q) {
    return std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f;
}

/// One object's local placement flattened into the picture plane (see drawPose).
Affine2 flatLocal(const SceneObject& o) {
    const glm::quat& q = o.localRotation();
    const glm::vec3& s = o.localScale();
    glm::vec2 p(o.localPosition());
    if (planar(q)) {
        glm::vec2 r(q * glm::vec3(1, 0, 0));
        // The y axis is the x axis turned by a quarter, so only the signs of the scale can mirror
        // the result.
        return {p, r * s.x, glm::vec2(-r.y, r.x) * s.y};
    }
    glm::vec3 r = q * glm::vec3(1, 0, 0), u = q * glm::vec3(0, 1, 0), f = q * glm::vec3(0, 0, 1);
    glm::vec2 up(u);
    // An object pitched until its up axis points along z has no direction left on the screen;
    // straight up stands in, as normalising a zero vector would give NaN.
    up = glm::length(up) < 1e-4f ? glm::vec2(0, 1) : glm::normalize(up);
    glm::vec2 e(up.y, -up.x);
    // cos(yaw) + sin(yaw) for a pure yaw: positive near 0 and 90, negative near 180 and 270.
    float facing = glm::dot(glm::vec2(r), e) + glm::dot(glm::vec2(f), e) < 0 ? -1.0f : 1.0f;
    // The width is never foreshortened, only mirrored: a yaw of 180 gives r = (-1, 0), so facing
    // is -1, while a yaw of 90 gives f = (1, 0) and keeps +1.
    return {p, e * (facing * s.x), up * s.y};
}

}  // namespace

int SortingLayers::index(std::string_view name) {
    auto& n = layerNames();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return int(i);
    // An unknown name falls back to "Default", which has index 1.
    return 1;
}

// Appends, so indices already handed out stay valid and a new layer is drawn over the earlier
// ones. A name already present is ignored.
void SortingLayers::add(std::string name) {
    if (std::find(layerNames().begin(), layerNames().end(), name) == layerNames().end())
        layerNames().push_back(std::move(name));
}

// The source is not owned and must be removed before it is destroyed.
void PoseSource::add(const PoseSource* s) {
    poseSources().push_back(s);
}
void PoseSource::remove(const PoseSource* s) {
    std::erase(poseSources(), s);
}
bool PoseSource::queryOffset(const SceneObject& obj, glm::vec2& offset) {
    for (const PoseSource* s : poseSources())
        if (s->drawOffset(obj, offset)) return true;
    return false;
}
// Sources are asked in the order they were added, and the first that answers wins.
bool PoseSource::query(const SceneObject& obj, glm::vec3& pos, float& angle) {
    for (const PoseSource* s : poseSources())
        if (s->drawPose(obj, pos, angle)) return true;
    return false;
}

// If the object and all its parents turn only about z, the world matrix already holds the pose in
// its columns. One tilted link is enough to have the whole chain flattened link by link instead.
Affine2 drawPose(const SceneObject& obj, float* z) {
    bool flat = true;
    for (const SceneObject* o = &obj; o && flat; o = o->parent())
        flat = planar(o->localRotation());
    Affine2 a;
    if (flat) {
        const glm::mat4& m = obj.worldMatrix();
        a = {glm::vec2(m[3]), glm::vec2(m[0]), glm::vec2(m[1])};
    } else {
        std::vector<const SceneObject*> chain;
        for (const SceneObject* o = &obj; o; o = o->parent())
            chain.push_back(o);
        // The chain runs from the object up to its root, so it is folded from the back: with three
        // links, chain[2] starts and chain[1] and chain[0] follow.
        a = flatLocal(*chain.back());
        for (size_t i = chain.size() - 1; i-- > 0;)
            a = a.then(flatLocal(*chain[i]));
    }
    if (z) *z = obj.worldMatrix()[3].z;
    if (!poseSources().empty()) {
        glm::vec3 pos;
        float angle;
        if (PoseSource::query(obj, pos, angle)) {
            float sx = glm::length(a.ex), sy = glm::length(a.ey);
            // A negative determinant means the pose is mirrored. The source's angle replaces the
            // rotation, while lengths and mirroring are kept: ex (-2, 0) and ey (0, 3) at angle 0
            // come out unchanged.
            float mirror = a.ex.x * a.ey.y - a.ex.y * a.ey.x < 0 ? -1.0f : 1.0f;
            float rad = glm::radians(angle);
            glm::vec2 d(std::cos(rad), std::sin(rad));
            a = {glm::vec2(pos), d * (sx * mirror), glm::vec2(-d.y, d.x) * sy};
            if (z) *z = pos.z;
        } else if (glm::vec2 off(0); PoseSource::queryOffset(obj, off)) {
            a.o += off;
        }
    }
    return a;
}

// Returns false only when the part is out of view; a sprite without a texture still counts as
// visible. `src` is in picture pixels from the top left, and mn and mx must already be mirrored
// for a flip, since here flips only swap texture coordinates.
bool DrawContext::spritePart(const Sprite& s, const Affine2& pose, glm::vec2 mn, glm::vec2 mx, glm::vec4 src,
                             Color c, SortKey key, bool flipX, bool flipY) {
    glm::vec2 w[4] = {pose(mn), pose({mx.x, mn.y}), pose(mx), pose({mn.x, mx.y})};
    glm::vec2 lo = glm::min(glm::min(w[0], w[1]), glm::min(w[2], w[3]));
    glm::vec2 hi = glm::max(glm::max(w[0], w[1]), glm::max(w[2], w[3]));
    if (!visible(lo, hi)) return false;
    glm::vec4 full;
    SDL_Texture* tex = renderer.atlas(s, full);
    if (!tex) return true;
    glm::vec2 span(s.rect.z, s.rect.w);
    // Maps `src` into the sprite's place in the texture: x 16 and width 32 of a span of 64 cover a
    // quarter to three quarters of it.
    glm::vec4 uv{glm::mix(full.x, full.z, src.x / span.x), glm::mix(full.y, full.w, src.y / span.y),
                 glm::mix(full.x, full.z, (src.x + src.z) / span.x),
                 glm::mix(full.y, full.w, (src.y + src.w) / span.y)};
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    glm::vec2 px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = toScreen(w[i]);
    // A whole, untinted, unrotated picture hides what lies behind its opaque box.
    const glm::vec4& box = s.raster.opaque;
    // The box holds fractions of the whole picture, so it says nothing about a mere part. The zero
    // cross terms ensure that the quad's sides follow the axes, as the opaque rectangle needs.
    if (box.z > box.x && c.a >= 1 && pose.ex.y == 0 && pose.ey.x == 0 &&
        src == glm::vec4(0, 0, span.x, span.y)) {
        glm::vec2 lo = glm::min(px[0], px[2]), hi = glm::max(px[0], px[2]);
        // A flip mirrors the box too: 0.2 to 0.9 becomes 0.1 to 0.8.
        float bx0 = flipX ? 1 - box.z : box.x, bx1 = flipX ? 1 - box.x : box.z;
        float by0 = flipY ? 1 - box.w : box.y, by1 = flipY ? 1 - box.y : box.w;
        // px[3] is the top left on the screen unless a negative scale turned the quad.
        if (px[3].x > px[1].x) std::swap(bx0, bx1), bx0 = 1 - bx0, bx1 = 1 - bx1;
        if (px[3].y > px[1].y) std::swap(by0, by1), by0 = 1 - by0, by1 = 1 - by1;
        const glm::vec4 solid{glm::mix(lo.x, hi.x, bx0), glm::mix(lo.y, hi.y, by0), glm::mix(lo.x, hi.x, bx1),
                              glm::mix(lo.y, hi.y, by1)};
        batch.quad(tex, px, uv, c, key, &solid);
        return true;
    }
    batch.quad(tex, px, uv, c, key);
    return true;
}

bool DrawContext::sprite(const Sprite& s, const Affine2& pose, Color c, SortKey key, bool flipX, bool flipY) {
    glm::vec2 size = s.size();
    glm::vec2 mn = -s.pivot * size, mx = (1.0f - s.pivot) * size;
    // Mirrors about the pivot, not the middle: -0.5 to 1.5 becomes -1.5 to 0.5. Swapping as well
    // as negating keeps mn below mx.
    if (flipX) std::swap(mn.x, mx.x), mn.x = -mn.x, mx.x = -mx.x;
    if (flipY) std::swap(mn.y, mx.y), mn.y = -mn.y, mx.y = -mx.y;
    return spritePart(s, pose, mn, mx, {0, 0, s.rect.z, s.rect.w}, c, key, flipX, flipY);
}

// Returns false when the renderer offers no exact picture; true can also mean that nothing was
// drawn yet.
bool DrawContext::exactSprite(const Sprite& s, glm::vec2 topLeft, glm::ivec2 sizePx, Color c, SortKey key,
                              const Sprite* under) {
    const ExactPicture* e = renderer.exact(s, sizePx, under);
    if (!e) return false;
    if (e->cells.x == 0) return true;  // being rasterised: drawn once it is
    // Starting on a whole pixel lets picture pixels fall on screen pixels when the scale is 1.
    const glm::vec2 origin = glm::round(topLeft);
    const glm::vec2 scale = glm::vec2(sizePx) / glm::vec2(e->size);  // screen pixels per picture pixel
    const glm::vec2 texel = 1.0f / glm::vec2(e->size);
    const float top = float(viewport.y), bottom = float(viewport.y + viewport.h);
    const int k = ExactPicture::kCell;
    // One quad a cell, so that cells hidden by opaque pieces in front can be left out.
    for (int cy = 0; cy < e->cells.y; ++cy) {
        // The last row and column are cut to the picture's size, which need not be a multiple of
        // the cell.
        const float y0 = float(cy * k), y1 = float(std::min((cy + 1) * k, e->size.y));
        const float sy0 = origin.y + y0 * scale.y, sy1 = origin.y + y1 * scale.y;
        if (sy1 < top || sy0 > bottom) continue;
        for (int cx = 0; cx < e->cells.x; ++cx) {
            const uint8_t cell = e->cell(cx, cy);
            // Cells marked 0 are left out; those marked 2 are declared opaque over their whole
            // rectangle.
            if (!cell) continue;
            const float x0 = float(cx * k), x1 = float(std::min((cx + 1) * k, e->size.x));
            const float sx0 = origin.x + x0 * scale.x, sx1 = origin.x + x1 * scale.x;
            const glm::vec2 corners[4] = {{sx0, sy1}, {sx1, sy1}, {sx1, sy0}, {sx0, sy0}};
            const glm::vec4 solid{sx0, sy0, sx1, sy1};
            batch.quad(e->tex, corners, {x0 * texel.x, y0 * texel.y, x1 * texel.x, y1 * texel.y}, c, key,
                       cell == 2 ? &solid : nullptr);
        }
    }
    return true;
}

// Corners must come in the order quad() expects, from the bottom left counter-clockwise.
void DrawContext::solidQuad(const glm::vec2 w[4], Color c, SortKey key) {
    glm::vec4 uv;
    SDL_Texture* tex = renderer.white(uv);
    glm::vec2 px[4];
    for (int i = 0; i < 4; ++i)
        px[i] = toScreen(w[i]);
    batch.quad(tex, px, uv, c, key);
}

// Looks the layer up by name only when the name has changed. The depth is the object's own world
// z, not one supplied by a pose source.
SortKey Drawable::sortKey() const {
    if (cachedLayerName_ != sortingLayer) {
        cachedLayerName_ = sortingLayer;
        cachedLayer_ = SortingLayers::index(sortingLayer);
    }
    return {cachedLayer_, orderInLayer, object().worldMatrix()[3].z};
}

// This is the live list: enabling or disabling a drawable while looping over it changes the order
// and can invalidate iterators.
const std::vector<Drawable*>& Drawable::all() {
    return drawables();
}

void Drawable::onEnable() {
    listIndex_ = int(drawables().size());
    drawables().push_back(this);
}

void Drawable::onDisable() {
    auto& d = drawables();
    // The check makes a call for an unlisted drawable harmless. Disabling B in A, B, C, D leaves
    // A, D, C, and D must take over B's index or its own removal would miss.
    if (listIndex_ >= 0 && listIndex_ < int(d.size()) && d[size_t(listIndex_)] == this) {
        // Swap-remove: a level's teardown disables thousands at once. Ties in sorting are
        // therefore broken by list position, which stays deterministic.
        d[size_t(listIndex_)] = d.back();
        d[size_t(listIndex_)]->listIndex_ = listIndex_;
        d.pop_back();
    }
    listIndex_ = -1;
    visible_ = false;
}

void Drawable::describeDrawable(Fields& f) {
    f("sortingLayer", sortingLayer);
    f("orderInLayer", orderInLayer);
}

}  // namespace eng
