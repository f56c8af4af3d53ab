// Gives the maps' objects their pictures in the map editor.
//
//     maptiles [--pictures] [MAP.tmx ...]
//
// `--pictures` draws every template a map can place with the game's own renderer, at the
// maps' scale (32 pixels a unit), into assets/Level/objects/, and writes the objects tileset
// assets/Level/objects.tsx: one tile a template, whose class names the template. A tile's
// id is kept from one run to the next, so that the maps' objects keep their pictures.
//
// Each MAP given is rewritten so that its objects of those templates are tile objects of
// that tileset: the editor and its map rasteriser then draw them with their pictures. A
// picture is centred on its template's origin; the game places a tile object by its middle,
// so the object stays where it was. Rectangles (lava, spike rows, bridges) stay rectangles:
// their size is the designer's.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPixelsPerUnit = 32;
constexpr int kFrame = 512;  ///< the square drawn for one template: 16 units

/// Templates a map does not place, or whose picture is not theirs to give.
bool placeable(const std::string& key) {
    static const char* const skip[] = {
        "templates/level/gameplay_flow", "templates/level/standing_", "templates/level/scenery_",
        "templates/level/lava",          "templates/items/fx_",       "templates/items/cage_rescue_base",
        "templates/items/key_rescue",    "templates/traps/arrow",     "templates/traps/bomb",
        "templates/traps/rope_",
    };
    for (const char* s : skip) {
        std::string p = s;
        bool prefix = p.back() == '_';
        if (prefix ? key.starts_with(p) : key == p) return false;
    }
    return true;
}

/// What stands for a template in its picture: the enemy a spot is replaced by, the item a
/// pick-up spot spawns, the hero for the hero's start. Marks without a body of their own
/// show the editor's small signs.
std::string shownBy(const std::string& key) {
    static const std::map<std::string, std::string> by = {
        {"templates/level/player_point", "templates/hero"},
        {"templates/level/item_weapon", "templates/items/weapon_sword"},
        {"templates/level/item_coin", "templates/items/coin"},
        {"templates/items/coin_line", "templates/items/coin"},
        {"templates/level/item_health", "templates/items/heal"},
        {"templates/level/item_savepoint", "templates/items/savepoint"},
        {"templates/level/item_win_door", "templates/items/door_win"},
    };
    if (auto it = by.find(key); it != by.end()) return it->second;
    const std::string spot = "templates/level/enemy_";
    if (key.starts_with(spot)) return "templates/enemies/" + key.substr(spot.size());
    return key;
}

/// Signs for marks that have no picture in the game.
std::string sign(const std::string& key) {
    if (key == "templates/level/anchor") return "art/editor/anchor.svg";
    if (key == "templates/level/level_data") return "art/editor/level.svg";
    return {};
}

std::string pictureName(const std::string& key) {
    std::string n = key.substr(std::string("templates/").size());
    std::replace(n.begin(), n.end(), '/', '_');
    return n + ".png";
}

std::vector<std::string> templateKeys() {
    std::vector<std::string> keys;
    fs::path root = eng::assetRoot() / "templates";
    for (const char* dir : {"level", "items", "traps", "props", "bosses"}) {
        std::error_code ec;
        for (auto& e : fs::directory_iterator(root / dir, ec)) {
            if (e.path().extension() != ".json") continue;
            std::string key = std::string("templates/") + dir + "/" + e.path().stem().string();
            // Of the bosses' folder a map places the arenas and the lamps that fan bullets.
            std::string stem = e.path().stem().string();
            if (std::string(dir) == "bosses" && !stem.starts_with("arena_") && stem != "bullet_fan") continue;
            if (placeable(key)) keys.push_back(key);
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

struct Tile {
    int id = 0;
    std::string type, image;
    int width = 0, height = 0;
};

/// Writes a document as the editor does: one-space indents, empty elements closed by "/>".
bool save(const pugi::xml_document& doc, const fs::path& file) {
    std::ostringstream out;
    doc.save(out, " ", pugi::format_default, pugi::encoding_utf8);
    std::string text = out.str();
    for (size_t at = 0; (at = text.find("\" />", at)) != std::string::npos;)
        text.replace(at, 4, "\"/>");
    std::ofstream f(file, std::ios::binary);
    f << text;
    return bool(f.flush());
}

std::map<std::string, Tile> readTileset(const fs::path& file) {
    std::map<std::string, Tile> tiles;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return tiles;
    for (pugi::xml_node t : doc.child("tileset").children("tile")) {
        Tile tile;
        tile.id = t.attribute("id").as_int();
        tile.type = t.attribute("type").value();
        tile.image = t.child("image").attribute("source").value();
        tile.width = t.child("image").attribute("width").as_int();
        tile.height = t.child("image").attribute("height").as_int();
        if (!tile.type.empty()) tiles[tile.type] = tile;
    }
    return tiles;
}

bool writeTileset(const fs::path& file, const std::map<std::string, Tile>& tiles) {
    std::vector<const Tile*> byId;
    int maxW = 1, maxH = 1;
    for (auto& [_, t] : tiles) {
        byId.push_back(&t);
        maxW = std::max(maxW, t.width);
        maxH = std::max(maxH, t.height);
    }
    std::sort(byId.begin(), byId.end(), [](auto* a, auto* b) { return a->id < b->id; });
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto ts = doc.append_child("tileset");
    ts.append_attribute("version") = "1.10";
    ts.append_attribute("tiledversion") = "1.10.2";
    ts.append_attribute("name") = "objects";
    ts.append_attribute("tilewidth") = maxW;
    ts.append_attribute("tileheight") = maxH;
    ts.append_attribute("tilecount") = int(byId.size());
    ts.append_attribute("columns") = 0;
    auto grid = ts.append_child("grid");
    grid.append_attribute("orientation") = "orthogonal";
    grid.append_attribute("width") = 1;
    grid.append_attribute("height") = 1;
    for (auto* t : byId) {
        auto n = ts.append_child("tile");
        n.append_attribute("id") = t->id;
        n.append_attribute("type") = t->type.c_str();
        auto img = n.append_child("image");
        img.append_attribute("source") = t->image.c_str();
        img.append_attribute("width") = t->width;
        img.append_attribute("height") = t->height;
    }
    return save(doc, file);
}

eng::SceneObject* rootOf(eng::SceneObject* o) {
    while (o->parent())
        o = o->parent();
    return o;
}

/// Hides everything of the scene but the camera and `keep`, so that only what is drawn for
/// a template shows (the game's services put up screens of their own as they start).
void emptyStage(eng::World& world, eng::Camera2D& cam, eng::SceneObject* keep) {
    for (auto& root : world.roots())
        if (root.get() != rootOf(&cam.object()) && root.get() != keep) root->setActive(false);
}

/// Draws `what` (a template, or an SVG sign) alone at the origin, on black and on white, and
/// writes the picture with its transparency, cut to a box centred on the origin.
bool drawPicture(brick::Game& game, eng::Camera2D& cam, const std::string& what, const fs::path& out,
                 int& width, int& height) {
    eng::World& world = game.world();
    auto* renderer = game.engine().service<eng::Renderer>();
    eng::SceneObject* inst = nullptr;
    if (what.ends_with(".svg")) {
        inst = world.create("Sign");
        auto* sr = inst->add<eng::SpriteRenderer>();
        std::string err;
        sr->sprite.path = what;
        sr->sprite.ptr = eng::Sprite::load((eng::assetRoot() / what).string(), err);
        if (!sr->sprite) {
            std::fprintf(stderr, "%s: %s\n", what.c_str(), err.c_str());
            return false;
        }
    } else {
        eng::LoadErrors errors;
        inst = eng::Loader::instantiate(world, what, "", nullptr, errors);
        for (auto& l : errors.lines)
            std::fprintf(stderr, "%s: %s\n", what.c_str(), l.c_str());
        if (!inst) return false;
    }
    inst->setPosition({0, 0, 0});
    // A few frames, so that rigs take their first pose and things built at start exist.
    for (int i = 0; i < 3; ++i)
        game.frame(1.0f / 60);
    inst->setPosition({0, 0, 0});
    emptyStage(world, cam, inst);
    renderer->resize(kFrame, kFrame);
    cam.object().setPosition({0, 0, cam.object().position().z});
    cam.orthographicSize = float(kFrame) / kPixelsPerUnit / 2;
    auto shot = [&](eng::Color bg) {
        cam.background = bg;
        renderer->drawFrame();
        return renderer->pixels();
    };
    std::vector<uint32_t> black = shot(eng::Color{0, 0, 0, 1}), white = shot(eng::Color{1, 1, 1, 1});
    world.destroy(inst);
    game.frame(1.0f / 60);
    if (black.size() != size_t(kFrame * kFrame) || white.size() != black.size()) return false;

    std::vector<uint32_t> rgba(black.size());
    int minX = kFrame, minY = kFrame, maxX = -1, maxY = -1;
    for (int y = 0; y < kFrame; ++y)
        for (int x = 0; x < kFrame; ++x) {
            size_t i = size_t(y * kFrame + x);
            int a = 255, c[3];
            for (int k = 0; k < 3; ++k) {
                int b = int(black[i] >> (16 - 8 * k)) & 255, w = int(white[i] >> (16 - 8 * k)) & 255;
                a = std::min(a, 255 - std::max(0, w - b));
                c[k] = b;
            }
            if (a > 0)
                for (int& v : c)
                    v = std::min(255, v * 255 / a);
            rgba[i] = uint32_t(a) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | uint32_t(c[2]);
            if (a > 8) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    if (maxX < 0) {
        std::fprintf(stderr, "%s: nothing is drawn\n", what.c_str());
        return false;
    }
    const int mid = kFrame / 2;
    int halfW = std::max({mid - minX, maxX + 1 - mid, 4}), halfH = std::max({mid - minY, maxY + 1 - mid, 4});
    width = 2 * halfW, height = 2 * halfH;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                rgba[size_t((mid - halfH + y) * kFrame + mid - halfW + x)];
    bool ok = IMG_SavePNG(s, out.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool drawPictures(std::map<std::string, Tile>& tiles, const fs::path& levelDir) {
    brick::GameOptions go;
    go.window = false;
    go.audio = false;
    go.inMemoryPrefs = true;
    go.dataDir = fs::temp_directory_path() / "bm-maptiles";
    go.seed = 1;
    brick::Game game(go);
    if (!game.ok()) return false;
    game.frame(1.0f / 60);
    auto* cam = game.world().findObjectOfType<eng::Camera2D>();
    if (!cam) return false;
    fs::create_directories(levelDir / "objects");
    int nextId = 0;
    for (auto& [_, t] : tiles)
        nextId = std::max(nextId, t.id + 1);
    bool ok = true;
    for (const std::string& key : templateKeys()) {
        std::string what = sign(key).empty() ? shownBy(key) : sign(key);
        Tile& t = tiles[key];
        if (t.type.empty()) {
            t.type = key;
            t.id = nextId++;
        }
        t.image = "objects/" + pictureName(key);
        if (!drawPicture(game, *cam, what, levelDir / t.image, t.width, t.height)) {
            std::fprintf(stderr, "%s: no picture\n", key.c_str());
            ok = false;
        }
    }
    return writeTileset(levelDir / "objects.tsx", tiles) && ok;
}

/// The first gid after every tileset the map has.
int nextFirstGid(pugi::xml_node map, const fs::path& dir) {
    int next = 1;
    for (pugi::xml_node ts : map.children("tileset")) {
        int first = ts.attribute("firstgid").as_int(1), count = ts.attribute("tilecount").as_int(0);
        if (auto src = ts.attribute("source")) {
            pugi::xml_document doc;
            if (doc.load_file((dir / src.value()).c_str()))
                count = doc.child("tileset").attribute("tilecount").as_int(0);
        }
        next = std::max(next, first + count);
    }
    return next;
}

bool convertMap(const fs::path& file, const std::map<std::string, Tile>& tiles, const fs::path& levelDir) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str(),
                       pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single)) {
        std::fprintf(stderr, "%s: cannot read\n", file.c_str());
        return false;
    }
    pugi::xml_node map = doc.child("map");
    const fs::path dir = file.parent_path();
    const std::string source = fs::relative(levelDir / "objects.tsx", dir).generic_string();
    int firstGid = 0;
    for (pugi::xml_node ts : map.children("tileset"))
        if (ts.attribute("source").value() == source) firstGid = ts.attribute("firstgid").as_int();
    std::map<int, const Tile*> byGid;
    if (!firstGid) {
        firstGid = nextFirstGid(map, dir);
        pugi::xml_node last;
        for (pugi::xml_node ts : map.children("tileset"))
            last = ts;
        pugi::xml_node ts = last ? map.insert_child_after("tileset", last) : map.prepend_child("tileset");
        ts.append_attribute("firstgid") = firstGid;
        ts.append_attribute("source") = source.c_str();
    }
    for (auto& [_, t] : tiles)
        byGid[firstGid + t.id] = &t;
    int changed = 0;
    for (pugi::xml_node group : map.children("objectgroup"))
        for (pugi::xml_node o : group.children("object")) {
            std::string type = o.attribute("type").value();
            auto it = tiles.find(type);
            if (it == tiles.end()) continue;
            const Tile& t = it->second;
            const bool point = bool(o.child("point"));
            const unsigned gid = o.attribute("gid").as_uint();
            if (!point && !gid) continue;  // a rectangle keeps its size
            // Where the game puts the object: its point, or the middle of its tile.
            double x = o.attribute("x").as_double(), y = o.attribute("y").as_double();
            double r = o.attribute("rotation").as_double() * M_PI / 180, c = std::cos(r), s = std::sin(r);
            if (gid) {
                auto old = byGid.find(int(gid & 0x0fffffffu));
                double w = o.attribute("width").as_double(old != byGid.end() ? old->second->width : 0);
                double h = o.attribute("height").as_double(old != byGid.end() ? old->second->height : 0);
                x += c * w / 2 + s * h / 2;
                y += s * w / 2 - c * h / 2;
            }
            const double w = t.width, h = t.height;
            auto set = [&](const char* name, double v) {
                char text[32];
                std::snprintf(text, sizeof text, "%.6g", std::round(v * 1000) / 1000);
                (o.attribute(name) ? o.attribute(name) : o.append_attribute(name)) = text;
            };
            o.remove_child("point");
            set("x", x - (c * w / 2 + s * h / 2));
            set("y", y - (s * w / 2 - c * h / 2));
            (o.attribute("gid") ? o.attribute("gid") : o.append_attribute("gid")) =
                unsigned(firstGid + t.id) | (gid & 0xf0000000u);
            set("width", w);
            set("height", h);
            ++changed;
        }
    if (!save(doc, file)) {
        std::fprintf(stderr, "%s: cannot write\n", file.c_str());
        return false;
    }
    std::printf("%s: %d objects\n", file.c_str(), changed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool pictures = false;
    std::vector<fs::path> maps;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--pictures")
            pictures = true;
        else if (a.ends_with(".tmx"))
            maps.emplace_back(a);
        else {
            std::fprintf(stderr, "usage: maptiles [--pictures] [MAP.tmx ...]\n");
            return 2;
        }
    }
    const fs::path levelDir = eng::assetRoot() / "Level";
    std::map<std::string, Tile> tiles = readTileset(levelDir / "objects.tsx");
    bool ok = true;
    if (pictures) ok = drawPictures(tiles, levelDir);
    if (tiles.empty()) {
        std::fprintf(stderr, "%s has no tiles: run with --pictures first\n",
                     (levelDir / "objects.tsx").c_str());
        return 1;
    }
    for (auto& m : maps)
        ok = convertMap(m, tiles, levelDir) && ok;
    return ok ? 0 : 1;
}
