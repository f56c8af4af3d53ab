/*
 * Turns an asset path into a Sprite. load looks the full path up in the cache and otherwise
 * measures the file, applies the settings after '?' and shares the result; nothing is rasterised
 * here. The cache holds weak pointers, so it keeps no sprite alive by itself. A failed load
 * returns null with a message and isn't cached, so the next call tries again.
 */
#include "engine/render/Sprite.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <pugixml.hpp>

#include <SDL_image.h>

#include "engine/assets/AssetPath.h"
#include "engine/scene/Fields.h"

namespace eng {
namespace {

std::map<std::string, std::weak_ptr<Sprite>, std::less<>>& cache() {
    static std::map<std::string, std::weak_ptr<Sprite>, std::less<>> c;
    return c;
}

// Spaces and commas both separate, so 0 0 180 90 and 0,0,180,90 read alike. Text after the nth
// number is ignored, and on failure part of out may already be written.
bool parseFloats(std::string_view text, float* out, int n) {
    for (int i = 0; i < n; ++i) {
        while (!text.empty() && (text.front() == ' ' || text.front() == ','))
            text.remove_prefix(1);
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out[i]);
        if (ec != std::errc()) return false;
        text.remove_prefix(size_t(p - text.data()));
    }
    return true;
}

/// The viewBox size of an SVG (or its width and height when it has none).
bool svgSize(const std::filesystem::path& file, glm::vec2& size, std::string& error) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) {
        error = "cannot read SVG " + file.string();
        return false;
    }
    pugi::xml_node svg = doc.child("svg");
    float vb[4];
    // pugixml gives an empty string for an absent attribute, so a missing or unparsable viewBox
    // falls through to width and height.
    if (const char* v = svg.attribute("viewBox").value(); *v && parseFloats(v, vb, 4)) {
        size = {vb[2], vb[3]};
        return true;
    }
    size = {svg.attribute("width").as_float(), svg.attribute("height").as_float()};
    if (size.x <= 0 || size.y <= 0) {
        error = "SVG " + file.string() + " has neither a viewBox nor a size";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::load(std::string_view path, std::string& error) {
    auto& c = cache();
    // The key includes the settings, so one file with two pivots gives two sprites. An expired
    // entry counts as absent and is replaced at the end.
    if (auto it = c.find(path); it != c.end())
        if (auto s = it->second.lock()) return s;

    std::string_view filePart = path.substr(0, path.find('?'));
    std::string_view settings =
        filePart.size() < path.size() ? path.substr(filePart.size() + 1) : std::string_view{};
    auto s = std::make_shared<Sprite>();
    s->file = assetFile(filePart, ".svg").string();
    s->vector = std::filesystem::path(s->file).extension() == ".svg";
    std::error_code ec;
    if (!std::filesystem::exists(s->file, ec)) {
        error = "missing picture " + s->file;
        return nullptr;
    }
    if (s->vector) {
        if (!svgSize(s->file, s->sourceSize, error)) return nullptr;
    } else {
        // Decoded only to learn its size; the surface is freed at once and pixels stays empty.
        SDL_Surface* surf = IMG_Load(s->file.c_str());
        if (!surf) {
            error = "cannot read picture " + s->file + ": " + IMG_GetError();
            return nullptr;
        }
        s->sourceSize = {float(surf->w), float(surf->h)};
        SDL_FreeSurface(surf);
    }
    s->rect = {0, 0, s->sourceSize.x, s->sourceSize.y};

    while (!settings.empty()) {
        std::string_view item = settings.substr(0, settings.find('&'));
        // The min keeps the last item from running past the end: rect=0,0,64,64&ppu=64 loses 14
        // characters and the separator, then the remaining 6.
        settings.remove_prefix(std::min(settings.size(), item.size() + 1));
        size_t eq = item.find('=');
        std::string_view key = item.substr(0, eq), value = eq == item.npos ? "" : item.substr(eq + 1);
        bool ok = false;
        // An unknown key or an item without '=' leaves ok false and fails the whole load. ppu must
        // be positive because size() divides by it.
        if (key == "rect")
            ok = parseFloats(value, &s->rect.x, 4);
        else if (key == "pivot")
            ok = parseFloats(value, &s->pivot.x, 2);
        else if (key == "ppu")
            ok = parseFloats(value, &s->pixelsPerUnit, 1) && s->pixelsPerUnit > 0;
        else if (key == "border")
            ok = parseFloats(value, &s->border.x, 4);
        if (!ok) {
            error = "bad sprite setting '" + std::string(item) + "' in " + std::string(path) +
                    " (rect=x,y,w,h  pivot=x,y  ppu=n  border=l,b,r,t)";
            return nullptr;
        }
    }
    c[std::string(path)] = s;
    return s;
}

std::shared_ptr<Sprite> Sprite::fromPixels(int width, int height, std::vector<uint32_t> rgba, float ppu) {
    auto s = std::make_shared<Sprite>();
    s->sourceSize = {float(width), float(height)};
    s->rect = {0, 0, float(width), float(height)};
    s->pixelsPerUnit = ppu;
    s->pixels = std::move(rgba);
    return s;
}

// Sprites still held elsewhere live on, but a later load of the same path makes a new one.
void Sprite::clearCache() {
    cache().clear();
}

}  // namespace eng
