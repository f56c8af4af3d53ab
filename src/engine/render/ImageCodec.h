#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

/// Pixels decoded from an image file: RGBA bytes per pixel, top row first (the layout
/// that Sprite::fromPixels takes).
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;
};

/// Decodes PNG or JPEG bytes; nullopt for anything that is not a whole picture.
std::optional<Image> decodeImage(std::span<const uint8_t> bytes);
/// Encodes pixels as PNG bytes; nullopt (with `error` set) when that fails.
std::optional<std::string> encodePng(const Image& image, std::string* error = nullptr);

}  // namespace eng
