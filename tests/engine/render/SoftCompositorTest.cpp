// The compositor draws pieces as a GPU would: each pixel once, whatever the pieces' edges,
// the same on any number of threads, texel for pixel where nothing is stretched.
#include "engine/render/SoftCompositor.h"

#include <gtest/gtest.h>

#include <random>

using namespace eng;

namespace {

constexpr uint32_t kBlack = 0xff000000u;

struct Frame {
    int w, h;
    std::vector<uint32_t> px;
    std::vector<Vertex> verts;
    std::vector<int> idx;
    std::vector<SoftPiece> pieces;
    Frame(int w_, int h_) : w(w_), h(h_), px(size_t(w_ * h_), kBlack) {}
    uint32_t at(int x, int y) const { return px[size_t(y * w + x)] & 0xffffffu; }

    Vertex corner(glm::vec2 p, glm::vec2 uv, uint8_t a = 255) { return {p, 255, 255, 255, a, uv}; }
    /// An unturned quad from (x0, y0) to (x1, y1) showing uv (u0, v0) to (u1, v1).
    void rect(const SoftPicture& pic, glm::vec4 box, glm::vec4 uv = {0, 0, 1, 1}, uint8_t a = 255) {
        const uint32_t v0 = uint32_t(verts.size());
        verts.push_back(corner({box.x, box.w}, {uv.x, uv.w}, a));
        verts.push_back(corner({box.z, box.w}, {uv.z, uv.w}, a));
        verts.push_back(corner({box.x, box.y}, {uv.x, uv.y}, a));
        verts.push_back(corner({box.z, box.y}, {uv.z, uv.y}, a));
        const uint32_t i0 = uint32_t(idx.size());
        for (int k : {0, 1, 3, 0, 3, 2})
            idx.push_back(k);
        pieces.push_back({pic, v0, i0, 6, true});
    }
    /// The same quad as two triangles, or any triangles over the corners given.
    void mesh(const SoftPicture& pic, std::vector<Vertex> corners, std::vector<int> tris) {
        const uint32_t v0 = uint32_t(verts.size()), i0 = uint32_t(idx.size());
        verts.insert(verts.end(), corners.begin(), corners.end());
        idx.insert(idx.end(), tris.begin(), tris.end());
        pieces.push_back({pic, v0, i0, uint32_t(tris.size()), false});
    }
    void draw(SoftCompositor& c, glm::ivec4 clip) {
        c.draw(px.data(), w, clip, verts.data(), idx.data(), pieces);
    }
    void draw(SoftCompositor& c) { draw(c, {0, 0, w, h}); }
};

/// A picture of its own pixels, straight alpha.
struct Picture {
    std::vector<uint32_t> px;
    SoftPicture pic;
    Picture(int w, int h, std::vector<uint32_t> pixels, bool linear = true)
        : px(std::move(pixels)), pic{px.data(), w, w, h, true, linear} {}
};

TEST(SoftCompositor, EachPixelIsDrawnOnceWhereverPiecesMeet) {
    // Half-transparent white over black: a pixel drawn twice would be lighter, one missed
    // black. Edges fall between pixel centres and on them.
    const SoftPicture white{};
    SoftCompositor c(1);
    Frame f(64, 48);
    f.rect(white, {3.3f, 2, 20.5f, 12}, {0, 0, 1, 1}, 128);
    f.rect(white, {20.5f, 2, 40.7f, 12}, {0, 0, 1, 1}, 128);
    f.rect(white, {40.7f, 2, 60, 12.5f}, {0, 0, 1, 1}, 128);
    // A turned square as two triangles, and a fan of four about its centre.
    auto v = [&](float x, float y) { return f.corner({x, y}, {0, 0}, 128); };
    f.mesh(white, {v(12, 14.25f), v(24.5f, 20), v(18.75f, 32.5f), v(6.1f, 26.3f)}, {0, 1, 2, 0, 2, 3});
    // The fan's spokes run through pixel centres.
    f.mesh(white, {v(44.5f, 30.5f), v(44.5f, 16), v(59, 30.5f), v(44.5f, 45), v(30, 30.5f)},
           {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1});
    f.draw(c);
    int drawn = 0;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            const uint32_t p = f.at(x, y);
            ASSERT_TRUE(p == 0 || p == 0x808080u) << x << "," << y << ": " << std::hex << p;
            drawn += p != 0;
        }
    // The areas, near enough: rows of 56.7 x 10 (and half a row more of 19.3), the square
    // 12.5 x 12.5 turned and the diamond of diagonals 29.
    EXPECT_NEAR(drawn, 567 + 19 + 12.5 * 12.5 * 1.0 + 29 * 29 / 2, 40);
}

TEST(SoftCompositor, CopiesTexelForPixelAndFiltersWhatIsStretched) {
    SoftCompositor c(1);
    // Opaque red, half-transparent green, transparent, opaque blue.
    Picture p(2, 2, {0xffff0000u, 0x8000ff00u, 0x00ffffffu, 0xff0000ffu});
    Frame f(40, 40);
    f.rect(p.pic, {4, 4, 6, 6});
    f.draw(c);
    EXPECT_EQ(f.at(4, 4), 0xff0000u);
    EXPECT_EQ(f.at(5, 4), 0x008000u) << "green at half over black";
    EXPECT_EQ(f.at(4, 5), 0u);
    EXPECT_EQ(f.at(5, 5), 0x0000ffu);
    EXPECT_EQ(f.at(6, 6), 0u) << "the quad's far edge is not its own";

    // Stretched 16 times: filtered between the texel centres, held at the edges.
    Picture q(2, 1, {0xff000000u, 0xffffffffu});
    Frame g(32, 4);
    g.rect(q.pic, {0, 0, 32, 4});
    g.draw(c);
    EXPECT_EQ(g.at(0, 0), 0u);
    EXPECT_EQ(g.at(31, 0), 0xffffffu);
    for (int x = 1; x < 32; ++x)
        EXPECT_GE(g.at(x, 2) & 255, g.at(x - 1, 2) & 255) << "a smooth ramp at " << x;
    EXPECT_NEAR(int(g.at(16, 1) & 255), 128, 10);
    // Unfiltered, the nearest texel.
    q.pic.linear = false;
    Frame n(32, 4);
    n.rect(q.pic, {0, 0, 32, 4});
    n.draw(c);
    EXPECT_EQ(n.at(15, 0), 0u);
    EXPECT_EQ(n.at(16, 0), 0xffffffu);
    // Tinted and copied without blending.
    q.pic.blend = false;
    Frame t(2, 1);
    t.verts.clear();
    t.rect(q.pic, {0, 0, 2, 1}, {0, 0, 1, 1}, 255);
    for (auto& v : t.verts)
        v.g = 0;
    t.draw(c);
    EXPECT_EQ(t.at(1, 0), 0xff00ffu);
}

TEST(SoftCompositor, DrawsTheSameOnAnyNumberOfThreadsAndKeepsInsideTheClip) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-20, 220), size(1, 90), unit(0, 1);
    std::vector<uint32_t> texels(size_t(16 * 16));
    for (auto& t : texels)
        t = uint32_t(rng());
    Picture p(16, 16, texels);
    auto scene = [&](Frame& f) {
        rng.seed(11);
        for (int i = 0; i < 300; ++i) {
            const glm::vec2 at(pos(rng), pos(rng)), d(size(rng), size(rng));
            p.pic.linear = i % 3 != 0;
            p.pic.blend = i % 5 != 0;
            const uint8_t a = uint8_t(rng());
            if (i % 2) {
                f.rect(p.pic, {at.x, at.y, at.x + d.x, at.y + d.y},
                       {unit(rng), unit(rng), unit(rng), unit(rng)}, a);
            } else {
                const float turn = unit(rng) * 6.283f;
                const glm::vec2 ax(std::cos(turn), std::sin(turn)), ay(-ax.y, ax.x);
                auto v = [&](float u, float w) {
                    return Vertex{
                        at + ax * d.x * u + ay * d.y * w, uint8_t(rng()), 255, uint8_t(rng()), a, {u, w}};
                };
                f.mesh(p.pic, {v(0, 0), v(1, 0), v(1, 1), v(0, 1)}, {0, 1, 2, 0, 2, 3});
            }
        }
    };
    const glm::ivec4 clip{13, 7, 190, 171};
    Frame one(200, 180), many(200, 180);
    scene(one);
    scene(many);
    SoftCompositor c1(1), c8(8);
    ASSERT_EQ(c8.threads(), 8);
    one.draw(c1, clip);
    many.draw(c8, clip);
    int changed = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 200; ++x) {
            ASSERT_EQ(one.at(x, y), many.at(x, y)) << x << "," << y;
            const bool inside = x >= clip.x && x < clip.z && y >= clip.y && y < clip.w;
            if (!inside) {
                ASSERT_EQ(one.at(x, y), 0u) << "outside the clip at " << x << "," << y;
            }
            changed += inside && one.at(x, y) != 0;
        }
    EXPECT_GT(changed, 177 * 164 * 9 / 10);
}

}  // namespace
