#pragma once
#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Fonts.h"
#include "engine/scene/Fields.h"

namespace eng {

struct TextPicture;

/// Emits a rendered text with its top-left corner at `topLeft` (screen pixels), scaled
/// by `scale`; the outline first, then the fill over it. Shared by world and UI text.
void drawTextPicture(DrawBatch& batch, const TextPicture& pic, glm::vec2 topLeft, float scale, Color fill,
                     Color outline, SortKey key);

/// A text label in the world (a coin's "+5", a checkpoint's word). Drawn upright and
/// never mirrored, whatever the object's yaw.
class TextMesh final : public Drawable {
public:
    std::string text;
    float size = 0.5f;  ///< font size, world units
    Color color;
    Color outlineColor = Color::hex(0x2b1d14ff);
    float outlineWidth = 0.05f;  ///< world units; 0 for none
    int alignment = 0;           ///< -1 left, 0 centre, 1 right of the object
    FontFace face = FontFace::Black;

    void describe(Fields& f) override;
    void collect(DrawContext& ctx) override;
};

/// Floating numbers for hits: each rises, pops and fades over its style's duration.
/// Styles are chosen by name; "default" is always there.
class DamageNumbers final : public Drawable {
public:
    struct Style {
        std::string name = "default";
        Color color = Color::hex(0xfff1c4ff);
        Color outlineColor = Color::hex(0x5a1a12ff);
        float size = 0.6f;      ///< units
        float outline = 0.07f;  ///< units
        float rise = 1.0f;      ///< units over the whole life
        float duration = 0.8f;  ///< seconds
        float pop = 1.35f;      ///< peak scale at the start
        void describe(Fields& f);
    };
    std::vector<Style> styles{Style{}};

    DamageNumbers() { sortingLayer = "Foreground"; }
    void describe(Fields& f) override;
    void collect(DrawContext& ctx) override;

    /// Shows a number at a world position; an unknown style uses "default".
    void spawn(glm::vec3 worldPos, int number, std::string_view style = "default");
    size_t liveCount() const { return live_.size(); }

protected:
    void onFrame() override;

private:
    struct Live {
        glm::vec2 pos;
        std::string text;
        size_t style;
        float age;
    };
    std::vector<Live> live_;
};

}  // namespace eng
