/*
 * Composites a frame's pieces into a 32-bit picture on the CPU. draw cuts the clip into bands of
 * rows, publishes the frame under the mutex, draws band 0 on the calling thread and waits until
 * the workers have checked in. drawBand walks the pieces in order, sending quads to drawRect,
 * which copies or filters row by row, and the rest to drawTriangle, which tests pixel centres
 * against three edges. The bands share no pixels, so only the hand-over of a frame needs the lock.
 */
#include "engine/render/SoftCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

constexpr int kMaxThreads = 8;
constexpr int kMinBandRows = 16;  ///< fewer rows a thread would cost more to wake than to draw
constexpr uint32_t kOpaque = 0xff000000u;
/// Stretched by less than this over its whole length, a piece is drawn texel for pixel.
constexpr double kExactSlack = 0.25;

struct Rgba {
    uint32_t r, g, b, a;
    bool white() const { return (r & g & b & a) == 255; }
};

/// a * b / 255, rounded, for bytes.
inline uint32_t mul8(uint32_t a, uint32_t b) {
    // Divides by 255 without a division: 255 * 255 gives t = 65153, t >> 8 = 254, and 65407 >> 8 =
    // 255, so full times full stays full.
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t modulate(uint32_t s, Rgba c) {
    return mul8(s >> 24, c.a) << 24 | mul8((s >> 16) & 255, c.r) << 16 | mul8((s >> 8) & 255, c.g) << 8 |
           mul8(s & 255, c.b);
}

/// `s` over `d` by the alpha of `s`; the result is opaque (the frame starts cleared).
inline uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    const uint32_t ia = 255 - a;
    // Red and blue are blended in one multiply, each with 16 bits of room. The largest sum, 255 *
    // 255 + 128 = 65153, plus the 254 added by the rounding step, stays under 65536, so blue never
    // carries into red.
    uint32_t rb = (s & 0xff00ffu) * a + (d & 0xff00ffu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    uint32_t g = (s & 0xff00u) * a + (d & 0xff00u) * ia + 0x8000u;
    g = ((g + ((g >> 8) & 0xff00u)) >> 8) & 0xff00u;
    return kOpaque | rb | g;
}

// An unblended piece ignores its alpha, even when its colour is translucent: the pixel is written
// as opaque.
inline uint32_t put(uint32_t s, uint32_t d, bool blend) {
    return blend ? over(s, d) : (s | kOpaque);
}

/// Between `a` and `b` by f/256, every channel.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0xff00ffu) * g + (b & 0xff00ffu) * f) >> 8) & 0xff00ffu;
    const uint32_t ag = (((a >> 8) & 0xff00ffu) * g + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

/// Where one column (or row) of pixels reads from: two neighbouring texels and how far
/// between them, in 256ths. The nearest texel is `t0` with `f` 0.
struct Tap {
    int t0, t1;
    uint32_t f;
};

/// The taps of `n` pixels whose first centre lies at texel coordinate `start`, `step`
/// texels apart, inside texels [0, size).
void taps(std::vector<Tap>& out, int n, double start, double step, int size, bool linear) {
    out.resize(size_t(n));
    const int last = size - 1;
    for (int i = 0; i < n; ++i) {
        double t = start + step * i;
        if (linear) {
            // Texel centres lie at halves, hence the shift: t = 2.75 becomes 2.25, which mixes
            // texels 2 and 3 with f = 64. At t = 0.25 both indices clamp to 0, so the edge texel
            // is repeated.
            t -= 0.5;
            const double fl = std::floor(t);
            const int t0 = int(fl);
            out[size_t(i)] = {std::clamp(t0, 0, last), std::clamp(t0 + 1, 0, last),
                              std::min(255u, uint32_t((t - fl) * 256.0))};
        } else {
            out[size_t(i)] = {std::clamp(int(std::floor(t)), 0, last), 0, 0};
        }
    }
}

inline uint32_t sample(const SoftPicture& p, const Tap& x, const Tap& y) {
    const uint32_t* r0 = p.px + size_t(y.t0) * size_t(p.pitch);
    if (!p.linear) return r0[x.t0];
    const uint32_t* r1 = p.px + size_t(y.t1) * size_t(p.pitch);
    return lerp(lerp(r0[x.t0], r0[x.t1], x.f), lerp(r1[x.t0], r1[x.t1], x.f), y.f);
}

struct Scratch {
    std::vector<Tap> cols, rows;
};

void drawRect(const SoftPiece& p, const Vertex* v, uint32_t* target, int pitch, glm::ivec4 clip, Scratch& s) {
    float x0 = v[0].pos.x, x1 = v[1].pos.x, y0 = v[2].pos.y, y1 = v[0].pos.y;
    float u0 = v[0].uv.x, u1 = v[1].uv.x, t0 = v[2].uv.y, t1 = v[0].uv.y;
    // A mirrored quad has its ends the other way round. Swapping the texture coordinates along
    // with them keeps the picture mirrored while the loops run left to right and top to bottom.
    if (x0 > x1) std::swap(x0, x1), std::swap(u0, u1);
    if (y0 > y1) std::swap(y0, y1), std::swap(t0, t1);
    // The first pixel is the one whose centre is at or past the edge, and the end is excluded.
    // With x0 = 10.5 and x1 = 20.5, pixels 10 to 19 are drawn, and a neighbour starting at 20.5
    // takes pixel 20.
    const int ix0 = std::max(clip.x, int(std::ceil(x0 - 0.5f))),
              ix1 = std::min(clip.z, int(std::ceil(x1 - 0.5f)));
    const int iy0 = std::max(clip.y, int(std::ceil(y0 - 0.5f))),
              iy1 = std::min(clip.w, int(std::ceil(y1 - 0.5f)));
    // A quad of zero width or height leaves here, so the divisions below have a nonzero divisor.
    if (ix0 >= ix1 || iy0 >= iy1) return;
    const Rgba c{v[0].r, v[0].g, v[0].b, v[0].a};
    const SoftPicture& pic = p.pic;
    const int n = ix1 - ix0;
    if (!pic.px) {
        const uint32_t col = c.a << 24 | c.r << 16 | c.g << 8 | c.b;
        for (int y = iy0; y < iy1; ++y) {
            uint32_t* d = target + size_t(y) * size_t(pitch) + ix0;
            for (int i = 0; i < n; ++i)
                d[i] = put(col, d[i], pic.blend);
        }
        return;
    }
    // Texel coordinates of the first pixel's centre, and texels a pixel.
    const double su = double(u1 - u0) * pic.w / double(x1 - x0),
                 sv = double(t1 - t0) * pic.h / double(y1 - y0);
    const double fu = double(u0) * pic.w + (ix0 + 0.5 - x0) * su;
    const double fv = double(t0) * pic.h + (iy0 + 0.5 - y0) * sv;
    const int rows = iy1 - iy0;
    const int tx = int(std::floor(fu)), ty = int(std::floor(fv));
    // The whole drift from one texel a pixel must stay below a quarter texel: su = 1.002 drifts
    // 0.2 over 100 pixels and is copied, but 0.4 over 200 and is filtered. The range tests are
    // needed because the copy loops don't clamp.
    const bool exact = std::fabs(su - 1) * n < kExactSlack && std::fabs(sv - 1) * rows < kExactSlack &&
                       tx >= 0 && ty >= 0 && tx + n <= pic.w && ty + rows <= pic.h;
    if (exact) {
        const bool white = c.white();
        for (int y = 0; y < rows; ++y) {
            const uint32_t* src = pic.px + size_t(ty + y) * size_t(pic.pitch) + tx;
            uint32_t* d = target + size_t(iy0 + y) * size_t(pitch) + ix0;
            if (white && !pic.blend)
                for (int i = 0; i < n; ++i)
                    d[i] = src[i] | kOpaque;
            else if (white)
                for (int i = 0; i < n; ++i)
                    d[i] = over(src[i], d[i]);
            else
                for (int i = 0; i < n; ++i)
                    d[i] = put(modulate(src[i], c), d[i], pic.blend);
        }
        return;
    }
    taps(s.cols, n, fu, su, pic.w, pic.linear);
    taps(s.rows, rows, fv, sv, pic.h, pic.linear);
    const bool white = c.white();
    for (int y = 0; y < rows; ++y) {
        uint32_t* d = target + size_t(iy0 + y) * size_t(pitch) + ix0;
        const Tap& ry = s.rows[size_t(y)];
        const uint32_t* r0 = pic.px + size_t(ry.t0) * size_t(pic.pitch);
        const uint32_t* r1 = pic.px + size_t(ry.t1) * size_t(pic.pitch);
        for (int i = 0; i < n; ++i) {
            const Tap& tx = s.cols[size_t(i)];
            uint32_t texel;
            if (!pic.linear) {
                texel = r0[tx.t0];
            } else {
                const uint32_t a = r0[tx.t0], b = r0[tx.t1];
                // A weight of 0 would give back the first row unchanged, so the second is not
                // read.
                if (ry.f == 0) {
                    texel = lerp(a, b, tx.f);
                } else {
                    const uint32_t e = r1[tx.t0], g = r1[tx.t1];
                    // Most of a sprite's box is clear: nothing to filter there.
                    if (pic.blend && ((a | b | e | g) >> 24) == 0) continue;
                    texel = lerp(lerp(a, b, tx.f), lerp(e, g, tx.f), ry.f);
                }
            }
            if (!white) texel = modulate(texel, c);
            d[i] = put(texel, d[i], pic.blend);
        }
    }
}

void drawTriangle(const SoftPicture& pic, const Vertex* a, const Vertex* b, const Vertex* c, uint32_t* target,
                  int pitch, glm::ivec4 clip) {
    // Corners in sixteenths of a pixel: shared edges are then tested exactly alike.
    const Vertex* v[3] = {a, b, c};
    int64_t X[3], Y[3];
    for (int k = 0; k < 3; ++k)
        X[k] = std::llround(double(v[k]->pos.x) * 16), Y[k] = std::llround(double(v[k]->pos.y) * 16);
    // Twice the signed area. Corners in the other turning order are swapped, together with their
    // vertices, so that inside is positive for all three edges below.
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(X[1], X[2]), std::swap(Y[1], Y[2]), std::swap(v[1], v[2]);
        area = -area;
    }
    const int px0 = std::max(clip.x, int(std::floor(double(std::min({X[0], X[1], X[2]})) / 16)));
    const int px1 = std::min(clip.z, int(std::ceil(double(std::max({X[0], X[1], X[2]})) / 16)) + 1);
    const int py0 = std::max(clip.y, int(std::floor(double(std::min({Y[0], Y[1], Y[2]})) / 16)));
    const int py1 = std::min(clip.w, int(std::ceil(double(std::max({Y[0], Y[1], Y[2]})) / 16)) + 1);
    if (px0 >= px1 || py0 >= py1) return;
    // Edge k lies opposite corner k; its function is positive inside. A pixel centre on
    // an edge belongs to one of the two triangles that share it: the one whose edge runs
    // upward, or rightward when level.
    int64_t ex[3], ey[3], bias[3], w0[3];
    // For corners (0,0), (4,0), (0,4) in pixels the area is 4096 and edge 0 has dx = -64, dy = 64.
    // Its value is 3072 at pixel (0,0) and steps by ex = -1024, reaching 0 at pixel (3,0). As dy
    // is positive, the bias of -1 leaves that pixel to the neighbouring triangle.
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        const int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        ex[k] = -dy * 16, ey[k] = dx * 16;
        bias[k] = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : -1;
        const int64_t cx = int64_t(px0) * 16 + 8, cy = int64_t(py0) * 16 + 8;
        w0[k] = dx * (cy - Y[i]) - dy * (cx - X[i]);
    }
    const double inv = 1.0 / double(area);
    const bool oneColour = std::memcmp(&a->r, &b->r, 4) == 0 && std::memcmp(&a->r, &c->r, 4) == 0;
    Tap tx{}, ty{};
    for (int y = py0; y < py1; ++y) {
        int64_t w[3] = {w0[0], w0[1], w0[2]};
        uint32_t* d = target + size_t(y) * size_t(pitch);
        // The edge values step in the loop header, so a pixel skipped by continue still moves them
        // on.
        for (int x = px0; x < px1; ++x, w[0] += ex[0], w[1] += ex[1], w[2] += ex[2]) {
            if (w[0] + bias[0] < 0 || w[1] + bias[1] < 0 || w[2] + bias[2] < 0) continue;
            // An edge value over the area is the weight of the opposite corner: 3072 / 4096 gives
            // corner 0 a weight of 0.75.
            const double l0 = double(w[0]) * inv, l1 = double(w[1]) * inv, l2 = 1 - l0 - l1;
            Rgba col{v[0]->r, v[0]->g, v[0]->b, v[0]->a};
            if (!oneColour) {
                auto mix = [&](uint8_t Vertex::*m) {
                    return uint32_t(std::clamp(
                        std::lround(l0 * (v[0]->*m) + l1 * (v[1]->*m) + l2 * (v[2]->*m)), 0L, 255L));
                };
                col = {mix(&Vertex::r), mix(&Vertex::g), mix(&Vertex::b), mix(&Vertex::a)};
            }
            uint32_t texel = 0xffffffffu;
            if (pic.px) {
                const double u = (l0 * v[0]->uv.x + l1 * v[1]->uv.x + l2 * v[2]->uv.x) * pic.w;
                const double t = (l0 * v[0]->uv.y + l1 * v[1]->uv.y + l2 * v[2]->uv.y) * pic.h;
                if (pic.linear) {
                    // The same shift and clamping as in taps, but worked out per pixel, because in
                    // a turned triangle both coordinates change along a row.
                    const double fu = std::floor(u - 0.5), ft = std::floor(t - 0.5);
                    const int iu = int(fu), it = int(ft);
                    tx = {std::clamp(iu, 0, pic.w - 1), std::clamp(iu + 1, 0, pic.w - 1),
                          std::min(255u, uint32_t((u - 0.5 - fu) * 256))};
                    ty = {std::clamp(it, 0, pic.h - 1), std::clamp(it + 1, 0, pic.h - 1),
                          std::min(255u, uint32_t((t - 0.5 - ft) * 256))};
                } else {
                    tx.t0 = std::clamp(int(std::floor(u)), 0, pic.w - 1);
                    ty.t0 = std::clamp(int(std::floor(t)), 0, pic.h - 1);
                }
                texel = sample(pic, tx, ty);
            }
            if (!col.white()) texel = modulate(texel, col);
            d[x] = put(texel, d[x], pic.blend);
        }
        for (int k = 0; k < 3; ++k)
            w0[k] += ey[k];
    }
}

}  // namespace

// The calling thread counts as one, so n threads need n - 1 workers, numbered from 1 to match the
// band each draws. hardware_concurrency may return 0 when it can't tell, which becomes 1.
SoftCompositor::SoftCompositor(int threads) {
    int n =
        threads > 0 ? threads : std::min(kMaxThreads, int(std::max(1u, std::thread::hardware_concurrency())));
    for (int i = 1; i < n; ++i)
        workers_.emplace_back([this, i] { work(i); });
}

SoftCompositor::~SoftCompositor() {
    {
        // Set under the lock, so that a worker can't test the condition, miss the change and then
        // sleep through the notification.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    start_.notify_all();
    for (auto& t : workers_)
        t.join();
}

void SoftCompositor::work(int index) {
    // Equal to the initial generation_, so a worker that gets going only after the first frame is
    // published still sees it as new.
    uint64_t seen = 0;
    for (;;) {
        Frame f;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            start_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            f = frame_;
        }
        // Workers without a band count down too, since draw sets pending_ to the number of
        // workers, not of bands.
        if (index < f.bands) drawBand(f, index);
        std::lock_guard<std::mutex> lock(mutex_);
        if (--pending_ == 0) done_.notify_one();
    }
}

// The vertices, indices and pieces are read through pointers, so they must stay unchanged until
// the call returns. One call at a time: frame_ and pending_ describe a single frame.
void SoftCompositor::draw(uint32_t* target, int pitch, glm::ivec4 clip, const Vertex* verts, const int* idx,
                          const std::vector<SoftPiece>& pieces) {
    if (pieces.empty() || clip.z <= clip.x || clip.w <= clip.y) return;
    // 100 rows make 6 bands if there are that many threads; 720 rows would make 45, cut to the
    // thread count. A single band is drawn right here without waking anyone.
    const int bands = std::clamp((clip.w - clip.y) / kMinBandRows, 1, threads());
    Frame f{target, pitch, clip, verts, idx, &pieces, bands};
    if (bands == 1) {
        drawBand(f, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        frame_ = f;
        pending_ = int(workers_.size());
        ++generation_;
    }
    start_.notify_all();
    drawBand(f, 0);
    // Returning earlier would leave workers reading the pieces and writing the target after the
    // caller has moved on.
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
}

void SoftCompositor::drawBand(const Frame& f, int band) const {
    thread_local Scratch scratch;
    const int h = f.clip.w - f.clip.y;
    // Both ends come from the same formula, so bands meet without gap or overlap: 100 rows in 3
    // bands split at 33 and 66.
    const glm::ivec4 clip{f.clip.x, f.clip.y + h * band / f.bands, f.clip.z,
                          f.clip.y + h * (band + 1) / f.bands};
    for (const SoftPiece& p : *f.pieces) {
        const Vertex* v = f.verts + p.v0;
        if (p.rect) {
            drawRect(p, v, f.target, f.pitch, clip, scratch);
            continue;
        }
        // A tail of fewer than three indices is ignored.
        for (uint32_t k = 0; k + 2 < p.ni; k += 3)
            drawTriangle(p.pic, v + f.idx[p.i0 + k], v + f.idx[p.i0 + k + 1], v + f.idx[p.i0 + k + 2],
                         f.target, f.pitch, clip);
    }
}

}  // namespace eng
