#pragma once
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace eng {

/// How a sprite fills its size.
enum class SpriteDrawMode { Simple, Sliced, Tiled };
template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr const char* const names[] = {"simple", "sliced", "tiled"};
    static constexpr int count = 3;
};

/// Draws a sprite at its object's pose. Simple draws it at its own size; sliced
/// stretches the middle of a 9-sliced sprite to `size` and keeps its borders; tiled
/// repeats it over `size` (long platforms), cutting the last tile.
class SpriteRenderer final : public Drawable {
public:
    Asset<Sprite> sprite;
    Color color;  ///< tint and alpha
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    glm::vec2 size{1, 1};  ///< world units, for sliced and tiled

    void describe(Fields& f) override;
    void collect(DrawContext& ctx) override;
    void setSprite(std::shared_ptr<Sprite> s) { sprite.ptr = std::move(s); }
};

/// Emits a 9-slice of `s` over the local rectangle [mn, mx] (borders measured in
/// `unitsPerSourcePx` local units); shared by the sprite renderer and the UI image.
void drawSliced(DrawContext& ctx, const Sprite& s, const Affine2& pose, glm::vec2 mn, glm::vec2 mx,
                float unitsPerSourcePx, Color c, SortKey key);
/// Emits `s` tiled over [mn, mx] from the bottom-left, each tile `tile` local units large.
void drawTiled(DrawContext& ctx, const Sprite& s, const Affine2& pose, glm::vec2 mn, glm::vec2 mx,
               glm::vec2 tile, Color c, SortKey key);

}  // namespace eng
