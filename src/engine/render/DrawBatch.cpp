#include "engine/render/DrawBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {
/// Screen pixels beyond which a corner cannot belong to anything worth drawing. The
/// software rasteriser computes in fixed point and fails on larger or non-finite values.
constexpr float kFarPixels = 16384;
constexpr float kMaxQuadPixels = 256;
bool drawable(const glm::vec2* c, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y) || std::fabs(c[i].x) > kFarPixels ||
            std::fabs(c[i].y) > kFarPixels)
            return false;
    return true;
}
}  // namespace

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) &&
                  offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord) &&
                  offsetof(Vertex, r) == offsetof(SDL_Vertex, color),
              "Vertex must match SDL_Vertex");

void DrawBatch::quad(SDL_Texture* tex, const glm::vec2 c[4], glm::vec4 uv, Color col, SortKey key) {
    uint8_t r = colorByte(col.r), g = colorByte(col.g), b = colorByte(col.b), a = colorByte(col.a);
    if (a == 0 || !drawable(c, 4)) return;
    // Large quads go as a grid of smaller ones: the software rasteriser's fixed point
    // overflows on triangles that span a large part of a big texture.
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    int nx = std::max(1, int(std::ceil((hi.x - lo.x) / kMaxQuadPixels)));
    int ny = std::max(1, int(std::ceil((hi.y - lo.y) / kMaxQuadPixels)));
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
    items_.push_back({key, uint32_t(items_.size()), tex, v0, uint32_t(verts_.size() - v0), i0,
                      uint32_t(idx_.size() - i0)});
}

void DrawBatch::mesh(SDL_Texture* tex, const Vertex* v, size_t nv, const int* idx, size_t ni, SortKey key) {
    if (!nv || !ni) return;
    for (size_t k = 0; k < nv; ++k)
        if (!drawable(&v[k].pos, 1)) return;
    uint32_t v0 = uint32_t(verts_.size()), i0 = uint32_t(idx_.size());
    verts_.insert(verts_.end(), v, v + nv);
    idx_.insert(idx_.end(), idx, idx + ni);
    items_.push_back({key, uint32_t(items_.size()), tex, v0, uint32_t(nv), i0, uint32_t(ni)});
}

void DrawBatch::flush(SDL_Renderer* r, bool sort) {
    if (sort)
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
            if (a.key.order != b.key.order) return a.key.order < b.key.order;
            if (a.key.z != b.key.z) return a.key.z > b.key.z;
            return a.seq < b.seq;
        });
    size_t i = 0;
    while (i < items_.size()) {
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
        for (; i < items_.size() && items_[i].tex == tex; ++i) {
            const Item& it = items_[i];
            int base = int(outVerts_.size());
            outVerts_.insert(outVerts_.end(), verts_.begin() + it.v0, verts_.begin() + it.v0 + it.nv);
            for (size_t k = size_t(base); k < outVerts_.size(); ++k)
                outVerts_[k].uv = glm::clamp(outVerts_[k].uv, lo, hi);
            for (uint32_t k = 0; k < it.ni; ++k)
                outIdx_.push_back(base + idx_[it.i0 + k]);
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
