/*
 * Turns a parsed tile map into a tree of scene objects under one inactive root, which is switched
 * on at the end. Tile layers come first, then each map object is instantiated from a template,
 * with its custom properties gathered into override JSON for Loader. References between map
 * objects cannot go through that JSON, so they wait in a pending list and are set through the
 * components' own field descriptions once the instances exist. Errors are collected with the file
 * and object they concern, and one bad object or property does not stop the others.
 */
#include "engine/scene/MapLoader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/assets/AssetPath.h"
#include "engine/assets/TmxMap.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"
#include "engine/scene/LoaderJson.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/World.h"

namespace eng {
namespace {

/// Sets one reference field of a component, found by name.
class ReferenceSetter final : public FieldSearch {
public:
    // Keeps a view and a reference, not copies, so the field name and the target must outlive the
    // search.
    ReferenceSetter(std::string_view field, SceneObject& target) : field_(field), target_(target) {}
    // Two flags, so that build can tell a missing field from a field whose type the target does
    // not fit.
    bool found = false, matched = false;

protected:
    void reference(std::string_view name, Ref<Object>& r, const std::type_info&,
                   Object* (*cast)(Object*)) override {
        if (name != field_) return;
        found = true;
        // The target object itself is tried first, then its components in order, and the first
        // that casts wins. A field of a component type thus finds that component on the target.
        Object* o = cast(&target_);
        for (size_t i = 0; !o && i < target_.components().size(); ++i)
            o = cast(target_.components()[i].get());
        // With no fitting object the field keeps the value it had.
        if (!o) return;
        r = Ref<Object>(o);
        matched = true;
    }

private:
    std::string_view field_;
    SceneObject& target_;
};

// A reference waiting for its target. `where` has two uses: it holds the child path until the
// instance exists, then build replaces it with the prefix for error messages.
struct PendingReference {
    SceneObject* holder;  ///< the object of the component
    std::string component, field;
    int targetId;
    std::string where;
};

/// A property's value as JSON, by its type; false when it does not read as one.
bool typedValue(const TmxProperty& p, Json& out) {
    const std::string& v = p.value;
    if (p.type == "string" || p.type == "file") {
        out = v;
    } else if (p.type == "int") {
        long long n = 0;
        // The whole text must be consumed, so "12px" fails, as do an empty text and a number too
        // large for long long.
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        if (ec != std::errc() || ptr != v.data() + v.size()) return false;
        out = n;
    } else if (p.type == "float") {
        char* end = nullptr;
        double d = std::strtod(v.c_str(), &end);
        // strtod reads an empty text as 0 without complaint, hence the separate test; `*end`
        // catches trailing characters such as the x in "1.5x".
        if (v.empty() || *end) return false;
        out = d;
    } else if (p.type == "bool") {
        if (v != "true" && v != "false") return false;
        out = v == "true";
    } else if (p.type == "color") {
        // The editor writes #AARRGGBB; our data reads #RRGGBBAA.
        if (v.size() == 9 && v[0] == '#')
            out = "#" + v.substr(3) + v.substr(1, 2);
        else if (v.size() == 7 && v[0] == '#')
            out = v;
        else
            return false;
    } else {
        // Object properties end here too, but build takes them out before it calls this.
        return false;
    }
    return true;
}

// Finds or adds the child entry of this name, so that several properties on one child share an
// entry. The reference points into a vector, and adding to `obj` later can invalidate it; build
// only goes on downward from it.
Json& childEntry(Json& obj, std::string_view name) {
    if (!obj.contains("children")) obj["children"] = Json::array();
    for (auto& c : obj["children"])
        if (c.value("name", "") == name) return c;
    obj["children"].push_back(Json{{"name", std::string(name)}});
    return obj["children"].back();
}

// One entry per type matters because Loader pairs entries of the same type with components in
// order: a second "Coin" entry would go to a second Coin component, not add to the first.
Json& componentEntry(Json& obj, std::string_view type) {
    if (!obj.contains("components")) obj["components"] = Json::array();
    for (auto& c : obj["components"])
        if (c.value("type", "") == type) return c;
    obj["components"].push_back(Json{{"type", std::string(type)}});
    return obj["components"].back();
}

// Compares the exact type name; the name of a base class does not match.
bool hasComponent(const SceneObject& o, std::string_view type) {
    for (auto& c : o.components())
        if (c->typeName() == type) return true;
    return false;
}

// The layer's own property wins over the map's, even when its value is empty, so the map can set a
// default for its layers.
std::string layerProperty(const TmxTileLayer& layer, const TmxMap& map, std::string_view name) {
    if (auto p = findProperty(layer.properties, name)) return p->value;
    if (auto p = findProperty(map.properties, name)) return p->value;
    return {};
}

void buildTileLayer(World& world, const TmxMap& map, const TmxTileLayer& layer, SceneObject* root,
                    std::string_view file, LoadErrors& errors) {
    SceneObject* obj = world.create(layer.name, root);
    auto* tiles = obj->add<Tilemap>();
    tiles->width = layer.width;
    tiles->height = layer.height;
    tiles->tileSize = 1;
    tiles->theme = layerProperty(layer, map, "theme");
    // Sized before the loop, which writes by index and flips the rows: with width 4 and height 3,
    // cell 0 takes gid 8, the start of the last row in the file.
    tiles->cells.resize(layer.gids.size());
    // The editor's rows run from the top; ours from the bottom.
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x)
            tiles->cells[size_t(y * layer.width + x)] =
                int(layer.gids[size_t((layer.height - 1 - y) * layer.width + x)]);
    // Leaves before the object layer is chosen, so a tilemap without a collider keeps the layer it
    // was created with. The test is on text: only "false" counts.
    if (layerProperty(layer, map, "collider") == "false") return;
    std::string layerName = layerProperty(layer, map, "layer");
    if (!layerName.empty()) {
        int l = Layers::index(layerName);
        if (l < 0)
            errors.add(
                fmt::format("{}: <layer name=\"{}\">: property \"layer\" names an unknown layer \"{}\"", file,
                            layer.name, layerName));
        else
            obj->setLayer(l);
    } else if (int ground = Layers::index("Ground"); ground >= 0) {
        obj->setLayer(ground);
    }
    auto* collider = obj->add<TilemapCollider2D>();
    if (layerProperty(layer, map, "trigger") == "true") collider->setTrigger(true);
}

}  // namespace

// Returns the root even when objects failed, so callers must look at `errors` to learn whether the
// map is complete.
SceneObject* MapLoader::build(World& world, const TmxMap& map, std::string_view name, std::string_view file,
                              SceneObject* parent, LoadErrors& errors) {
    SceneObject* root = world.create(std::string(name), parent);
    // Everything is built inactive and switched on together: every creation step of the map
    // precedes any start step.
    root->setActive(false);
    for (auto& layer : map.tileLayers)
        buildTileLayer(world, map, layer, root, file, errors);

    // Keyed by map object id across all groups, so a reference may cross groups or point to an
    // object listed later.
    std::map<int, SceneObject*> built;
    std::vector<PendingReference> pending;
    const float tw = float(map.tileWidth), th = float(map.tileHeight);
    for (auto& group : map.objectGroups)
        for (auto& o : group.objects) {
            std::string where = o.name.empty() ? fmt::format("{}: object {}", file, o.id)
                                               : fmt::format("{}: object {} \"{}\"", file, o.id, o.name);
            // A tile object dropped from the objects tileset takes its template from the tile.
            std::string tmpl = o.type.empty() && o.gid ? map.tileType(o.gid) : o.type;
            // An explicit property beats both the object's class and the tile's.
            if (auto p = findProperty(o.properties, "template")) tmpl = p->value;
            if (tmpl.empty()) {
                errors.add(
                    fmt::format("{}: names no template (set its class or a \"template\" property)", where));
                continue;
            }
            // "Coin" becomes "templates/Coin", while "props/Coin" stays as it is.
            if (tmpl.find('/') == std::string::npos) tmpl = "templates/" + tmpl;
            // Loader's messages are gathered apart so that each can be prefixed with the map
            // object that caused it.
            LoadErrors local;
            const Template* proto = Loader::loadTemplate(world, tmpl, local);
            if (!proto) {
                std::string why = local.lines.empty() ? std::string() : " (" + local.lines.front() + ")";
                errors.add(fmt::format("{}: unknown template \"{}\"{}", where, tmpl, why));
                for (size_t i = 1; i < local.lines.size(); ++i)
                    errors.add(fmt::format("{}: {}", where, local.lines[i]));
                continue;
            }

            // Holds only what differs from the template. Visibility and name go in first, so an
            // "active" or "name" property read below replaces them.
            Json over = Json::object();
            if (!o.name.empty()) over["name"] = o.name;
            if (!o.visible) over["active"] = false;
            std::vector<PendingReference> refs;
            std::map<std::string, std::string> raw;
            for (auto& p : o.properties) {
                // Recorded before any check, so placedInMap also receives the template property
                // and those rejected below.
                raw[p.name] = p.value;
                if (p.name == "template") continue;
                std::string_view pname = p.name;
                // "Body/Arm:Gun.rate" splits into path "Body/Arm", component "Gun" and field
                // "rate"; "Gun.rate" has an empty path, meaning the instance's root.
                size_t colon = pname.find(':');
                std::string_view path =
                    colon == std::string_view::npos ? std::string_view{} : pname.substr(0, colon);
                std::string_view rest = colon == std::string_view::npos ? pname : pname.substr(colon + 1);
                size_t dot = rest.find('.');
                auto fail = [&](std::string why) {
                    errors.add(fmt::format("{}: property \"{}\": {}", where, p.name, why));
                };
                if (p.type == "object") {
                    int id = 0;
                    auto [ptr, ec] = std::from_chars(p.value.data(), p.value.data() + p.value.size(), id);
                    if (ec != std::errc() || dot == std::string_view::npos) {
                        fail("an object property needs the form Component.field and an object");
                        continue;
                    }
                    if (id == 0) continue;  // the editor's "no object"
                    // The target may not be built yet, so only its id is kept. The last member
                    // carries the child path for now.
                    refs.push_back({nullptr, std::string(rest.substr(0, dot)),
                                    std::string(rest.substr(dot + 1)), id, std::string(path)});
                    continue;
                }
                Json value;
                if (!typedValue(p, value)) {
                    fail(fmt::format("\"{}\" is not a valid {}", p.value, p.type));
                    continue;
                }
                if (dot == std::string_view::npos) {
                    if (!path.empty() || (pname != "active" && pname != "scale" && pname != "name")) {
                        fail(
                            "not a known property (use Component.field, Child:Component.field, active, scale "
                            "or name)");
                        continue;
                    }
                    over[std::string(pname)] = value;
                    continue;
                }
                std::string_view comp = rest.substr(0, dot), field = rest.substr(dot + 1);
                const SceneObject* target =
                    path.empty() ? proto->prototype() : proto->prototype()->find(path);
                // Checked against the prototype, since childEntry would otherwise make an entry
                // for a misspelt child.
                if (!target) {
                    fail(fmt::format("the template has no child \"{}\"", path));
                    continue;
                }
                if (!hasComponent(*target, comp)) {
                    fail(fmt::format("the template has no component {} there", comp));
                    continue;
                }
                // Walks down one name at a time: for "Body/Arm" it takes "Body", restarts at 5,
                // takes "Arm" and stops at 8. An empty path leaves `entry` at the object itself.
                Json* entry = &over;
                size_t start = 0;
                while (start < path.size()) {
                    size_t slash = path.find('/', start);
                    entry = &childEntry(*entry, path.substr(start, slash - start));
                    start = slash == std::string_view::npos ? path.size() : slash + 1;
                }
                componentEntry(*entry, comp)[std::string(field)] = value;
            }

            SceneObject* inst =
                Loader::instantiate(world, tmpl, over.empty() ? "" : over.dump(), root, local);
            for (auto& l : local.lines)
                errors.add(fmt::format("{}: {}", where, l));
            // An object that fails here never enters `built`, so references to it are reported
            // below.
            if (!inst) continue;
            // Rectangles and tiles are placed by their centre; a tile object's y is its bottom.
            // The editor turns them clockwise about their (x, y), with y pointing down.
            glm::vec2 size(o.width / tw, o.height / th);
            // With 32-pixel tiles and a map 10 tiles high, an unturned 64 by 32 rectangle at (64,
            // 32) has half (32, 16) and centre (96, 48), which gives world position (3, 8.5).
            glm::vec2 half(o.width * 0.5f, o.gid ? -o.height * 0.5f : o.height * 0.5f);
            float c = std::cos(glm::radians(o.rotation)), s = std::sin(glm::radians(o.rotation));
            glm::vec2 px(o.x + c * half.x - s * half.y, o.y + s * half.x + c * half.y);
            if (o.point) px = {o.x, o.y};
            glm::vec2 at(px.x / tw, float(map.height) - px.y / th);
            // The map has no depth, so z stays as the template set it.
            inst->setLocalPosition(glm::vec3(at, inst->localPosition().z));
            // Negated because clockwise with y down is a negative turn with y up; it adds to the
            // template's own rotation.
            if (o.rotation != 0) inst->setLocalEuler(inst->localEuler() + glm::vec3(0, 0, -o.rotation));
            built[o.id] = inst;
            for (auto& r : refs) {
                // Looked up in the instance, not the prototype, so that the reference is set on
                // this copy alone.
                r.holder = r.where.empty() ? inst : inst->find(r.where);
                r.where = fmt::format("{}: property \"{}{}{}.{}\"", where, r.where,
                                      r.where.empty() ? "" : ":", r.component, r.field);
                pending.push_back(std::move(r));
            }
            std::vector<MapPlaced*> placed;
            inst->getAllInChildren(placed, true);
            // Runs before references between map objects are set, and objects later in the map do
            // not exist yet, so implementers cannot rely on either here.
            for (auto* m : placed)
                m->placedInMap(o.point || o.gid ? glm::vec2(0) : size,
                               raw);  // a tile's size is its picture's
        }

    // References between map objects, now that all exist.
    for (auto& r : pending) {
        auto target = built.find(r.targetId);
        if (target == built.end()) {
            errors.add(fmt::format("{}: refers to object {}, which was not built", r.where, r.targetId));
            continue;
        }
        // Stays null when the child path led nowhere or the component is absent; both give the
        // same error.
        Component* holder = nullptr;
        if (r.holder)
            for (auto& c : r.holder->components())
                if (c->typeName() == r.component) {
                    holder = c.get();
                    break;
                }
        if (!holder) {
            errors.add(fmt::format("{}: the instance has no component {} there", r.where, r.component));
            continue;
        }
        ReferenceSetter set(r.field, *target->second);
        // describe shows the component's fields to the setter, which writes the reference in
        // place.
        holder->describe(set);
        if (!set.found)
            errors.add(fmt::format("{}: {} has no reference field \"{}\"", r.where, r.component, r.field));
        else if (!set.matched)
            errors.add(fmt::format("{}: object {} is not of the field's type", r.where, r.targetId));
    }
    // Comes after the references are set, so start steps already see them.
    root->setActive(true);
    return root;
}

// Returns null only when the map itself does not load; errors in single objects still give a root.
SceneObject* MapLoader::load(World& world, std::string_view path, SceneObject* parent, LoadErrors& errors) {
    std::filesystem::path file = assetFile(path, ".tmx");
    auto map = TmxMap::load(file, errors);
    if (!map) return nullptr;
    // Messages name the real file: "maps/one" is shown as "maps/one.tmx", and the root is named
    // "one" after the stem.
    std::string shown =
        std::string(path) +
        (file.extension() == ".tmx" && !std::string_view(path).ends_with(".tmx") ? ".tmx" : "");
    return build(world, *map, file.stem().string(), shown, parent, errors);
}

}  // namespace eng
