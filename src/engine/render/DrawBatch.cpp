#include "engine/render/DrawBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/SoftCompositor.h"

namespace eng {

namespace {
/// Screen pixels beyond which a corner cannot belong to anything worth drawing. The
/// software rasteriser computes in fixed point and fails on larger or non-finite values.
constexpr float kFarPixels = 16384;
constexpr float kMaxQuadPixels = 256;
/// Hidden pieces are found on a grid of this many screen pixels a side.
constexpr float kCoverCell = 8;
constexpr int kMaxCoverCells = 1 << 18;
bool drawable(const glm::vec2* c, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y) || std::fabs(c[i].x) > kFarPixels ||
            std::fabs(c[i].y) > kFarPixels)
            return false;
    return true;
}
/// The area of a triangle on the screen, scaled by the share of its bounds that the
/// screen shows: close enough for counting the pixels a frame shades.
double shadedArea(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 screen) {
    double area = std::fabs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) * 0.5;
    glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    glm::vec2 clo = glm::max(lo, glm::vec2(0)), chi = glm::min(hi, screen);
    double box = double(hi.x - lo.x) * (hi.y - lo.y);
    if (chi.x <= clo.x || chi.y <= clo.y || box <= 0) return 0;
    return area * (double(chi.x - clo.x) * (chi.y - clo.y)) / box;
}
/// Whether the unturned quad `v` continues `last` along its row, so that one quad can
/// stand for both: they meet edge to edge and show neighbouring parts of one picture, at
/// one scale (the pieces of a picture drawn in slices meet but are stretched apart), in
/// one colour. Corners: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
bool continues(const Vertex* last, const Vertex* v) {
    if (last[1].pos != v[0].pos || last[3].pos != v[2].pos || last[1].uv != v[0].uv ||
        last[3].uv != v[2].uv || std::memcmp(&last[1].r, &v[0].r, 4) != 0)
        return false;
    const float a = (last[1].uv.x - last[0].uv.x) * (v[1].pos.x - v[0].pos.x);
    const float b = (v[1].uv.x - v[0].uv.x) * (last[1].pos.x - last[0].pos.x);
    return std::fabs(a - b) <= 1e-4f * std::max(std::fabs(a), std::fabs(b));
}
bool sameKey(const SortKey& a, const SortKey& b) {
    return a.layer == b.layer && a.order == b.order && a.z == b.z;
}
}  // namespace

struct DrawBatch::Soft {
    SoftCompositor compositor;
    std::vector<SoftPiece> pieces;
};

DrawBatch::DrawBatch() = default;
DrawBatch::~DrawBatch() = default;

void DrawBatch::drawInto(SDL_Window* window, SDL_Surface* target) {
    softWindow_ = window;
    softTarget_ = target;
}

namespace {
/// How the compositor reads a texture of a software renderer: its pixels, which a
/// streaming texture of such a renderer hands out in place. False when it cannot.
bool softPicture(SDL_Texture* tex, SoftPicture& pic) {
    pic = {};
    if (!tex) return true;  // plain white
    Uint32 format = 0;
    int access = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    void* px = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(tex, &format, &access, &pic.w, &pic.h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_LockTexture(tex, nullptr, &px, &pitch) != 0)
        return false;
    SDL_UnlockTexture(tex);
    SDL_GetTextureBlendMode(tex, &blend);
    SDL_GetTextureScaleMode(tex, &scale);
    pic.px = static_cast<const uint32_t*>(px);
    pic.pitch = pitch / 4;
    pic.blend = blend != SDL_BLENDMODE_NONE;
    pic.linear = scale != SDL_ScaleModeNearest;
    return true;
}
}  // namespace

bool DrawBatch::flushSoft(SDL_Renderer* r, glm::vec2 screen) {
    if (!soft_) soft_ = std::make_unique<Soft>();
    // What the renderer has queued (the clear) lands first.
    SDL_RenderFlush(r);
    SDL_Surface* target = softWindow_ ? SDL_GetWindowSurface(softWindow_) : softTarget_;
    // The compositor writes 32-bit pixels laid out as its pictures are; any other screen
    // is drawn through the renderer.
    if (!target || (target->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                    target->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    glm::ivec4 clip{0, 0, target->w, target->h};
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect c{};
        SDL_RenderGetClipRect(r, &c);
        clip = {std::max(0, c.x), std::max(0, c.y), std::min(target->w, c.x + c.w),
                std::min(target->h, c.y + c.h)};
    }
    auto& pieces = soft_->pieces;
    auto drawPieces = [&] {
        if (pieces.empty()) return;
        if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
        soft_->compositor.draw(static_cast<uint32_t*>(target->pixels), target->pitch / 4, clip, verts_.data(),
                               idx_.data(), pieces);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        pieces.clear();
    };
    pieces.clear();
    SDL_Texture* last = nullptr;
    SoftPicture pic;
    bool readable = true;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (it.hidden) continue;
        if (i == 0 || it.tex != last) {
            last = it.tex;
            readable = softPicture(it.tex, pic);
            ++drawCalls;
        }
        for (uint32_t k = 0; k + 2 < it.ni; k += 3)
            pixels += shadedArea(verts_[it.v0 + idx_[it.i0 + k]].pos, verts_[it.v0 + idx_[it.i0 + k + 1]].pos,
                                 verts_[it.v0 + idx_[it.i0 + k + 2]].pos, screen);
        if (readable && it.simple && !pieces.empty() && pieces.back().rect &&
            pieces.back().pic.px == pic.px) {
            // A quad that continues the last one along its row widens it, as below.
            Vertex* last = &verts_[pieces.back().v0];
            const Vertex* v = &verts_[it.v0];
            if (continues(last, v)) {
                last[1].pos = v[1].pos, last[1].uv = v[1].uv;
                last[3].pos = v[3].pos, last[3].uv = v[3].uv;
                continue;
            }
        }
        triangles += int(it.ni / 3);
        if (readable) {
            pieces.push_back({pic, it.v0, it.i0, it.ni, it.simple});
            continue;
        }
        // A texture the compositor cannot read goes through the renderer, in its turn.
        drawPieces();
        outIdx_.assign(idx_.begin() + it.i0, idx_.begin() + it.i0 + it.ni);
        SDL_RenderGeometry(r, it.tex, reinterpret_cast<const SDL_Vertex*>(verts_.data() + it.v0), int(it.nv),
                           outIdx_.data(), int(outIdx_.size()));
        SDL_RenderFlush(r);
    }
    drawPieces();
    return true;
}

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) &&
                  offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord) &&
                  offsetof(Vertex, r) == offsetof(SDL_Vertex, color),
              "Vertex must match SDL_Vertex");

namespace {
constexpr float kQuarterTurnLean = 0.01f;  ///< pixels
}  // namespace

void DrawBatch::quad(SDL_Texture* tex, const glm::vec2 c[4], glm::vec4 uv, Color col, SortKey key,
                     const glm::vec4* opaque) {
    uint8_t r = colorByte(col.r), g = colorByte(col.g), b = colorByte(col.b), a = colorByte(col.a);
    if (a == 0 || !drawable(c, 4)) return;
    // Large quads go as a grid of smaller ones: the software rasteriser's fixed point
    // overflows on triangles that span a large part of a big texture.
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    // The compositor has no such limit.
    const bool whole = softWindow_ || softTarget_;
    int nx = whole ? 1 : std::max(1, int(std::ceil((hi.x - lo.x) / kMaxQuadPixels)));
    int ny = whole ? 1 : std::max(1, int(std::ceil((hi.y - lo.y) / kMaxQuadPixels)));
    // A quad turned by a quarter (its bottom edge upright) is leant by a hundredth of a
    // pixel: SDL's software renderer draws triangles whose edges lie along the screen's
    // axes as a plain copy of the picture, unturned.
    glm::vec2 turned[4];
    if (c[0].x == c[1].x && c[0].y != c[1].y) {
        std::copy(c, c + 4, turned);
        turned[0].x += kQuarterTurnLean;
        c = turned;
    }
    uint32_t v0 = uint32_t(verts_.size());
    // Corners: c[0] bottom-left (uv x,w), c[1] bottom-right (z,w), c[2] top-right (z,y), c[3] top-left (x,y).
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            float u = float(i) / float(nx), v = float(j) / float(ny);
            glm::vec2 bottom = glm::mix(c[0], c[1], u), top = glm::mix(c[3], c[2], u);
            glm::vec2 p = glm::mix(bottom, top, v);
            glm::vec2 t(glm::mix(uv.x, uv.z, u), glm::mix(uv.w, uv.y, v));
            verts_.push_back({p, r, g, b, a, t});
        }
    uint32_t i0 = uint32_t(idx_.size());
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            int q0 = j * (nx + 1) + i, q1 = q0 + 1, q3 = q0 + nx + 1, q2 = q3 + 1;
            for (int k : {q0, q1, q2, q0, q2, q3})
                idx_.push_back(k);
        }
    const bool simple = nx == 1 && ny == 1 && c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x &&
                        c[1].x == c[2].x && c[0].x < c[1].x;
    Item item{key, uint32_t(items_.size()),   tex, v0, uint32_t(verts_.size() - v0),
              i0,  uint32_t(idx_.size() - i0)};
    item.bounds = {lo, hi};
    if (opaque && a == 255) item.opaque = *opaque;
    item.simple = simple;
    items_.push_back(item);
}

void DrawBatch::mesh(SDL_Texture* tex, const Vertex* v, size_t nv, const int* idx, size_t ni, SortKey key) {
    if (!nv || !ni) return;
    for (size_t k = 0; k < nv; ++k)
        if (!drawable(&v[k].pos, 1)) return;
    uint32_t v0 = uint32_t(verts_.size()), i0 = uint32_t(idx_.size());
    verts_.insert(verts_.end(), v, v + nv);
    idx_.insert(idx_.end(), idx, idx + ni);
    glm::vec2 lo(kFarPixels), hi(-kFarPixels);
    for (size_t k = 0; k < nv; ++k)
        lo = glm::min(lo, v[k].pos), hi = glm::max(hi, v[k].pos);
    items_.push_back({key, uint32_t(items_.size()), tex, v0, uint32_t(nv), i0, uint32_t(ni), {lo, hi}});
}

void DrawBatch::cullHidden(glm::vec2 screen) {
    // Front to back over a grid of screen cells: a piece whose box lies in cells that
    // opaque pieces in front already cover is hidden; an opaque piece covers the cells
    // that lie wholly inside its opaque rectangle.
    const int cols = int(std::ceil(screen.x / kCoverCell)), rows = int(std::ceil(screen.y / kCoverCell));
    if (cols <= 0 || rows <= 0 || cols * rows > kMaxCoverCells) return;
    covered_.assign(size_t(cols * rows), 0);
    for (size_t n = items_.size(); n-- > 0;) {
        Item& it = items_[n];
        const int x0 = std::max(0, int(std::floor(it.bounds.x / kCoverCell)));
        const int y0 = std::max(0, int(std::floor(it.bounds.y / kCoverCell)));
        const int x1 = std::min(cols - 1, int(std::ceil(it.bounds.z / kCoverCell)) - 1);
        const int y1 = std::min(rows - 1, int(std::ceil(it.bounds.w / kCoverCell)) - 1);
        bool hidden = true;
        for (int y = y0; hidden && y <= y1; ++y)
            for (int x = x0; hidden && x <= x1; ++x)
                hidden = covered_[size_t(y * cols + x)] != 0;
        if (hidden && x0 <= x1 && y0 <= y1) {
            it.hidden = true;
            continue;
        }
        if (it.opaque.z <= it.opaque.x) continue;
        const int ox0 = std::max(0, int(std::ceil(it.opaque.x / kCoverCell)));
        const int oy0 = std::max(0, int(std::ceil(it.opaque.y / kCoverCell)));
        const int ox1 = std::min(cols, int(std::floor(it.opaque.z / kCoverCell)));
        const int oy1 = std::min(rows, int(std::floor(it.opaque.w / kCoverCell)));
        for (int y = oy0; y < oy1; ++y)
            for (int x = ox0; x < ox1; ++x)
                covered_[size_t(y * cols + x)] = 1;
    }
}

void DrawBatch::flush(SDL_Renderer* r, bool sort) {
    if (sort) {
        // A drawable's pieces arrive together with one key: sort those runs, not the
        // pieces, and keep the pieces of a run in their order.
        runs_.clear();
        for (uint32_t k = 0; k < items_.size(); ++k) {
            const SortKey& key = items_[k].key;
            if (runs_.empty() || !sameKey(items_[runs_.back().begin].key, key)) runs_.push_back({k, k});
            runs_.back().end = k + 1;
        }
        std::sort(runs_.begin(), runs_.end(), [this](const Run& a, const Run& b) {
            const SortKey &ka = items_[a.begin].key, &kb = items_[b.begin].key;
            if (ka.layer != kb.layer) return ka.layer < kb.layer;
            if (ka.order != kb.order) return ka.order < kb.order;
            if (ka.z != kb.z) return ka.z > kb.z;
            return a.begin < b.begin;
        });
        sorted_.clear();
        for (const Run& run : runs_)
            sorted_.insert(sorted_.end(), items_.begin() + run.begin, items_.begin() + run.end);
        items_.swap(sorted_);
    }
    glm::vec2 screen(kFarPixels);
    if (int w = 0, h = 0; r && SDL_GetRendererOutputSize(r, &w, &h) == 0) screen = glm::vec2(w, h);
    if (sort && r) cullHidden(screen);
    if (r && (softWindow_ || softTarget_)) {
        if (flushSoft(r, screen)) {
            clear();
            return;
        }
    }
    size_t i = 0;
    while (i < items_.size()) {
        if (items_[i].hidden) {
            ++i;
            continue;
        }
        SDL_Texture* tex = items_[i].tex;
        outVerts_.clear();
        outIdx_.clear();
        // Texture coordinates stay half a texel inside the texture: the software
        // rasteriser reads past its end for a coordinate of exactly 1 or beyond.
        glm::vec2 lo(0), hi(1);
        int tw = 0, th = 0;
        if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0 && tw > 0 && th > 0) {
            lo = glm::vec2(0.5f / float(tw), 0.5f / float(th));
            hi = glm::vec2(1) - lo;
        }
        int joinable = -1;               // first vertex of the last quad drawn, when it may be joined
        const Vertex* joined = nullptr;  // the last quad joined to it, as it came
        for (; i < items_.size() && (items_[i].tex == tex || items_[i].hidden); ++i) {
            const Item& it = items_[i];
            if (it.hidden) continue;
            // A quad that continues the last one along its row, picture and all, widens it
            // instead: pictures drawn cell by cell go as a few long strips.
            if (it.simple && joinable >= 0) {
                Vertex* last = &outVerts_[size_t(joinable)];
                const Vertex* v = &verts_[it.v0];
                // Corners: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right.
                if (v[1].pos.x - last[0].pos.x <= kMaxQuadPixels && continues(joined, v)) {
                    joined = v;
                    pixels += shadedArea(v[0].pos, v[1].pos, v[3].pos, screen) +
                              shadedArea(v[0].pos, v[3].pos, v[2].pos, screen);
                    last[1].pos = v[1].pos, last[1].uv = glm::clamp(v[1].uv, lo, hi);
                    last[3].pos = v[3].pos, last[3].uv = glm::clamp(v[3].uv, lo, hi);
                    continue;
                }
            }
            joinable = it.simple ? int(outVerts_.size()) : -1;
            joined = &verts_[it.v0];
            int base = int(outVerts_.size());
            outVerts_.insert(outVerts_.end(), verts_.begin() + it.v0, verts_.begin() + it.v0 + it.nv);
            for (size_t k = size_t(base); k < outVerts_.size(); ++k)
                outVerts_[k].uv = glm::clamp(outVerts_[k].uv, lo, hi);
            for (uint32_t k = 0; k < it.ni; ++k)
                outIdx_.push_back(base + idx_[it.i0 + k]);
            for (uint32_t k = 0; k + 2 < it.ni; k += 3)
                pixels +=
                    shadedArea(verts_[it.v0 + idx_[it.i0 + k]].pos, verts_[it.v0 + idx_[it.i0 + k + 1]].pos,
                               verts_[it.v0 + idx_[it.i0 + k + 2]].pos, screen);
        }
        if (r)
            SDL_RenderGeometry(r, tex, reinterpret_cast<const SDL_Vertex*>(outVerts_.data()),
                               int(outVerts_.size()), outIdx_.data(), int(outIdx_.size()));
        ++drawCalls;
        triangles += int(outIdx_.size() / 3);
    }
    clear();
}

void DrawBatch::clear() {
    items_.clear();
    verts_.clear();
    idx_.clear();
}

}  // namespace eng
