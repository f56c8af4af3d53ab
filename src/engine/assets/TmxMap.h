#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct LoadErrors;

/// A custom property of a map, layer or object, as the map editor writes it.
struct TmxProperty {
    std::string name;
    std::string type = "string";  ///< string, int, float, bool, color, file, object
    std::string value;
};
using TmxProperties = std::vector<TmxProperty>;
const TmxProperty* findProperty(const TmxProperties& props, std::string_view name);

/// A set of tile pictures: one image cut into tiles, or a collection of single images.
struct TmxTileset {
    int firstGid = 1;
    std::string source;  ///< the .tsx file it came from (empty when written into the map)
    std::string name;
    int tileWidth = 0, tileHeight = 0, tileCount = 0, columns = 0;
    std::string image;                      ///< the whole sheet, relative to the tileset's file
    std::map<int, std::string> tileImages;  ///< local tile id -> image, for image collections
    std::map<int, std::string> tileTypes;   ///< local tile id -> class, given to its tile objects
};

struct TmxTileLayer {
    std::string name;
    int width = 0, height = 0;
    bool visible = true;
    /// Global tile ids row by row from the TOP row, flip flags removed; 0 is empty.
    std::vector<uint32_t> gids;
    TmxProperties properties;
};

struct TmxObject {
    int id = 0;
    std::string name;
    std::string type;                           ///< "type" or "class", whichever the editor wrote
    float x = 0, y = 0, width = 0, height = 0;  ///< pixels, y down from the map's top
    float rotation = 0;                         ///< degrees, clockwise
    bool visible = true;
    uint32_t gid = 0;          ///< a tile object's picture (its x, y is then its bottom-left)
    bool point = false;        ///< a point object (no extent)
    std::string templateFile;  ///< the .tx file it was made from, if any
    TmxProperties properties;
};

struct TmxObjectGroup {
    std::string name;
    bool visible = true;
    std::vector<TmxObject> objects;
    TmxProperties properties;
};

/// A map in the editor's TMX format: orthogonal, CSV tile layers, object groups, tilesets
/// embedded or in .tsx files, and objects made from .tx templates. Errors name the file and
/// the element or field.
class TmxMap {
public:
    int width = 0, height = 0;          ///< cells
    int tileWidth = 0, tileHeight = 0;  ///< pixels
    std::string orientation = "orthogonal";
    std::vector<TmxTileset> tilesets;
    std::vector<TmxTileLayer> tileLayers;
    std::vector<TmxObjectGroup> objectGroups;
    TmxProperties properties;

    /// Parses map text; `dir` is where its .tsx and .tx files are looked up.
    static std::optional<TmxMap> parse(std::string_view xml, std::string_view fileName,
                                       const std::filesystem::path& dir, LoadErrors& errors);
    static std::optional<TmxMap> load(const std::filesystem::path& file, LoadErrors& errors);

    /// Bits of a gid that flip or turn the tile rather than name it.
    static constexpr uint32_t kFlipBits = 0xF0000000u;
    /// The class the tileset gives the tile of `gid`; empty when it gives none.
    std::string tileType(uint32_t gid) const;
};

}  // namespace eng
