#pragma once
#include <glm/glm.hpp>
#include <string>

struct SDL_Surface;

namespace eng {

/// The SVG picture in `text` rasterised to fit `size` (its aspect kept, as the image
/// library does), as an ARGB8888 surface the caller frees; null when it does not parse.
/// A picture of many pixels (a backdrop) is made as horizontal bands on threads of its
/// own and joined: one screen-sized picture alone took a tenth of a second, and the
/// first frame waited for it.
SDL_Surface* rasteriseSvg(const std::string& text, glm::ivec2 size);

/// How many bands rasteriseSvg makes `text` in at `size`: 1 when it draws it whole.
int svgBands(const std::string& text, glm::ivec2 size);

}  // namespace eng
