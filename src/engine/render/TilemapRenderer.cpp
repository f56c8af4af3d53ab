#include "engine/render/TilemapRenderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Tilemap.h"

namespace eng {
namespace {
const char* const kNames[] = {
    "cap",      "corner_tl", "corner_tr", "edge_left",  "edge_right",  "corner_bl", "corner_br", "bottom",
    "inner_tl", "inner_tr",  "ledge",     "ledge_left", "ledge_right", "fill",      "fill_2",    "fill_3"};
// Where each piece falls back to when its picture is missing.
using P = TilemapRenderer;
const P::Piece kFallback[] = {P::Fill,      P::Cap,  P::Cap,  P::Fill, P::Fill, P::EdgeLeft,
                              P::EdgeRight, P::Fill, P::Fill, P::Fill, P::Cap,  P::Ledge,
                              P::Ledge,     P::Fill, P::Fill, P::Fill};
// The cell's square inside each picture, in viewBox units of a 100-unit cell.
constexpr float kMarginSide = 6, kMarginTop = 16, kCellUnits = 100;
}  // namespace

void TilemapRenderer::describe(Fields& f) {
    f("folder", folder);
    f("color", color);
    f("closed", closed);
    describeDrawable(f);
}

bool TilemapRenderer::filled(const Tilemap& m, int x, int y, bool closed) {
    const bool outside = x < 0 || y < 0 || x >= m.width || y >= m.height;
    return outside ? closed : m.solid(x, y);
}

TilemapRenderer::Piece TilemapRenderer::pieceFor(const Tilemap& m, int x, int y, bool closed) {
    auto filled = [&](int cx, int cy) { return TilemapRenderer::filled(m, cx, cy, closed); };
    bool up = filled(x, y + 1), down = filled(x, y - 1), left = filled(x - 1, y), right = filled(x + 1, y);
    if (!up && !down) return !left ? LedgeLeft : !right ? LedgeRight : Ledge;
    if (!up) return !left ? CornerTL : !right ? CornerTR : Cap;
    if (!down) return !left ? CornerBL : !right ? CornerBR : Bottom;
    if (!left) return EdgeLeft;
    if (!right) return EdgeRight;
    if (!filled(x - 1, y + 1)) return InnerTL;
    if (!filled(x + 1, y + 1)) return InnerTR;
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    h ^= h >> 13;
    return Piece(Fill + int(h % 3));
}

bool TilemapRenderer::loadTheme(const std::string& theme) {
    loaded_ = theme;
    std::string err;
    for (int i = 0; i < kPieces; ++i) {
        std::string path = folder + "/" + theme + "/" + kNames[i] + ".svg";
        pieces_[size_t(i)] = Sprite::load(path, err);
    }
    if (!pieces_[Fill]) {
        log::error("terrain theme '{}' has no {}/{}/fill.svg", theme, folder, theme);
        return false;
    }
    // Resolve fallbacks once, from the most general piece to the most specific.
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < kPieces; ++i)
            if (!pieces_[size_t(i)]) pieces_[size_t(i)] = pieces_[kFallback[i]];
    return true;
}

void TilemapRenderer::collect(DrawContext& ctx) {
    const Tilemap* map = object().get<Tilemap>();
    if (!map || map->width <= 0) return;
    if (loaded_ != map->theme && !loadTheme(map->theme)) return;
    if (!pieces_[Fill]) return;
    float z;
    Affine2 pose = drawPose(object(), &z);
    SortKey key = sortKey();
    key.z = z;
    float ts = map->tileSize;
    // Only the cells in view (the map is drawn unrotated; its object may move); of a
    // closed map also the earth beyond its edges, as far as the view reaches.
    glm::vec2 o = pose.o;
    int x0 = int(std::floor((ctx.view.x - o.x) / ts)) - 1;
    int x1 = int(std::floor((ctx.view.z - o.x) / ts)) + 1;
    int y0 = int(std::floor((ctx.view.y - o.y) / ts)) - 1;
    int y1 = int(std::floor((ctx.view.w - o.y) / ts)) + 1;
    if (!closed) {
        x0 = std::max(x0, 0), x1 = std::min(x1, map->width - 1);
        y0 = std::max(y0, 0), y1 = std::min(y1, map->height - 1);
    }
    Affine2 cellPose{o, {1, 0}, {0, 1}};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!filled(*map, x, y, closed)) continue;
            const Sprite* s = pieces_[pieceFor(*map, x, y, closed)].get();
            // The picture's size in cells; the cell sits inside its margin.
            float unit = ts / kCellUnits;
            glm::vec2 size(s->rect.z * unit, s->rect.w * unit);
            glm::vec2 mn(float(x) * ts - kMarginSide * unit, float(y + 1) * ts + kMarginTop * unit - size.y);
            ctx.spritePart(*s, cellPose, mn, mn + size, {0, 0, s->rect.z, s->rect.w}, color, key);
        }
}

}  // namespace eng
