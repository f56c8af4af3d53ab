#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Fields.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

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
    DrawBatch();
    ~DrawBatch();
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

    /// Adds a textured quad; corners in order bottom-left, bottom-right, top-right,
    /// top-left (screen pixels); uv as u0, v0 (top), u1, v1 (bottom).
    /// `opaque`: a screen rectangle (x0, y0, x1, y1) inside the quad where it hides what
    /// lies behind it wholly; pieces behind it that it hides are then not drawn.
    void quad(SDL_Texture* tex, const glm::vec2 corners[4], glm::vec4 uv, Color c, SortKey key,
              const glm::vec4* opaque = nullptr);
    /// Adds triangles; indices are into `verts`.
    void mesh(SDL_Texture* tex, const Vertex* verts, size_t nv, const int* idx, size_t ni, SortKey key);
    /// Sorts (when asked) and draws everything, then empties the batch. A sorted batch
    /// leaves out the pieces that opaque pieces in front hide completely.
    void flush(SDL_Renderer* r, bool sort);
    size_t pieceCount() const { return items_.size(); }
    void clear();
    /// With a software renderer: the pieces are drawn straight into the window's surface
    /// (or `target`, without a window) on several threads, not through the renderer,
    /// whose textures must then be streaming ones of 32-bit ARGB. Null for neither.
    void drawInto(SDL_Window* window, SDL_Surface* target);

    int drawCalls = 0;  ///< calls issued since the counter was last reset
    int triangles = 0;
    double pixels = 0;  ///< screen area covered, in pixels, overlaps counted each time

private:
    struct Item {
        SortKey key;
        uint32_t seq;
        SDL_Texture* tex;
        uint32_t v0, nv, i0, ni;
        glm::vec4 bounds{0};  ///< screen box of the vertices
        glm::vec4 opaque{0};  ///< see quad(); empty when x1 <= x0
        bool hidden = false;
        bool simple = false;  ///< one unrotated quad: neighbours in a row can join it
    };
    struct Run {
        uint32_t begin, end;  ///< items with one key, in the order they came
    };
    void cullHidden(glm::vec2 screen);
    /// Draws the pieces into the software target (see drawInto()); false, drawing
    /// nothing, when the target's pixels are not laid out as the pictures' are.
    bool flushSoft(SDL_Renderer* r, glm::vec2 screen);
    struct Soft;
    std::unique_ptr<Soft> soft_;
    SDL_Window* softWindow_ = nullptr;
    SDL_Surface* softTarget_ = nullptr;
    std::vector<Item> items_, sorted_;
    std::vector<Run> runs_;
    std::vector<uint8_t> covered_;  ///< per screen cell during cullHidden
    std::vector<Vertex> verts_, outVerts_;
    std::vector<int> idx_, outIdx_;
};

inline uint8_t colorByte(float v) {
    return uint8_t(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace eng
