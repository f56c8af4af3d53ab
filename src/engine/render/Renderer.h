#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Fonts.h"
#include "engine/render/PictureCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Sprite;
class Camera2D;
struct DrawContext;

/// How a text is rendered: face, pixel size, outline width, wrap width and line
/// alignment (-1 left, 0 centre, 1 right).
struct TextStyle {
    FontFace face = FontFace::Bold;
    int px = 32;
    int outlinePx = 0;
    int wrapPx = 0;
    int align = 0;
    bool operator==(const TextStyle&) const = default;
};

/// A rendered text: a white fill and, when outlined, a white outline, both tinted when
/// drawn. The outline picture is `outlinePx` larger on every side.
struct TextPicture {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    /// Where in the textures the pictures lie (u0, v0, u1, v1). Texts share a few text
    /// pages, so that a screen of them costs one draw call; one too large for a page has
    /// textures of its own (`own`).
    glm::vec4 fillUv{0, 0, 1, 1}, outlineUv{0, 0, 1, 1};
    bool own = false;
    glm::vec2 size{0};  ///< of the fill, pixels
    int outlinePx = 0;
    uint64_t lastUsed = 0;
};

/// A picture kept in a texture of its own at exactly the size it is drawn (the scenery
/// layers that fill the view). Drawn pixel for pixel it needs no filtering, which is
/// what software rasterisers pay for; its empty cells are not drawn at all.
struct ExactPicture {
    SDL_Texture* tex = nullptr;
    glm::ivec2 size{0};               ///< pixels
    static constexpr int kCell = 32;  ///< pixels a side of a coverage cell
    glm::ivec2 cells{0};
    std::vector<uint8_t> filled;  ///< per cell, rows from the top: 1 when any pixel shows, 2 when all do
    glm::ivec2 madeFor{0};        ///< the size asked for when it was made: a picture keeps its
                                  ///< own shape, so `size` differs when asked for another
    glm::ivec2 lastAsked{0};      ///< the size asked for last frame
    int steadyFrames = 0;         ///< frames the asked size has not changed
    uint64_t lastUsed = 0;        ///< the frame that drew it last
    uint8_t cell(int cx, int cy) const { return filled[size_t(cy * cells.x + cx)]; }
};

/// The window and everything drawn in it. Once a frame (after the world's steps) it
/// draws every enabled Drawable through the main camera, sorted and batched, then the
/// passes registered by other modules (the UI canvases), and presents.
///
/// Without a window it draws into an offscreen picture of the same size, on request
/// only: `screenshot()` draws the current frame and writes it as PNG. With
/// SDL_VIDEODRIVER=offscreen a "window" needs no display either.
///
/// SVG sprites are rasterised at `rasterScale()`: the larger of the world's and the
/// UI's screen pixels per source pixel, in steps of a quarter. When the window's size
/// or density moves the scale by more than a fifth the atlas is built again.
class Renderer final : public Service {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    /// Opens the window (or the offscreen picture); false with the reason in error().
    bool open(bool window, int width = 1280, int height = 720, const std::string& title = "Brick Motion");
    const std::string& error() const { return error_; }
    bool hasWindow() const { return window_ != nullptr; }

    /// Draws the current state of the world and presents it.
    void drawFrame();
    /// Draws the current frame and writes it as PNG; false when it cannot.
    bool screenshot(const std::string& path);
    /// The colour (0xRRGGBB) of a pixel of the last drawn frame.
    uint32_t pixel(int x, int y) const;
    /// The whole picture drawn last, row by row from the top, as 0xAARRGGBB.
    std::vector<uint32_t> pixels() const;
    /// Offscreen: sets the picture's size. Window: resizes the window.
    void resize(int width, int height);
    /// The picture of a whole-file SVG sprite for drawing at `size` pixels; null when it
    /// cannot be made. It is rasterised again once a new size has held for a moment or
    /// differs much, and meanwhile drawn stretched (and filtered).
    /// `under`, when given, is stretched beneath it in the same picture.
    const ExactPicture* exact(const Sprite& s, glm::ivec2 size, const Sprite* under = nullptr);
    /// Pixels drawn (the drawable size; larger than the window on high-density screens).
    glm::ivec2 outputSize() const;
    /// Converts a point in window coordinates (as SDL events give them) to pixels.
    glm::vec2 windowToPixels(glm::vec2 p) const;
    /// Whether the engine's afterFrame draws each frame (on with a window, off without).
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    /// Whether the passes after the world (the screens' canvases) are drawn: off for a
    /// picture of the world alone.
    void setDrawPasses(bool on) { drawPasses_ = on; }

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int pieces = 0;  ///< quads and meshes submitted by the world
        /// Pixels shaded over pixels shown: what software rasterisers pay for.
        float overdraw = 0;
        int atlasPages = 0;
        int largePictures = 0;  ///< pictures of a texture of their own, held now
        float rasterScale = 1;
    };
    const Stats& stats() const { return stats_; }
    float rasterScale() const { return rasterScale_; }

    // For drawables.
    /// The atlas page holding this sprite and its uv (u0, v0, u1, v1); rasterises it first
    /// when it is not there yet. Null when it cannot be drawn.
    SDL_Texture* atlas(const Sprite& s, glm::vec4& uv);
    /// A white area of the first atlas page, for solid shapes that batch with sprites.
    SDL_Texture* white(glm::vec4& uv);
    /// A rendered text, cached while it is used.
    const TextPicture* text(const std::string& text, const TextStyle& style);
    SDL_Renderer* sdl() const { return sdl_; }
    DrawBatch& batch() { return batch_; }
    Engine& engine() { return engine_; }
    uint64_t frameNumber() const { return frame_; }

    /// A pass drawn after the world (the UI): it submits into the batch in painter's
    /// order; the renderer flushes after each pass.
    using Pass = std::function<void(Renderer&, DrawBatch&)>;
    static void addPass(int order, Pass pass);
    /// A pass tells how many screen pixels it draws per source pixel, so that the
    /// atlas is rasterised sharp enough for it too.
    static void reportUiScale(float pxPerSourcePx);

private:
    friend Renderer& installRenderer(Engine&, bool);
    struct Page;
    void chooseRasterScale();
    void resetAtlas();
    bool place(int w, int h, int& page, int& x, int& y);
    /// Shelf-packs a w x h picture (plus padding) into `pages` of `size` pixels,
    /// adding a page while there are fewer than `maxPages`.
    bool placeIn(std::vector<std::unique_ptr<Page>>& pages, glm::ivec2 size, size_t maxPages, int w, int h,
                 int& page, int& x, int& y);
    /// Puts a text's surface into the text pages; false when they have no room.
    bool placeText(SDL_Surface* surf, SDL_Texture*& tex, glm::vec4& uv);
    void dropTexts();
    SDL_Surface* rasterise(const Sprite& s);
    bool rasteriseExact(const Sprite& s, const Sprite* under, glm::ivec2 size, ExactPicture& out);
    /// Makes an exact picture's texture and coverage from its rasterised surface (freed).
    bool finishExact(SDL_Surface* surf, glm::ivec2 asked, ExactPicture& out);
    void placeInAtlas(const Sprite& s, SDL_Surface* surf);
    /// Waits for the pictures the frame started rasterising and puts them in place; false
    /// when none was started.
    bool finishPending();
    void dropExact();
    void drawWorld();
    void trimText();
    /// Lets go of the large and screen-sized pictures no longer shown.
    void trimLarge();
    void dropSolo();
    /// A texture of 32-bit ARGB for pictures to be put in; see soft_.
    SDL_Texture* newTexture(int w, int h);
    /// A texture holding the surface's picture (the surface stays the caller's).
    SDL_Texture* textureOf(SDL_Surface* surf);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* target_ = nullptr;  ///< the offscreen picture
    /// A software renderer: the batch then draws with the engine's compositor, which
    /// reads the textures' pixels in place.
    bool soft_ = false;
    std::string error_;
    bool drawEveryFrame_ = true;
    bool drawPasses_ = true;
    bool drewThisFrame_ = false;
    uint64_t frame_ = 0;
    float rasterScale_ = 1;
    uint32_t atlasVersion_ = 1;
    std::vector<std::unique_ptr<Page>> pages_;
    /// A picture too large to share a page (a backdrop), and the frame that drew it last.
    struct Solo {
        SDL_Texture* tex = nullptr;
        uint64_t lastUsed = 0;
    };
    std::vector<Solo> solo_;
    std::vector<std::unique_ptr<Page>> textPages_;
    /// Vector pictures rasterised by earlier runs of the game (the window's only: the
    /// offscreen picture serves tests and tools, which start from nothing each time).
    PictureCache pictures_;
    bool textPagesFull_ = false;  ///< then the texts start over after this frame
    glm::vec4 whiteUv_{0};
    DrawBatch batch_;
    Stats stats_;
    std::unordered_map<std::string, TextPicture> texts_;
    std::unordered_map<std::string, ExactPicture> exact_;  ///< by file (and the file under it)
    /// A frame's first drawing notes the pictures it lacks and draws without them; they are
    /// then rasterised side by side on a few threads and the frame is drawn again. A screen
    /// that needs many new pictures at once (a launch, a new theme) waits a fraction of
    /// their sum.
    bool deferring_ = false;
    struct PendingAtlas {
        const Sprite* sprite;
        SDL_Surface* surf;
    };
    struct PendingExact {
        std::string key, file, under;
        glm::ivec2 size;
        SDL_Surface* surf = nullptr;
        SDL_Surface* back = nullptr;  ///< the picture of `under`
    };
    std::vector<PendingAtlas> pendingAtlas_;
    std::vector<PendingExact> pendingExact_;
};

/// Opens the renderer (a window when asked, otherwise offscreen) and hooks its drawing
/// into the engine's frame. Check `error()` when `hasWindow()` and drawing matter.
Renderer& installRenderer(Engine& engine, bool window);

void registerRenderTypes();

}  // namespace eng
