// A large picture is drawn in bands on several threads; joined, the bands are the picture
// drawn whole.
#include "engine/render/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

SDL_Surface* drawnWhole(const std::string& text, glm::ivec2 size) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, size.x, size.y);
    SDL_RWclose(rw);
    SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    return argb;
}

/// Two pictures compared pixel by pixel, without the pixels transparent in both (their
/// colours do not show): how many differ by more than `tolerance` in a channel, and the
/// mean difference of the channels in levels of 255.
struct Difference {
    int pixels = 0;
    double mean = 0;
};
Difference compare(const SDL_Surface* a, const SDL_Surface* b, int tolerance) {
    Difference d;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            uint32_t p = static_cast<const uint32_t*>(a->pixels)[y * a->pitch / 4 + x];
            uint32_t q = static_cast<const uint32_t*>(b->pixels)[y * b->pitch / 4 + x];
            if ((p >> 24) == 0 && (q >> 24) == 0) continue;
            int most = 0;
            for (int c = 0; c < 32; c += 8) {
                const int delta = std::abs(int(p >> c & 255) - int(q >> c & 255));
                d.mean += delta;
                most = std::max(most, delta);
            }
            d.pixels += most > tolerance;
        }
    d.mean /= 4.0 * a->w * a->h;
    return d;
}

/// Stripes and bars with edges between pixel rows and columns, in colours and alphas of
/// their own. Edges along the rows and columns land on the same pixels however the
/// rasteriser steps down the picture, so bands must join to the whole pixel for pixel.
std::string stripes() {
    std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1920 1080' width='1920' height='1080'>";
    for (int i = 0; i < 40; ++i)
        svg += "<rect x='0' y='" + std::to_string(i * 27.2) + "' width='1920' height='13.6' fill='#" +
               std::to_string(100000 + i * 21911).substr(0, 6) + "' fill-opacity='0." +
               std::to_string(3 + i % 7) + "'/>";
    for (int i = 0; i < 12; ++i)
        svg += "<rect x='" + std::to_string(i * 161.7) + "' y='0' width='40.4' height='1080' fill='#20" +
               std::to_string(1000 + i * 731).substr(0, 4) + "'/>";
    return svg + "</svg>";
}

TEST(SvgRaster, BandsJoinToThePictureDrawnWhole) {
    const std::string text = stripes();
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2340, 1080)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        EXPECT_GT(eng::svgBands(text, size), 1);
        SDL_Surface* whole = drawnWhole(text, size);
        SDL_Surface* bands = eng::rasteriseSvg(text, size);
        ASSERT_TRUE(whole && bands);
        ASSERT_EQ(bands->w, std::min(whole->w, size.x));
        ASSERT_EQ(bands->h, std::min(whole->h, size.y));
        EXPECT_EQ(compare(bands, whole, 3).pixels, 0);
        SDL_FreeSurface(whole);
        SDL_FreeSurface(bands);
    }
}

TEST(SvgRaster, EveryBackdropIsDrawnInBandsAndLooksAsWhole) {
    int banded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(BM_SOURCE_ASSETS) / "art/background")) {
        if (entry.path().extension() != ".svg") continue;
        const std::string text = readText(entry.path());
        const glm::ivec2 size(1280, 720);
        SCOPED_TRACE(entry.path().string());
        SDL_Surface* whole = drawnWhole(text, size);
        SDL_Surface* bands = eng::rasteriseSvg(text, size);
        ASSERT_TRUE(whole && bands);
        ASSERT_EQ(bands->w, std::min(whole->w, size.x));
        ASSERT_EQ(bands->h, std::min(whole->h, size.y));
        banded += eng::svgBands(text, size) > 1;
        // The rasteriser steps a slanted edge down the rows in fixed point: stepped from a
        // band's top it lands up to a pixel aside of where it lands stepped from the
        // picture's top, so the pictures agree on the whole, not pixel for pixel.
        EXPECT_LT(compare(bands, whole, 0).mean, 0.6);
        SDL_FreeSurface(whole);
        SDL_FreeSurface(bands);
    }
    EXPECT_GE(banded, 12);  // the sky, far and near scenery of every theme at least
}

TEST(SvgRaster, APictureFittedExactlyHasNoEmptyColumnPastTheSizeAsked) {
    // Scaled by 0.3 in floats, 3000 comes to a little over 900: the image library makes
    // 901 columns, the last one empty.
    const std::string text =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 3000 1000' width='3000' height='1000'>"
        "<rect width='3000' height='1000' fill='#ff0000'/></svg>";
    for (glm::ivec2 size : {glm::ivec2(900, 300), glm::ivec2(3000, 1000)}) {
        SCOPED_TRACE(std::to_string(size.x));
        SDL_Surface* s = eng::rasteriseSvg(text, size);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, size.x);
        EXPECT_EQ(s->h, size.y);
        const auto* px = static_cast<const uint32_t*>(s->pixels);
        for (int y = 0; y < s->h; y += 7)
            ASSERT_EQ(px[y * s->pitch / 4 + s->w - 1], 0xffff0000u) << "row " << y;
        SDL_FreeSurface(s);
    }
}

TEST(SvgRaster, PicturesWhoseBandsWouldDifferAreDrawnWhole) {
    const glm::ivec2 size(1280, 720);
    for (const char* text : {
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50'><rect width='100%' "
             "height='50%'/></svg>",
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50' preserveAspectRatio='none'><rect "
             "width='9' height='9'/></svg>",
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50' width='100' height='80'><rect "
             "width='9' height='9'/></svg>",
             "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50' width='10cm' height='5cm'/>",
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(eng::svgBands(text, size), 1);
        SDL_Surface* s = eng::rasteriseSvg(text, size);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(eng::rasteriseSvg("not a picture", size), nullptr);
}

}  // namespace
