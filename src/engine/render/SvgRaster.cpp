#include "engine/render/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <thread>
#include <vector>

namespace eng {
namespace {

constexpr int kBandPixels = 128 * 1024;  ///< about what one band holds
constexpr int kMostBands = 8;

/// The root element's start tag and the geometry the image library reads from it.
struct Root {
    size_t begin = 0, end = 0;             ///< the tag's span, '<' to '>' both included
    std::string others;                    ///< its attributes but width, height and viewBox
    float vx = 0, vy = 0, vw = 0, vh = 0;  ///< the viewBox
    float w = 0, h = 0;                    ///< width and height (the viewBox's when absent)
};

bool pixelLength(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    const std::string unit(end);
    return end != s.c_str() && (unit.empty() || unit == "px") && std::isfinite(out) && out > 0;
}

/// Reads the root tag of a picture that can be cut into bands: one that a band's viewBox
/// shows exactly as the whole shows it. Lengths in percent follow the viewBox and an
/// aspect setting or a viewBox of another shape than the picture moves it, so those (and
/// nested pictures) are drawn whole.
bool bandable(const std::string& text, Root& r) {
    r.begin = text.find("<svg");
    if (r.begin == std::string::npos || text.find("<svg", r.begin + 4) != std::string::npos ||
        text.find('%') != std::string::npos)
        return false;
    r.end = text.find('>', r.begin);
    if (r.end == std::string::npos || text[r.end - 1] == '/') return false;
    const std::string tag = text.substr(r.begin + 4, r.end - r.begin - 4);
    static const std::regex attr(R"re(([\w:.-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'))re");
    bool box = false, width = false, height = false;
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attr); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        std::string value = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
        if (name == "viewBox") {
            std::replace(value.begin(), value.end(), ',', ' ');
            box = std::sscanf(value.c_str(), "%f %f %f %f", &r.vx, &r.vy, &r.vw, &r.vh) == 4;
            if (!box) return false;
        } else if (name == "width") {
            if (!(width = pixelLength(value, r.w))) return false;
        } else if (name == "height") {
            if (!(height = pixelLength(value, r.h))) return false;
        } else if (name == "preserveAspectRatio") {
            return false;
        } else {
            r.others.append(1, ' ').append(it->str());
        }
    }
    if (!box || r.vw <= 0 || r.vh <= 0 || width != height) return false;
    if (!width) r.w = r.vw, r.h = r.vh;
    return std::abs(r.w / r.vw - r.h / r.vh) <= 1e-5f * (r.w / r.vw);
}

/// The image library's scale and surface size for a picture of `w` x `h` fitted to `size`.
float fitScale(float w, float h, glm::ivec2 size, glm::ivec2& out) {
    const float scale = std::min(float(size.x) / w, float(size.y) / h);
    out = {int(std::ceil(w * scale)), int(std::ceil(h * scale))};
    return scale;
}

SDL_Surface* loadWhole(const std::string& text, glm::ivec2 size) {
    // The image library keeps what it parsed of a text that holds no picture.
    if (text.find("<svg") == std::string::npos) {
        SDL_SetError("not an SVG picture");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, size.x, size.y);
    SDL_RWclose(rw);
    return raw;
}

int bandsFor(const std::string& text, glm::ivec2 size, Root& root, glm::ivec2& whole, float& scale) {
    if (size.x <= 0 || size.y <= 0 || double(size.x) * size.y < 2.0 * kBandPixels || !bandable(text, root))
        return 1;
    scale = fitScale(root.w, root.h, size, whole);
    if (whole.x <= 0 || whole.y <= 0) return 1;
    return std::clamp(int(double(whole.x) * whole.y / kBandPixels), 1, std::min(kMostBands, whole.y));
}

/// Copies `rows` rows of a straight-alpha RGBA32 surface into ARGB8888 rows.
void copyRows(const SDL_Surface* from, SDL_Surface* to, int toRow, int rows) {
    for (int y = 0; y < rows; ++y) {
        const auto* s = static_cast<const uint8_t*>(from->pixels) + size_t(y) * from->pitch;
        auto* d =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + size_t(toRow + y) * to->pitch);
        for (int x = 0; x < to->w; ++x, s += 4)
            d[x] = uint32_t(s[3]) << 24 | uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2];
    }
}

/// The surface cut to at most `size`. The image library sizes its surface by rounding up
/// the picture's scaled size, which float error can put a pixel past a size that fits
/// exactly (3000 x 0.3 comes to 900.00006): that last column or row is empty, and would
/// show as a seam between copies laid side by side.
SDL_Surface* cutTo(SDL_Surface* surf, glm::ivec2 size) {
    if (!surf || (surf->w <= size.x && surf->h <= size.y)) return surf;
    const int w = std::min(surf->w, size.x), h = std::min(surf->h, size.y);
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (cut)
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(cut->pixels) + size_t(y) * cut->pitch,
                        static_cast<const uint8_t*>(surf->pixels) + size_t(y) * surf->pitch, size_t(w) * 4);
    SDL_FreeSurface(surf);
    return cut;
}

}  // namespace

int svgBands(const std::string& text, glm::ivec2 size) {
    Root root;
    glm::ivec2 whole;
    float scale = 1;
    return bandsFor(text, size, root, whole, scale);
}

SDL_Surface* rasteriseSvg(const std::string& text, glm::ivec2 size) {
    Root root;
    glm::ivec2 whole{0};
    float scale = 1;
    const int bands = bandsFor(text, size, root, whole, scale);
    if (bands > 1) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, whole.x, whole.y, 32, SDL_PIXELFORMAT_ARGB8888);
        std::vector<char> made(size_t(bands), 0);
        // Band k holds the rows [k h / n, (k + 1) h / n) of the whole. Its picture is the
        // whole's with a viewBox cut to those rows and a height to match, so that the
        // image library scales it as it would the whole.
        auto band = [&](int k) {
            const int r0 = whole.y * k / bands, r1 = whole.y * (k + 1) / bands;
            const float height = float(r1 - r0) / scale;  // in the picture's own pixels
            const float boxPerPixel = root.vh / root.h;
            char tag[256];
            std::snprintf(tag, sizeof tag, " width=\"%.9g\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\">",
                          double(root.w), double(height), double(root.vx),
                          double(root.vy + float(r0) / scale * boxPerPixel), double(root.vw),
                          double(height * boxPerPixel));
            const std::string cut =
                text.substr(0, root.begin) + "<svg" + root.others + tag + text.substr(root.end + 1);
            SDL_Surface* raw = loadWhole(cut, {whole.x, r1 - r0});
            if (raw && raw->format->format == SDL_PIXELFORMAT_RGBA32 && raw->w >= whole.x &&
                raw->h >= r1 - r0) {
                copyRows(raw, out, r0, r1 - r0);
                made[size_t(k)] = 1;
            }
            if (raw) SDL_FreeSurface(raw);
        };
        if (out) {
            std::vector<std::thread> threads;
            for (int k = 1; k < bands; ++k)
                threads.emplace_back(band, k);
            band(0);
            for (auto& t : threads)
                t.join();
            if (std::all_of(made.begin(), made.end(), [](char m) { return m != 0; })) return cutTo(out, size);
            SDL_FreeSurface(out);
        }
        // A band the library scaled otherwise than the whole: draw it whole instead.
    }
    SDL_Surface* raw = loadWhole(text, size);
    SDL_Surface* surf = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    return cutTo(surf, size);
}

}  // namespace eng
