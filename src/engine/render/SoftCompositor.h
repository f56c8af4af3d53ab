#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/DrawBatch.h"

namespace eng {

/// A picture the compositor reads from: 32-bit ARGB pixels, colour not premultiplied.
struct SoftPicture {
    const uint32_t* px = nullptr;  ///< null: plain white
    int pitch = 0;                 ///< pixels a row
    int w = 0, h = 0;
    bool blend = true;   ///< blended over what lies beneath by its alpha; else copied
    bool linear = true;  ///< filtered between texels when stretched; else the nearest
};

/// One piece to draw: triangles whose indices count from `v0` in the vertices, or, when
/// `rect`, the unturned quad of the four vertices from `v0` (bottom-left, bottom-right,
/// top-left, top-right) in one colour.
struct SoftPiece {
    SoftPicture pic;
    uint32_t v0 = 0, i0 = 0, ni = 0;
    bool rect = false;
};

/// Draws a frame's pieces straight into a 32-bit picture, as a GPU would draw them, on
/// several threads at once. Each thread draws every piece into its own band of rows, so
/// that each pixel still sees the pieces in their order, and no thread waits on another
/// until the frame is done. A software GL rasteriser spends some 13 ns on each pixel of
/// a textured quad; most of a frame's pixels here are plain copies and blends that take
/// a nanosecond or two.
///
/// A pixel belongs to a piece when its centre lies inside: pieces that share an edge
/// neither overlap nor leave a gap. Pieces drawn one texel to one pixel copy their
/// texels; stretched ones are filtered as their picture asks.
class SoftCompositor {
public:
    /// `threads` 0: as many as the machine has, at most 8.
    explicit SoftCompositor(int threads = 0);
    ~SoftCompositor();
    SoftCompositor(const SoftCompositor&) = delete;
    SoftCompositor& operator=(const SoftCompositor&) = delete;

    /// Draws `pieces` in order into `target` (`pitch` pixels a row), inside `clip`
    /// (x0, y0, x1, y1; pixels, end excluded), which must lie inside the target.
    void draw(uint32_t* target, int pitch, glm::ivec4 clip, const Vertex* verts, const int* idx,
              const std::vector<SoftPiece>& pieces);
    int threads() const { return int(workers_.size()) + 1; }

private:
    struct Frame {
        uint32_t* target;
        int pitch;
        glm::ivec4 clip;
        const Vertex* verts;
        const int* idx;
        const std::vector<SoftPiece>* pieces;
        int bands;
    };
    void drawBand(const Frame& f, int band) const;
    void work(int index);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    Frame frame_{};
    uint64_t generation_ = 0;
    int pending_ = 0;
    bool stop_ = false;
};

}  // namespace eng
