#include "engine/render/DrawBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

namespace eng {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) &&
                  offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord) &&
                  offsetof(Vertex, r) == offsetof(SDL_Vertex, color),
              "Vertex must match SDL_Vertex");

void DrawBatch::quad(SDL_Texture* tex, const glm::vec2 c[4], glm::vec4 uv, Color col, SortKey key) {
    uint8_t r = colorByte(col.r), g = colorByte(col.g), b = colorByte(col.b), a = colorByte(col.a);
    if (a == 0) return;
    uint32_t v0 = uint32_t(verts_.size());
    verts_.push_back({c[0], r, g, b, a, {uv.x, uv.w}});
    verts_.push_back({c[1], r, g, b, a, {uv.z, uv.w}});
    verts_.push_back({c[2], r, g, b, a, {uv.z, uv.y}});
    verts_.push_back({c[3], r, g, b, a, {uv.x, uv.y}});
    uint32_t i0 = uint32_t(idx_.size());
    for (int i : {0, 1, 2, 0, 2, 3})
        idx_.push_back(i);
    items_.push_back({key, uint32_t(items_.size()), tex, v0, 4, i0, 6});
}

void DrawBatch::mesh(SDL_Texture* tex, const Vertex* v, size_t nv, const int* idx, size_t ni, SortKey key) {
    if (!nv || !ni) return;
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
        for (; i < items_.size() && items_[i].tex == tex; ++i) {
            const Item& it = items_[i];
            int base = int(outVerts_.size());
            outVerts_.insert(outVerts_.end(), verts_.begin() + it.v0, verts_.begin() + it.v0 + it.nv);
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
