#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/scene/Fields.h"

struct _TTF_Font;

namespace eng {

/// The game's two faces of League Spartan.
enum class FontFace { Bold, Black };
template <>
struct EnumNames<FontFace> {
    static constexpr const char* const names[] = {"Bold", "Black"};
    static constexpr int count = 2;
};

/// Opened fonts, shared by size and outline. Sizes are in screen pixels: text is
/// rendered at the size it is drawn, so it is sharp at any window size.
class Fonts {
public:
    /// The font at this pixel size with this outline width (pixels); null when the font
    /// files are missing (the error is logged once).
    static _TTF_Font* get(FontFace face, int px, int outlinePx = 0);
    /// The size in pixels of a text (lines split at '\n' and, when wrapPx > 0, wrapped).
    static glm::vec2 measure(FontFace face, int px, std::string_view text, int wrapPx = 0);
    /// Closes every font (before TTF_Quit).
    static void closeAll();
};

}  // namespace eng
