#pragma once
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

class UiRect;

/// Something a canvas draws in its rect: an image or a text. With `raycastTarget` it
/// catches pointers, and so blocks what lies beneath it.
class UiGraphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    /// Emits this graphic; `ctx` works in canvas units and `alpha` is the product of the
    /// canvas groups above.
    virtual void drawUi(DrawContext& ctx, float alpha) = 0;
    UiRect* rect() const;

protected:
    void describeGraphic(Fields& f);
};

enum class ImageType { Simple, Sliced, Filled };
template <>
struct EnumNames<ImageType> {
    static constexpr const char* const names[] = {"simple", "sliced", "filled"};
    static constexpr int count = 3;
};
enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
    static constexpr const char* const names[] = {"horizontal", "vertical", "radial360"};
    static constexpr int count = 3;
};

/// A sprite in a rect. Simple stretches it (or fits it, keeping its aspect); sliced
/// keeps the sprite's 9-slice borders at their size in canvas units (one source pixel
/// to one unit); filled shows `fillAmount` of it: from the left (origin 0) or right (1),
/// from the bottom (0) or top (1), or radially from the top (origin 0; 1 right, 2
/// bottom, 3 left), clockwise unless told otherwise. Without a sprite it is a solid
/// rectangle of its colour (a dim backdrop).
class UiImage final : public UiGraphic {
public:
    Asset<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void describe(Fields& f) override;
    void drawUi(DrawContext& ctx, float alpha) override;
    void setSprite(std::shared_ptr<Sprite> s) { sprite.ptr = std::move(s); }
    /// Sizes the rect to the sprite's size in canvas units.
    void setNativeSize();
};

/// A text in a rect: aligned, optionally wrapped at the rect's width, outlined, and
/// with `autoFit` shrunk until it fits (down to `minFontSize`).
class UiText final : public UiGraphic {
public:
    std::string text;
    float fontSize = 48;  ///< canvas units
    FontFace face = FontFace::Black;
    Color outlineColor = Color::hex(0x2b1d14ff);
    float outlineWidth = 0;  ///< canvas units; 0 for none
    int alignX = 0;          ///< -1 left, 0 centre, 1 right
    int alignY = 0;          ///< -1 bottom, 0 middle, 1 top
    bool wrap = false;
    bool autoFit = false;
    float minFontSize = 12;

    UiText() { raycastTarget = false; }
    void describe(Fields& f) override;
    void drawUi(DrawContext& ctx, float alpha) override;
    /// The font size (canvas units) the text is drawn at in a rect of this size: the
    /// size asked for, or smaller with autoFit so that it fits.
    float fittedSize(glm::vec2 rectSize, float pxPerUnit) const;
};

}  // namespace eng
