/*
 * Turns TMX text into a TmxMap. load reads the file and hands its text to parse, which reads the
 * map's own attributes and then sends each tileset, layer and object group under the map element
 * to a Parser method. Those methods append to the map and report through one shared LoadErrors, so
 * a single pass can collect several messages. A returned map may therefore still have messages in
 * that list.
 */
#include "engine/assets/TmxMap.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <charconv>

#include "engine/assets/AssetPath.h"
#include "engine/scene/Loader.h"

namespace eng {

// The pointer leads into props, so it lasts only until that vector is changed or destroyed.
const TmxProperty* findProperty(const TmxProperties& props, std::string_view name) {
    for (auto& p : props)
        if (p.name == name) return &p;
    return nullptr;
}

namespace {

// Carries what the element readers share: the name put in front of each message, the folder that
// .tsx and .tx paths start from, and the caller's error list, which is held by reference and must
// outlive the parser.
struct Parser {
    std::string file;
    std::filesystem::path dir;
    LoadErrors& errors;
    bool failed = false;

    void error(std::string_view where, std::string_view what) {
        errors.add(fmt::format("{}: {}: {}", file, where, what));
        failed = true;
    }

    // The whole text has to be a number in int range: "32" gives 32, while "32px", "32.5" and an
    // empty value are reported and give def. An absent attribute also gives def, and is reported
    // only when required.
    int integer(const pugi::xml_node& n, const char* attr, std::string_view where, bool required,
                int def = 0) {
        pugi::xml_attribute a = n.attribute(attr);
        if (!a) {
            if (required) error(where, fmt::format("missing attribute \"{}\"", attr));
            return def;
        }
        std::string_view s = a.value();
        int v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || p != s.data() + s.size()) {
            error(where, fmt::format("attribute \"{}\" must be a whole number, not \"{}\"", attr, s));
            return def;
        }
        return v;
    }

    // Absence is not an error here. objectBody relies on that by passing the current value as def,
    // so an attribute that is not written leaves the field as it was.
    float number(const pugi::xml_node& n, const char* attr, std::string_view where, float def = 0) {
        pugi::xml_attribute a = n.attribute(attr);
        if (!a) return def;
        char* end = nullptr;
        float v = std::strtof(a.value(), &end);
        // The first test catches text with no number at all, the second catches leftovers such as
        // the "px" of "12px".
        if (end == a.value() || *end) {
            error(where, fmt::format("attribute \"{}\" must be a number, not \"{}\"", attr, a.value()));
            return def;
        }
        return v;
    }

    void properties(const pugi::xml_node& parent, TmxProperties& out, std::string_view where) {
        // A parent without a properties element gives a null node with no children, so the loop
        // simply does not run.
        for (pugi::xml_node p : parent.child("properties").children("property")) {
            TmxProperty prop;
            prop.name = p.attribute("name").value();
            prop.type = p.attribute("type") ? p.attribute("type").value() : "string";
            // Text of several lines is written as the element's content.
            prop.value = p.attribute("value") ? p.attribute("value").value() : p.text().get();
            if (prop.name.empty()) {
                error(where, "a property without a name");
                continue;
            }
            // A template's property is replaced by the object's own of the same name.
            bool replaced = false;
            for (auto& q : out)
                if (q.name == prop.name) {
                    q = prop;
                    replaced = true;
                }
            // Names stay unique in the list. A replaced property keeps its old position, so the
            // order is that of first appearance.
            if (!replaced) out.push_back(std::move(prop));
        }
    }

    // Serves embedded tilesets and .tsx files alike. The size attributes are optional and read as
    // 0 when absent.
    void tilesetBody(const pugi::xml_node& ts, TmxTileset& out, std::string_view where) {
        out.name = ts.attribute("name").value();
        out.tileWidth = integer(ts, "tilewidth", where, false);
        out.tileHeight = integer(ts, "tileheight", where, false);
        out.tileCount = integer(ts, "tilecount", where, false);
        out.columns = integer(ts, "columns", where, false);
        out.image = ts.child("image").attribute("source").value();
        for (pugi::xml_node t : ts.children("tile")) {
            int id = integer(t, "id", where, true);
            if (pugi::xml_node img = t.child("image")) out.tileImages[id] = img.attribute("source").value();
            std::string type = t.attribute("type").value();
            // The tile's class may be written under either attribute; this one is read only when
            // type is absent or empty.
            if (type.empty()) type = t.attribute("class").value();
            if (!type.empty()) out.tileTypes[id] = type;
        }
    }

    void tileset(const pugi::xml_node& ts, std::vector<TmxTileset>& out) {
        TmxTileset t;
        // The first gid is read from the map's own element even when the rest comes from a .tsx
        // file, because it depends on the map and not on the tileset.
        t.firstGid = integer(ts, "firstgid", "<tileset>", true, 1);
        if (pugi::xml_attribute src = ts.attribute("source")) {
            t.source = src.value();
            std::filesystem::path path = dir / t.source;
            pugi::xml_document doc;
            pugi::xml_parse_result r = doc.load_file(path.c_str());
            std::string where = fmt::format("<tileset source=\"{}\">", t.source);
            if (!r) {
                error(where, fmt::format("cannot read {} ({})", path.string(), r.description()));
                // The tileset is left out of the map, and parsing goes on with the next element.
                return;
            }
            tilesetBody(doc.child("tileset"), t, where);
        } else {
            tilesetBody(ts, t, fmt::format("<tileset name=\"{}\">", ts.attribute("name").value()));
        }
        out.push_back(std::move(t));
    }

    // The layer is built locally and appended only at the end, so each early return leaves it out.
    // A layer that gets into the map has as many gids as width times height.
    void layer(const pugi::xml_node& l, TmxMap& map) {
        TmxTileLayer layer;
        layer.name = l.attribute("name").value();
        std::string where = fmt::format("<layer name=\"{}\">", layer.name);
        layer.width = integer(l, "width", where, true);
        layer.height = integer(l, "height", where, true);
        layer.visible = l.attribute("visible").as_int(1) != 0;
        properties(l, layer.properties, where);
        pugi::xml_node data = l.child("data");
        std::string encoding = data.attribute("encoding").value();
        // A missing encoding attribute, or a missing data element, reads as an empty string and is
        // reported as XML.
        if (encoding != "csv") {
            error(where,
                  fmt::format("tile data must be CSV, not \"{}\" (set the layer format to CSV in the editor)",
                              encoding.empty() ? "XML" : encoding));
            return;
        }
        std::string_view text = data.text().get();
        size_t i = 0;
        // Commas and white space are skipped alike, so line breaks between rows do not matter:
        // "1,2,\n3,4" gives 1, 2, 3, 4. An empty cell adds nothing, so "1,,2" gives two gids and
        // is caught by the count check below.
        while (i < text.size()) {
            while (i < text.size() && (text[i] == ',' || std::isspace(static_cast<unsigned char>(text[i]))))
                ++i;
            if (i >= text.size()) break;
            // Unsigned, because flip flags sit in the top bits: 2147483653 (0x80000005) would not
            // fit an int.
            uint32_t v = 0;
            auto [p, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
            if (ec != std::errc()) {
                error(where, fmt::format("bad tile number at \"{}\"", text.substr(i, 12)));
                return;
            }
            // Only the tile number is kept: 0x80000005 becomes 5.
            layer.gids.push_back(v & ~TmxMap::kFlipBits);
            i = size_t(p - text.data());
        }
        // Both factors are widened before multiplying, so large sizes do not overflow an int.
        if (layer.gids.size() != size_t(layer.width) * size_t(layer.height)) {
            error(where, fmt::format("has {} tiles for {} x {} cells", layer.gids.size(), layer.width,
                                     layer.height));
            return;
        }
        map.tileLayers.push_back(std::move(layer));
    }

    /// Reads an object's attributes over what it already holds (its template's values).
    void objectBody(const pugi::xml_node& o, TmxObject& obj, std::string_view where) {
        // Runs twice for an object with a template, first on the template's element and then on
        // its own, so only what is written replaces earlier values. With a template of width 16
        // and an object giving just x and y, the width stays 16.
        if (o.attribute("id")) obj.id = integer(o, "id", where, true);
        if (o.attribute("name")) obj.name = o.attribute("name").value();
        if (o.attribute("type")) obj.type = o.attribute("type").value();
        // Read after type, so class wins when an element has both.
        if (o.attribute("class")) obj.type = o.attribute("class").value();
        obj.x = number(o, "x", where, obj.x);
        obj.y = number(o, "y", where, obj.y);
        obj.width = number(o, "width", where, obj.width);
        obj.height = number(o, "height", where, obj.height);
        obj.rotation = number(o, "rotation", where, obj.rotation);
        if (o.attribute("visible")) obj.visible = o.attribute("visible").as_int(1) != 0;
        if (o.attribute("gid")) obj.gid = o.attribute("gid").as_uint() & ~TmxMap::kFlipBits;
        // Only ever set, so a point template makes a point object even when the object's own
        // element has no such child.
        if (o.child("point")) obj.point = true;
        properties(o, obj.properties, where);
    }

    void objectGroup(const pugi::xml_node& g, TmxMap& map) {
        TmxObjectGroup group;
        group.name = g.attribute("name").value();
        group.visible = g.attribute("visible").as_int(1) != 0;
        std::string where = fmt::format("<objectgroup name=\"{}\">", group.name);
        properties(g, group.properties, where);
        for (pugi::xml_node o : g.children("object")) {
            TmxObject obj;
            std::string ow = fmt::format("<object id=\"{}\">", o.attribute("id").value());
            // The template has to be applied before the object's own attributes, or its values
            // would overwrite them.
            if (pugi::xml_attribute t = o.attribute("template")) {
                obj.templateFile = t.value();
                std::filesystem::path path = dir / obj.templateFile;
                pugi::xml_document doc;
                pugi::xml_parse_result r = doc.load_file(path.c_str());
                // Two failures share this branch: a file that does not load, and one that loads
                // but holds no object. Either way the object is kept with just its own attributes.
                if (!r || !doc.child("template").child("object")) {
                    error(ow, fmt::format("cannot read the template {} ({})", path.string(),
                                          r ? "no <object> in it" : r.description()));
                } else {
                    objectBody(doc.child("template").child("object"), obj, ow);
                }
            }
            objectBody(o, obj, ow);
            group.objects.push_back(std::move(obj));
        }
        map.objectGroups.push_back(std::move(group));
    }
};

}  // namespace

// Gives nullopt for broken XML, a missing map element or sizes that are not positive. Other
// problems are only added to errors, including an unsupported orientation.
std::optional<TmxMap> TmxMap::parse(std::string_view xml, std::string_view fileName,
                                    const std::filesystem::path& dir, LoadErrors& errors) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) {
        errors.add(fmt::format("{}: not valid XML at byte {}: {}", fileName, r.offset, r.description()));
        return std::nullopt;
    }
    pugi::xml_node m = doc.child("map");
    if (!m) {
        errors.add(fmt::format("{}: no <map> element", fileName));
        return std::nullopt;
    }
    Parser p{std::string(fileName), dir, errors};
    TmxMap map;
    map.orientation = m.attribute("orientation") ? m.attribute("orientation").value() : "orthogonal";
    if (map.orientation != "orthogonal")
        p.error("<map>", fmt::format("orientation \"{}\" is not supported", map.orientation));
    map.width = p.integer(m, "width", "<map>", true);
    map.height = p.integer(m, "height", "<map>", true);
    map.tileWidth = p.integer(m, "tilewidth", "<map>", true);
    map.tileHeight = p.integer(m, "tileheight", "<map>", true);
    // Skipped once something has been reported, since a missing size reads as 0 and would
    // otherwise be named twice.
    if (!p.failed && (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0))
        p.error("<map>", "sizes must be positive");
    p.properties(m, map.properties, "<map>");
    // Only direct children with these three tags are read; others are passed over without a
    // message. Tile layers and object groups go to separate lists, so their order relative to each
    // other is not kept.
    for (pugi::xml_node n : m.children()) {
        std::string_view tag = n.name();
        if (tag == "tileset")
            p.tileset(n, map.tilesets);
        else if (tag == "layer")
            p.layer(n, map);
        else if (tag == "objectgroup")
            p.objectGroup(n, map);
    }
    // A broken layer or object is reported and left out; the rest of the map is usable.
    if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0) return std::nullopt;
    return map;
}

std::optional<TmxMap> TmxMap::load(const std::filesystem::path& file, LoadErrors& errors) {
    std::string err;
    auto text = readFile(file, err);
    if (!text) {
        errors.add(fmt::format("{}: missing map file ({})", file.string(), err));
        return std::nullopt;
    }
    // The map's own folder becomes the base for its tileset and template paths.
    return parse(*text, file.string(), file.parent_path(), errors);
}

// Picks the tileset with the highest firstGid not above the gid, whatever order they are listed
// in. With first gids 1 and 65, gid 70 belongs to the second and has local id 5.
std::string TmxMap::tileType(uint32_t gid) const {
    gid &= ~kFlipBits;
    const TmxTileset* in = nullptr;
    for (auto& t : tilesets)
        if (int(gid) >= t.firstGid && (!in || t.firstGid > in->firstGid)) in = &t;
    // Reached when the gid is below each firstGid, as the empty cell 0 is when they start at 1.
    if (!in) return {};
    auto it = in->tileTypes.find(int(gid) - in->firstGid);
    return it == in->tileTypes.end() ? std::string() : it->second;
}

}  // namespace eng
