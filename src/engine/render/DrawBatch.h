#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Fields.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

/// A corner of a triangle as the renderer takes it: screen pixels, colour, texture
/// coordinates. Laid out like SDL_Vertex so that a run goes to the GPU without copying.
struct Vertex {
    glm::vec2 pos;
    uint8_t r, g, b, a;
    glm::vec2 uv;
};

/// Where a piece sits in the drawing order: sorting layer, order in the layer, then
/// depth (larger z is farther and drawn first), then the order of submission.
struct SortKey {
    int layer = 0;
    int order = 0;
    float z = 0;
};

/// Collects the frame's triangles, sorts them, and draws each run that shares a texture
/// with one call. Pieces from one atlas page therefore cost one call however many.
class DrawBatch {
public:
    /// Adds a textured quad; corners in order bottom-left, bottom-right, top-right,
    /// top-left (screen pixels); uv as u0, v0 (top), u1, v1 (bottom).
    void quad(SDL_Texture* tex, const glm::vec2 corners[4], glm::vec4 uv, Color c, SortKey key);
    /// Adds triangles; indices are into `verts`.
    void mesh(SDL_Texture* tex, const Vertex* verts, size_t nv, const int* idx, size_t ni, SortKey key);
    /// Sorts (when asked) and draws everything, then empties the batch.
    void flush(SDL_Renderer* r, bool sort);
    size_t pieceCount() const { return items_.size(); }
    void clear();

    int drawCalls = 0;  ///< calls issued since the counter was last reset
    int triangles = 0;

private:
    struct Item {
        SortKey key;
        uint32_t seq;
        SDL_Texture* tex;
        uint32_t v0, nv, i0, ni;
    };
    std::vector<Item> items_;
    std::vector<Vertex> verts_, outVerts_;
    std::vector<int> idx_, outIdx_;
};

inline uint8_t colorByte(float v) {
    return uint8_t(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace eng
