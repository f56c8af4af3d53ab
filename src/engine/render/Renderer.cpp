#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>
#ifdef BM_HAVE_X11
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgRaster.h"

namespace eng {
namespace {

/// An atlas page's side. Pictures of more than half of it have textures of their own, of
/// their own size: a larger page would lie mostly unused (a level's pictures fill some
/// 60 % of one of 2048 pixels, and each costs 16 MB however full it is).
constexpr int kPageSize = 1024;
/// The largest side a picture drawn from the atlas or on its own is rasterised at; a
/// larger one is rasterised as fine as this and drawn stretched.
constexpr int kMaxPictureSide = 2048;
/// Exact pictures: the largest side, how far one is drawn stretched before it is made
/// again at once, and how many frames a new size must hold before it is made again.
constexpr int kMaxExactPixels = 8192;
constexpr float kExactStretchLimit = 0.25f;
constexpr int kExactSettleFrames = 20;
/// An exact or large picture not drawn for this many frames goes: each holds up to a
/// screenful of pixels (4 MB at 1280x720), and the splash's are not seen again in play.
constexpr uint64_t kExactKeepFrames = 300;
constexpr int kPad = 1;                ///< extruded edge around each picture against bleeding
constexpr float kScaleStep = 0.25f;    ///< raster scales are multiples of this
constexpr float kRebuildRatio = 1.2f;  ///< rebuild the atlas when the scale moves further
constexpr float kMinScale = 0.25f, kMaxScale = 4.0f;
constexpr uint64_t kTextKeepFrames = 300;
/// Text pages, pixels: half-height pages, so that a screen's texts take no more of them
/// than they fill.
constexpr glm::ivec2 kTextPageSize{1024, 512};
constexpr size_t kTextPages = 4;      ///< pages texts share before they start over
constexpr size_t kRasterThreads = 8;  ///< threads that rasterise a frame's new pictures

std::vector<std::pair<int, Renderer::Pass>>& passes() {
    static std::vector<std::pair<int, Renderer::Pass>> p;
    return p;
}

float uiScaleReported = 0;

/// Whether GL on the window's display would be drawn by the CPU. An X server that offers
/// no direct rendering (a virtual framebuffer, say) leaves GL to a software rasteriser,
/// which spends many times what the engine's own compositor does on each pixel.
bool glDrawnInSoftware(SDL_Window* window) {
#ifdef BM_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    int op = 0, event = 0, error = 0;
    for (const char* direct : {"DRI3", "DRI2", "NV-GLX"})
        if (XQueryExtension(info.info.x11.display, direct, &op, &event, &error)) return false;
    return true;
#else
    (void)window;
    return false;
#endif
}

}  // namespace

struct Renderer::Page {
    SDL_Texture* tex = nullptr;
    int x = 0, y = 0, shelfH = 0;
};

Renderer::Renderer(Engine& engine) : engine_(engine) {}

Renderer::~Renderer() {
    dropTexts();
    for (auto& p : pages_)
        SDL_DestroyTexture(p->tex);
    pages_.clear();
    dropSolo();
    dropExact();
    Fonts::closeAll();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
}

bool Renderer::open(bool window, int width, int height, const std::string& title) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the engine paces its frames itself
    if (window) {
        if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
            error_ = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("cannot open a display: ") + SDL_GetError();
            return false;
        }
        // Without a display SDL falls back to drivers that show nothing; a player would
        // see a game that seems to hang. Those drivers count only when asked for by name.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
        if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            error_ = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)";
            return false;
        }
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            error_ = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        pictures_.open(engine_.dataDir() / "cache");
        const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
        const bool software = asked ? std::string(asked) == "software" : glDrawnInSoftware(window_);
        if (software) {
            // The window's surface then goes to the screen as it is, not through GL.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        } else {
            sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        }
        if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        float ddpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
            Screen::setDpi(ddpi);
    } else {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (target_) sdl_ = SDL_CreateSoftwareRenderer(target_);
        drawEveryFrame_ = false;
    }
    if (!sdl_) {
        error_ = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    soft_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    log::info("drawing with {}", soft_       ? "the engine's own compositor"
                                 : info.name ? info.name
                                             : "a renderer");
    IMG_Init(IMG_INIT_PNG);
    if (!TTF_WasInit()) TTF_Init();
    glm::ivec2 out = outputSize();
    Screen::setSize(out.x, out.y);
    return true;
}

SDL_Texture* Renderer::newTexture(int w, int h) {
    // A software renderer's streaming textures show their pixels to the compositor.
    return SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888,
                             soft_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
}

SDL_Texture* Renderer::textureOf(SDL_Surface* surf) {
    if (!soft_) return SDL_CreateTextureFromSurface(sdl_, surf);
    SDL_Surface* argb = surf->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surf
                            : SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* tex = argb ? newTexture(argb->w, argb->h) : nullptr;
    if (tex) SDL_UpdateTexture(tex, nullptr, argb->pixels, argb->pitch);
    if (argb && argb != surf) SDL_FreeSurface(argb);
    return tex;
}

glm::ivec2 Renderer::outputSize() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {w, h};
}

glm::vec2 Renderer::windowToPixels(glm::vec2 p) const {
    if (!window_) return p;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    glm::ivec2 out = outputSize();
    return {p.x * float(out.x) / float(std::max(ww, 1)), p.y * float(out.y) / float(std::max(wh, 1))};
}

void Renderer::resize(int width, int height) {
    if (window_) {
        SDL_SetWindowSize(window_, width, height);
        return;
    }
    if (!target_) return;
    // A software renderer draws into one surface for life: make both anew, and the
    // textures with them.
    dropTexts();
    for (auto& p : pages_)
        SDL_DestroyTexture(p->tex);
    pages_.clear();
    dropSolo();
    dropExact();
    ++atlasVersion_;
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(target_);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(target_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    Screen::setSize(width, height);
}

void Renderer::addPass(int order, Pass pass) {
    auto& p = passes();
    p.emplace_back(order, std::move(pass));
    std::stable_sort(p.begin(), p.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void Renderer::reportUiScale(float s) {
    uiScaleReported = std::max(uiScaleReported, s);
}

// ---------------------------------------------------------------------------------------
// Atlas

void Renderer::chooseRasterScale() {
    float want = 1;
    if (Camera2D* cam = Camera2D::main()) want = cam->pixelsPerUnit() / 100.0f;
    // The UI's scale as its pass reported it last frame.
    want = std::max(want, uiScaleReported);
    uiScaleReported = 0;
    want = std::clamp(std::round(want / kScaleStep) * kScaleStep, kMinScale, kMaxScale);
    float ratio = want > rasterScale_ ? want / rasterScale_ : rasterScale_ / want;
    if (pages_.empty() || ratio > kRebuildRatio) {
        if (rasterScale_ != want) log::debug("rasterising sprites at scale {}", want);
        rasterScale_ = want;
        resetAtlas();
    }
}

void Renderer::resetAtlas() {
    for (auto& p : pages_)
        SDL_DestroyTexture(p->tex);
    pages_.clear();
    dropSolo();
    ++atlasVersion_;
    // The white block that solid shapes draw with, so that they batch with sprites.
    int page, x, y;
    if (place(4, 4, page, x, y)) {
        std::vector<uint32_t> white(8 * 8, 0xffffffffu);
        SDL_Rect r{x - kPad, y - kPad, 4 + 2 * kPad, 4 + 2 * kPad};
        SDL_UpdateTexture(pages_[size_t(page)]->tex, &r, white.data(), (4 + 2 * kPad) * 4);
        whiteUv_ = {(float(x) + 1.5f) / kPageSize, (float(y) + 1.5f) / kPageSize,
                    (float(x) + 2.5f) / kPageSize, (float(y) + 2.5f) / kPageSize};
    }
}

bool Renderer::place(int w, int h, int& page, int& x, int& y) {
    return placeIn(pages_, {kPageSize, kPageSize}, SIZE_MAX, w, h, page, x, y);
}

bool Renderer::placeIn(std::vector<std::unique_ptr<Page>>& pages, glm::ivec2 size, size_t maxPages, int w,
                       int h, int& page, int& x, int& y) {
    int W = w + 2 * kPad, H = h + 2 * kPad;
    if (W > size.x || H > size.y) return false;
    auto fits = [&](Page& p) {
        if (p.x + W > size.x) {  // next shelf
            p.y += p.shelfH;
            p.x = 0;
            p.shelfH = 0;
        }
        if (p.y + H > size.y) return false;
        x = p.x + kPad;
        y = p.y + kPad;
        p.x += W;
        p.shelfH = std::max(p.shelfH, H);
        return true;
    };
    if (!pages.empty() && fits(*pages.back())) {
        page = int(pages.size() - 1);
        return true;
    }
    if (pages.size() >= maxPages) return false;
    auto p = std::make_unique<Page>();
    p->tex = newTexture(size.x, size.y);
    if (!p->tex) return false;
    SDL_SetTextureBlendMode(p->tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(p->tex, SDL_ScaleModeLinear);
    std::vector<uint32_t> clear(size_t(size.x) * 64, 0);
    for (int row = 0; row < size.y; row += 64) {
        SDL_Rect r{0, row, size.x, std::min(64, size.y - row)};
        SDL_UpdateTexture(p->tex, &r, clear.data(), size.x * 4);
    }
    pages.push_back(std::move(p));
    page = int(pages.size() - 1);
    return fits(*pages.back());
}

namespace {
/// The picture `file` rasterised at `size`, from the kept pictures when it is there.
SDL_Surface* svgAt(const PictureCache& cache, const std::string& file, glm::ivec2 size);
}  // namespace

SDL_Surface* Renderer::rasterise(const Sprite& s) {
    SDL_Surface* full = nullptr;
    float scale = 1;
    if (!s.pixels.empty()) {
        full = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(s.pixels.data()), int(s.sourceSize.x),
                                                  int(s.sourceSize.y), 32, int(s.sourceSize.x) * 4,
                                                  SDL_PIXELFORMAT_RGBA32);
    } else if (s.vector) {
        // A very large picture (the scenery) is rasterised only as fine as the largest
        // side allows and drawn stretched: a little soft, but drawn.
        float fit = float(kMaxPictureSide - 2 * kPad) / std::max({s.rect.z, s.rect.w, 1.0f});
        scale = std::min(rasterScale_, fit);
        full = svgAt(pictures_, s.file,
                     {std::max(1, int(std::lround(s.sourceSize.x * scale))),
                      std::max(1, int(std::lround(s.sourceSize.y * scale)))});
    } else {
        full = IMG_Load(s.file.c_str());
    }
    if (!full) {
        log::error("cannot rasterise {}: {}", s.file, IMG_GetError());
        return nullptr;
    }
    SDL_Rect src{int(std::floor(s.rect.x * scale)), int(std::floor(s.rect.y * scale)),
                 std::max(1, int(std::lround(s.rect.z * scale))),
                 std::max(1, int(std::lround(s.rect.w * scale)))};
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, src.w + 2 * kPad, src.h + 2 * kPad, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
    SDL_Rect dst{kPad, kPad, src.w, src.h};
    SDL_BlitSurface(full, &src, out, &dst);
    SDL_FreeSurface(full);
    // Extrude the edge pixels into the padding so that filtering at the border of a
    // tile or slice samples its own colour, not a neighbour's.
    auto* px = static_cast<uint32_t*>(out->pixels);
    int stride = out->pitch / 4, W = out->w, H = out->h;
    for (int y = kPad; y < H - kPad; ++y) {
        px[y * stride] = px[y * stride + kPad];
        px[y * stride + W - 1] = px[y * stride + W - 1 - kPad];
    }
    std::copy(px + kPad * stride, px + kPad * stride + W, px);
    std::copy(px + (H - 1 - kPad) * stride, px + (H - 1 - kPad) * stride + W, px + (H - 1) * stride);
    return out;
}

namespace {
/// The box left when rows and columns with a pixel that is not wholly opaque are cut
/// from the edges, the edge with the most such pixels first, if all of it is opaque: for a
/// tile of terrain its solid middle. Fractions of the picture from its top left; empty when nothing is left.
glm::vec4 opaqueBox(const uint32_t* px, int stride, int w, int h) {
    constexpr int kMaxSide = 512;  // larger pictures are scenery, mostly see-through
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return glm::vec4(0);
    auto clear = [&](int x, int y) { return (px[y * stride + x] >> 24) != 255; };
    int l = 0, r = w, t = 0, b = h;
    while (l < r && t < b) {
        int left = 0, right = 0, top = 0, bottom = 0;
        for (int y = t; y < b; ++y)
            left += clear(l, y), right += clear(r - 1, y);
        for (int x = l; x < r; ++x)
            top += clear(x, t), bottom += clear(x, b - 1);
        const int most = std::max({left, right, top, bottom});
        if (most == 0) break;
        if (most == left)
            ++l;
        else if (most == right)
            --r;
        else if (most == top)
            ++t;
        else
            --b;
    }
    // A sliver is not worth the bookkeeping; and a ring (a frame with a clear middle) has
    // opaque edges all round: the box holds only when every pixel in it is opaque.
    if (r - l < w / 4 || b - t < h / 4) return glm::vec4(0);
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            if (clear(x, y)) return glm::vec4(0);
    return {float(l) / float(w), float(t) / float(h), float(r) / float(w), float(b) / float(h)};
}
}  // namespace

namespace {
SDL_Surface* loadSvgAt(const PictureCache& cache, const std::string& file, glm::ivec2 size);
SDL_Surface* composeOver(SDL_Surface* top, SDL_Surface* back);
}  // namespace

SDL_Texture* Renderer::atlas(const Sprite& s, glm::vec4& uv) {
    if (!sdl_) return nullptr;
    if (pages_.empty()) chooseRasterScale();
    Sprite::Raster& r = s.raster;
    // A large picture let go of while unused is made again when it is drawn again.
    const bool dropped = r.version == atlasVersion_ && r.solo >= 0 &&
                         (r.solo >= int(solo_.size()) || !solo_[size_t(r.solo)].tex);
    if (r.version != atlasVersion_ || dropped) {
        if (deferring_) {
            bool started = std::any_of(pendingAtlas_.begin(), pendingAtlas_.end(),
                                       [&](const PendingAtlas& p) { return p.sprite == &s; });
            if (!started) pendingAtlas_.push_back({&s, nullptr});
            return nullptr;
        }
        placeInAtlas(s, rasterise(s));
    }
    if (r.solo >= 0 && r.solo < int(solo_.size())) {
        uv = r.uv;
        solo_[size_t(r.solo)].lastUsed = frame_;
        return solo_[size_t(r.solo)].tex;
    }
    if (r.page < 0 || r.page >= int(pages_.size())) return nullptr;
    uv = r.uv;
    return pages_[size_t(r.page)]->tex;
}

void Renderer::placeInAtlas(const Sprite& s, SDL_Surface* surf) {
    Sprite::Raster& r = s.raster;
    r.version = atlasVersion_;
    r.page = r.solo = -1;
    int page, x, y;
    // A picture of more than a quarter of a page would leave most of one unused, and split
    // the pictures drawn with it across more pages (and more draw calls): it has a texture
    // of its own, of its own size.
    if (surf && (surf->w > kPageSize / 2 || surf->h > kPageSize / 2)) {
        if (SDL_Texture* t = textureOf(surf)) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            auto free = std::find_if(solo_.begin(), solo_.end(), [](const Solo& o) { return !o.tex; });
            if (free == solo_.end()) free = solo_.insert(free, Solo{});
            *free = {t, frame_};
            r.solo = int(free - solo_.begin());
            const int w = surf->w - 2 * kPad, h = surf->h - 2 * kPad;
            r.opaque = opaqueBox(static_cast<const uint32_t*>(surf->pixels) + kPad * (surf->pitch / 4) + kPad,
                                 surf->pitch / 4, w, h);
            r.uv = {float(kPad) / float(surf->w), float(kPad) / float(surf->h),
                    float(kPad + w) / float(surf->w), float(kPad + h) / float(surf->h)};
        }
        SDL_FreeSurface(surf);
        return;
    }
    if (surf && place(surf->w - 2 * kPad, surf->h - 2 * kPad, page, x, y)) {
        SDL_Rect dst{x - kPad, y - kPad, surf->w, surf->h};
        SDL_UpdateTexture(pages_[size_t(page)]->tex, &dst, surf->pixels, surf->pitch);
        r.page = page;
        int w = surf->w - 2 * kPad, h = surf->h - 2 * kPad;
        r.opaque = opaqueBox(static_cast<const uint32_t*>(surf->pixels) + kPad * (surf->pitch / 4) + kPad,
                             surf->pitch / 4, w, h);
        r.uv = {float(x) / kPageSize, float(y) / kPageSize, float(x + w) / kPageSize,
                float(y + h) / kPageSize};
    } else if (surf) {
        log::error("{} is too large for the atlas at scale {}", s.file, rasterScale_);
    }
    if (surf) SDL_FreeSurface(surf);
}

bool Renderer::finishPending() {
    if (pendingAtlas_.empty() && pendingExact_.empty()) return false;
    // A few threads share the work (the main thread among them). The largest pictures go
    // first, so that the frame waits for the longest one alone rather than behind others;
    // a screen-sized picture and the one under it are made side by side.
    struct Job {
        enum Kind { Atlas, Exact, Under } kind;
        size_t index;
        double cost;  ///< pixels made
    };
    std::vector<Job> jobs;
    for (size_t i = 0; i < pendingAtlas_.size(); ++i) {
        const Sprite& s = *pendingAtlas_[i].sprite;
        const float scale = s.vector ? rasterScale_ : 1.0f;
        jobs.push_back({Job::Atlas, i, double(s.sourceSize.x * scale) * double(s.sourceSize.y * scale)});
    }
    for (size_t i = 0; i < pendingExact_.size(); ++i) {
        const double area = double(pendingExact_[i].size.x) * pendingExact_[i].size.y;
        jobs.push_back({Job::Exact, i, area});
        if (!pendingExact_[i].under.empty()) jobs.push_back({Job::Under, i, area});
    }
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t n; (n = next++) < jobs.size();) {
            const Job& j = jobs[n];
            if (j.kind == Job::Atlas) {
                pendingAtlas_[j.index].surf = rasterise(*pendingAtlas_[j.index].sprite);
            } else {
                PendingExact& p = pendingExact_[j.index];
                (j.kind == Job::Exact ? p.surf : p.back) =
                    loadSvgAt(pictures_, j.kind == Job::Exact ? p.file : p.under, p.size);
            }
        }
    };
    const size_t helpers = std::min<size_t>(jobs.size(), kRasterThreads) - 1;
    std::vector<std::thread> threads;
    for (size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (auto& t : threads)
        t.join();
    for (auto& p : pendingAtlas_)
        placeInAtlas(*p.sprite, p.surf);
    for (auto& p : pendingExact_) {
        SDL_Surface* surf = p.under.empty() ? p.surf : composeOver(p.surf, p.back);
        auto it = exact_.find(p.key);
        if (surf && it != exact_.end())
            finishExact(surf, p.size, it->second);
        else if (surf)
            SDL_FreeSurface(surf);
    }
    pendingAtlas_.clear();
    pendingExact_.clear();
    return true;
}

void Renderer::dropSolo() {
    for (Solo& o : solo_)
        if (o.tex) SDL_DestroyTexture(o.tex);
    solo_.clear();
}

void Renderer::dropExact() {
    for (auto& [file, e] : exact_)
        if (e.tex) SDL_DestroyTexture(e.tex);
    exact_.clear();
}

namespace {
SDL_Surface* svgAt(const PictureCache& cache, const std::string& file, glm::ivec2 size) {
    if (SDL_Surface* kept = cache.load(file, size.x, size.y)) return kept;
    std::string error;
    auto text = readFile(file, error);
    if (!text) {
        IMG_SetError("%s", error.c_str());
        return nullptr;
    }
    SDL_Surface* surf = rasteriseSvg(*text, size);
    if (surf) cache.store(file, size.x, size.y, surf);
    return surf;
}

SDL_Surface* loadSvgAt(const PictureCache& cache, const std::string& file, glm::ivec2 size) {
    log::debug("rasterising {} at {}x{} for drawing pixel for pixel", file, size.x, size.y);
    SDL_Surface* surf = svgAt(cache, file, size);
    if (!surf) log::error("cannot rasterise {}: {}", file, IMG_GetError());
    return surf;
}

/// `top` blended over `back` (the result; both are taken, and null when either is).
SDL_Surface* composeOver(SDL_Surface* top, SDL_Surface* back) {
    if (!top || !back) {
        if (top) SDL_FreeSurface(top);
        if (back) SDL_FreeSurface(back);
        return nullptr;
    }
    // Over an opaque picture the result is opaque; the blit's rounding would leave a few
    // pixels at 253 or 254 and the whole picture blended when drawn.
    auto* px = static_cast<uint32_t*>(back->pixels);
    const int stride = back->pitch / 4;
    bool opaque = true;
    for (int y = 0; opaque && y < back->h; ++y)
        for (int x = 0; opaque && x < back->w; ++x)
            opaque = (px[y * stride + x] >> 24) == 255;
    SDL_SetSurfaceBlendMode(top, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(top, nullptr, back, nullptr);
    SDL_FreeSurface(top);
    if (opaque)
        for (int y = 0; y < back->h; ++y)
            for (int x = 0; x < back->w; ++x)
                px[y * stride + x] |= 0xff000000u;
    return back;
}

/// The picture of `file` at `size`, with `under` (when given) stretched beneath it.
SDL_Surface* exactSurface(const PictureCache& cache, const std::string& file, const std::string& under,
                          glm::ivec2 size) {
    SDL_Surface* surf = loadSvgAt(cache, file, size);
    return under.empty() ? surf : composeOver(surf, loadSvgAt(cache, under, size));
}
}  // namespace

bool Renderer::rasteriseExact(const Sprite& s, const Sprite* under, glm::ivec2 size, ExactPicture& out) {
    SDL_Surface* surf = exactSurface(pictures_, s.file, under ? under->file : std::string(), size);
    return surf && finishExact(surf, size, out);
}

bool Renderer::finishExact(SDL_Surface* surf, glm::ivec2 asked, ExactPicture& out) {
    SDL_Texture* tex = textureOf(surf);
    if (!tex) {
        SDL_FreeSurface(surf);
        return false;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (out.tex) SDL_DestroyTexture(out.tex);
    out.tex = tex;
    out.size = {surf->w, surf->h};
    out.madeFor = asked;
    const int k = ExactPicture::kCell;
    out.cells = {(surf->w + k - 1) / k, (surf->h + k - 1) / k};
    out.filled.assign(size_t(out.cells.x * out.cells.y), 0);
    const auto* px = static_cast<const uint32_t*>(surf->pixels);
    const int stride = surf->pitch / 4;
    std::vector<int> solid(out.filled.size(), 0);  // wholly opaque pixels per cell
    for (int y = 0; y < surf->h; ++y)
        for (int x = 0; x < surf->w; ++x) {
            const uint32_t alpha = px[y * stride + x] >> 24;
            const size_t c = size_t((y / k) * out.cells.x + x / k);
            if (alpha) out.filled[c] = 1;
            if (alpha == 255) ++solid[c];
        }
    for (int cy = 0; cy < out.cells.y; ++cy)
        for (int cx = 0; cx < out.cells.x; ++cx) {
            const int w = std::min(k, surf->w - cx * k), h = std::min(k, surf->h - cy * k);
            if (solid[size_t(cy * out.cells.x + cx)] == w * h) out.filled[size_t(cy * out.cells.x + cx)] = 2;
        }
    // Wholly opaque, it needs no blending either.
    if (std::all_of(out.filled.begin(), out.filled.end(), [](uint8_t c) { return c == 2; }))
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_FreeSurface(surf);
    return true;
}

const ExactPicture* Renderer::exact(const Sprite& s, glm::ivec2 size, const Sprite* under) {
    auto whole = [](const Sprite& p) {
        return p.vector && !p.file.empty() && p.rect == glm::vec4(0, 0, p.sourceSize.x, p.sourceSize.y);
    };
    if (!sdl_ || !whole(s) || (under && !whole(*under)) || size.x <= 0 || size.y <= 0 ||
        size.x > kMaxExactPixels || size.y > kMaxExactPixels)
        return nullptr;
    const std::string key = under ? s.file + "|" + under->file : s.file;
    ExactPicture& e = exact_[key];
    e.steadyFrames = size == e.lastAsked ? e.steadyFrames + 1 : 0;
    e.lastAsked = size;
    e.lastUsed = frame_;
    // A zoom or a resize passes through many sizes: draw the old picture stretched, and
    // rasterise when the size has settled or the old one is far off.
    const glm::vec2 ratio = glm::vec2(size) / glm::max(glm::vec2(e.size), glm::vec2(1));
    const bool farOff = glm::any(glm::greaterThan(glm::abs(ratio - 1.0f), glm::vec2(kExactStretchLimit)));
    // Made for this size already, though of its own shape: asked again, it would be made
    // again every frame.
    if (e.madeFor != size && (!e.tex || farOff || e.steadyFrames >= kExactSettleFrames)) {
        if (deferring_) {
            // Meanwhile the old picture stretched, or nothing until the frame is drawn again.
            static const ExactPicture kNone;
            if (std::none_of(pendingExact_.begin(), pendingExact_.end(),
                             [&](const PendingExact& p) { return p.key == key; }))
                pendingExact_.push_back({key, s.file, under ? under->file : std::string(), size, nullptr});
            return e.tex ? &e : &kNone;
        }
        if (!rasteriseExact(s, under, size, e)) return e.tex ? &e : nullptr;
    }
    if (e.tex) SDL_SetTextureScaleMode(e.tex, e.size == size ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return e.tex ? &e : nullptr;
}

SDL_Texture* Renderer::white(glm::vec4& uv) {
    if (pages_.empty()) chooseRasterScale();
    uv = whiteUv_;
    return pages_.empty() ? nullptr : pages_[0]->tex;
}

// ---------------------------------------------------------------------------------------
// Text

const TextPicture* Renderer::text(const std::string& str, const TextStyle& st) {
    if (!sdl_ || str.empty()) return nullptr;
    std::string key =
        fmt::format("{}|{}|{}|{}|{}|{}", int(st.face), st.px, st.outlinePx, st.wrapPx, st.align, str);
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    auto render = [&](int outline) -> SDL_Surface* {
        TTF_Font* font = Fonts::get(st.face, st.px, outline);
        if (!font) return nullptr;
        TTF_SetFontWrappedAlign(font, st.align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : st.align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Color white{255, 255, 255, 255};
        bool multi = st.wrapPx > 0 || str.find('\n') != std::string::npos;
        SDL_Surface* surf = multi ? TTF_RenderUTF8_Blended_Wrapped(
                                        font, str.c_str(), white, st.wrapPx > 0 ? st.wrapPx + 2 * outline : 0)
                                  : TTF_RenderUTF8_Blended(font, str.c_str(), white);
        SDL_Surface* argb = surf ? SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (surf) SDL_FreeSurface(surf);
        return argb;
    };
    auto ownTexture = [&](SDL_Surface* surf) {
        SDL_Texture* t = textureOf(surf);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        return t;
    };
    SDL_Surface* fill = render(0);
    if (!fill) return nullptr;
    SDL_Surface* outline = st.outlinePx > 0 ? render(st.outlinePx) : nullptr;
    TextPicture pic;
    pic.size = {float(fill->w), float(fill->h)};
    pic.outlinePx = outline ? st.outlinePx : 0;
    pic.lastUsed = frame_;
    // Both pictures on the text pages, or both in textures of their own.
    if (!placeText(fill, pic.fill, pic.fillUv) ||
        (outline && !placeText(outline, pic.outline, pic.outlineUv))) {
        pic.own = true;
        pic.fill = ownTexture(fill);
        pic.outline = outline ? ownTexture(outline) : nullptr;
        pic.fillUv = pic.outlineUv = {0, 0, 1, 1};
    }
    SDL_FreeSurface(fill);
    if (outline) SDL_FreeSurface(outline);
    if (!pic.fill) return nullptr;
    return &texts_.emplace(std::move(key), pic).first->second;
}

bool Renderer::placeText(SDL_Surface* surf, SDL_Texture*& tex, glm::vec4& uv) {
    int page = 0, x = 0, y = 0;
    if (!placeIn(textPages_, kTextPageSize, kTextPages, surf->w, surf->h, page, x, y)) {
        // Full: texts drawn from now on have their own textures, and all start over on
        // fresh pages once this frame is drawn (its quads still read the pages).
        if (surf->w + 2 * kPad <= kTextPageSize.x && surf->h + 2 * kPad <= kTextPageSize.y)
            textPagesFull_ = true;
        return false;
    }
    SDL_Rect r{x, y, surf->w, surf->h};
    if (SDL_UpdateTexture(textPages_[size_t(page)]->tex, &r, surf->pixels, surf->pitch) != 0) return false;
    tex = textPages_[size_t(page)]->tex;
    const glm::vec2 k = 1.0f / glm::vec2(kTextPageSize);
    uv = {float(x) * k.x, float(y) * k.y, float(x + surf->w) * k.x, float(y + surf->h) * k.y};
    return true;
}

void Renderer::dropTexts() {
    for (auto& [k, t] : texts_)
        if (t.own) {
            if (t.fill) SDL_DestroyTexture(t.fill);
            if (t.outline) SDL_DestroyTexture(t.outline);
        }
    texts_.clear();
    for (auto& p : textPages_)
        SDL_DestroyTexture(p->tex);
    textPages_.clear();
    textPagesFull_ = false;
}

void Renderer::trimText() {
    if (textPagesFull_) {
        dropTexts();
        return;
    }
    if (frame_ % 120 != 0) return;
    // Texts not drawn for a while go; on the pages their room comes back when they start over.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.own && it->second.fill) SDL_DestroyTexture(it->second.fill);
            if (it->second.own && it->second.outline) SDL_DestroyTexture(it->second.outline);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::trimLarge() {
    if (frame_ % 120 != 0) return;
    for (Solo& o : solo_)
        if (o.tex && frame_ - o.lastUsed > kExactKeepFrames) {
            SDL_DestroyTexture(o.tex);
            o.tex = nullptr;
        }
    for (auto it = exact_.begin(); it != exact_.end();) {
        if (frame_ - it->second.lastUsed > kExactKeepFrames) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = exact_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The frame

void Renderer::drawWorld() {
    Camera2D* cam = Camera2D::main();
    Color bg = cam ? cam->background : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(sdl_, colorByte(bg.r), colorByte(bg.g), colorByte(bg.b), 255);
    SDL_RenderClear(sdl_);
    if (!cam) return;
    PixelRect vp = cam->pixelViewport();
    DrawContext ctx{
        *this, batch_, cam->center(), cam->pixelsPerUnit(), vp, cam->viewRect(), engine_.world().time().time};
    World* world = &engine_.world();
    for (Drawable* d : Drawable::all()) {
        if (&d->world() != world || !d->isActiveAndEnabled()) continue;
        size_t before = batch_.pieceCount();
        d->collect(ctx);
        d->markVisible(batch_.pieceCount() > before);
    }
    stats_.pieces = int(batch_.pieceCount());
    SDL_Rect clip{int(vp.x), int(vp.y), int(vp.w), int(vp.h)};
    SDL_RenderSetClipRect(sdl_, &clip);
    batch_.flush(sdl_, true);
    SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::drawFrame() {
    if (!sdl_) return;
    ++frame_;
    glm::ivec2 out = outputSize();
    Screen::setSize(out.x, out.y);
    chooseRasterScale();
    batch_.drawInto(soft_ ? window_ : nullptr, soft_ && !window_ ? target_ : nullptr);
    auto draw = [&] {
        batch_.drawCalls = batch_.triangles = 0;
        batch_.pixels = 0;
        drawWorld();
        for (auto& [order, pass] : passes()) {
            if (!drawPasses_) break;
            pass(*this, batch_);
            batch_.flush(sdl_, false);
        }
    };
    deferring_ = true;
    draw();
    deferring_ = false;
    if (finishPending()) draw();  // with the pictures it lacked
    stats_.drawCalls = batch_.drawCalls;
    stats_.triangles = batch_.triangles;
    stats_.overdraw = float(batch_.pixels / std::max(1.0, double(out.x) * out.y));
    stats_.atlasPages = int(pages_.size());
    stats_.largePictures =
        int(std::count_if(solo_.begin(), solo_.end(), [](const Solo& o) { return o.tex; }));
    if (frame_ % 300 == 0)
        log::debug(
            "drawing: {} calls, {} triangles, overdraw {:.2f}, {} atlas pages, {} large pictures, {} "
            "screen-sized pictures",
            stats_.drawCalls, stats_.triangles, stats_.overdraw, pages_.size(), stats_.largePictures,
            exact_.size());
    stats_.rasterScale = rasterScale_;
    SDL_RenderPresent(sdl_);
    trimText();
    trimLarge();
    drewThisFrame_ = true;
}

bool Renderer::screenshot(const std::string& path) {
    if (!sdl_) return false;
    if (!drewThisFrame_) drawFrame();
    glm::ivec2 out = outputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, out.x, out.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error_ = std::string("cannot write ") + path + ": " + SDL_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

uint32_t Renderer::pixel(int x, int y) const {
    uint32_t v = 0;
    SDL_Rect r{x, y, 1, 1};
    if (sdl_) SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, &v, 4);
    return v & 0xffffffu;
}

std::vector<uint32_t> Renderer::pixels() const {
    glm::ivec2 out = outputSize();
    std::vector<uint32_t> v(size_t(out.x) * size_t(out.y));
    if (sdl_ && !v.empty())
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, v.data(), out.x * 4);
    return v;
}

Renderer& installRenderer(Engine& engine, bool window) {
    Renderer& r = engine.addService<Renderer>(engine);
    const EngineOptions& o = engine.options();
    if (!r.open(window, o.width, o.height, o.title))
        std::fprintf(stderr, "Brick Motion: %s\n", r.error().c_str());
    Renderer* rp = &r;
    engine.afterFrame.push_back([rp] {
        // A frame that was not drawn must not leave the last picture standing in for it.
        // (Offscreen, screenshot() draws on request.)
        rp->drewThisFrame_ = false;
        if (rp->drawEveryFrame_) rp->drawFrame();
    });
    return r;
}

}  // namespace eng
