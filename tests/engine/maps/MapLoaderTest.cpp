/*
 * Checks map loading in two stages: TmxMap turns map text into plain data, and MapLoader turns a
 * map file into scene objects with components and colliders. The fixture points the asset root at
 * the test data and registers the component types by name before a test runs, since the maps name
 * them in their properties. Both stages collect problems in a LoadErrors and keep what they could
 * read, so the tests check the result and the messages side by side. Asset root, loader cache,
 * layers and registry are shared by the whole process, which is why the fixture resets the first
 * three around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetPath.h"
#include "engine/assets/TmxMap.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"
#include "engine/scene/MapLoader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

class Coin final : public Component {
public:
    int value = 1;
    Color tint;
    // The names given here are the ones a map uses after the dot, as in "Coin.value". A name not
    // listed here cannot be set from a map.
    void describe(Fields& f) override {
        f("value", value);
        f("tint", tint);
    }
};
class Sparkle final : public Component {
public:
    float rate = 1;
    void describe(Fields& f) override { f("rate", rate); }
};
class Door final : public Component {};
class Lever final : public Component {
public:
    // Set from a map property that points at another object; the loader has to find the Door
    // component on it.
    Ref<Door> door;
    void describe(Fields& f) override { f("door", door); }
};
// Records what the loader passes to placedInMap, so a test can look at it after loading.
class WindZone final : public Component, public MapPlaced {
public:
    float strength = 1;
    glm::vec2 size{0};
    std::map<std::string, std::string> props;
    // Starts true so that a false value proves placedInMap ran, and ran while the object was
    // inactive.
    bool activeWhenPlaced = true;
    void describe(Fields& f) override { f("strength", strength); }
    void placedInMap(glm::vec2 s, const std::map<std::string, std::string>& p) override {
        size = s;
        props = p;
        activeWhenPlaced = object().activeInHierarchy();
    }
};

// Built from this source file's own path, so the tests do not depend on the working directory.
const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "../../data";

class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = assetRoot();
        setAssetRoot(kData);
        Loader::clearCache();
        Layers::reset();
        registerPhysicsTypes();
        Registry::add<Coin>("Coin");
        Registry::add<Sparkle>("Sparkle");
        Registry::add<Door>("Door");
        Registry::add<Lever>("Lever");
        Registry::add<WindZone>("WindZone");
    }
    // The world is emptied first, while the cache and layers its objects were built with still
    // exist.
    void TearDown() override {
        world.clear();
        Loader::clearCache();
        Layers::reset();
        setAssetRoot(saved_);
    }
    // True when a single error line holds all the words. Words spread over two lines do not count,
    // so a match ties the file, the object and the cause together in one message.
    bool mentions(const LoadErrors& e, std::initializer_list<std::string_view> words) {
        for (auto& l : e.lines) {
            bool all = true;
            for (auto w : words)
                all = all && l.find(w) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    World world;
    // Takes the world by reference, so it must be declared after it: members are built in this
    // order and destroyed in reverse.
    Physics2D physics{world};
    std::filesystem::path saved_;
};

TEST_F(MapTest, ParsesTilesetsLayersObjectsAndProperties) {
    LoadErrors errors;
    auto map = TmxMap::load(kData / "Level/Tiny.tmx", errors);
    ASSERT_TRUE(map) << errors.joined();
    EXPECT_EQ(map->width, 8);
    EXPECT_EQ(map->height, 5);
    EXPECT_EQ(map->tileWidth, 32);
    EXPECT_EQ(findProperty(map->properties, "theme")->value, "Jungle");

    ASSERT_EQ(map->tilesets.size(), 2u);
    EXPECT_EQ(map->tilesets[0].source, "terrain.tsx");
    EXPECT_EQ(map->tilesets[0].image, "../art/terrain.png");
    EXPECT_EQ(map->tilesets[0].columns, 3);
    // The second tileset starts at global id 10, so its local tile 1, checked next, is global id
    // 11 in a layer.
    EXPECT_EQ(map->tilesets[1].firstGid, 10);
    EXPECT_EQ(map->tilesets[1].tileImages.at(1), "../art/rock.svg");

    ASSERT_EQ(map->tileLayers.size(), 2u);
    const auto& ground = map->tileLayers[0];
    EXPECT_EQ(ground.gids.size(), 40u);
    // Cells run row by row from the top: index 22 is 2 * 8 + 6, so column 6 of the third row down.
    // With 5 rows that is row 2 counted from the bottom, where the scene test finds the same tile.
    EXPECT_EQ(ground.gids[22], 2u);
    EXPECT_EQ(ground.gids[35], 1u);  // written flipped: the flag is masked off

    ASSERT_EQ(map->objectGroups.size(), 1u);
    const auto& objs = map->objectGroups[0].objects;
    ASSERT_EQ(objs.size(), 10u);
    EXPECT_TRUE(objs[0].point);
    EXPECT_EQ(findProperty(objs[0].properties, "Coin.tint")->type, "color");
    // From its .tx template: name, type and a property.
    EXPECT_EQ(objs[1].templateFile, "coin.tx");
    EXPECT_EQ(objs[1].name, "Coin B");
    EXPECT_EQ(objs[1].type, "coin");
    EXPECT_EQ(findProperty(objs[1].properties, "Coin.value")->value, "3");
    EXPECT_FLOAT_EQ(objs[1].x, 80);
    EXPECT_EQ(objs[2].type, "door");  // written as "class"
    EXPECT_FLOAT_EQ(objs[2].height, 64);
    EXPECT_FALSE(objs[8].visible);
    EXPECT_FLOAT_EQ(objs[5].rotation, -90);
}

TEST_F(MapTest, ParseErrorsNameTheFileAndTheElement) {
    LoadErrors errors;
    auto map =
        TmxMap::parse(R"(<map orientation="orthogonal" width="2" height="1" tilewidth="16" tileheight="16">
        <layer name="Packed" width="2" height="1"><data encoding="base64">AAAA</data></layer>
        <layer name="Short" width="2" height="1"><data encoding="csv">1</data></layer>
        <layer name="Fine" width="2" height="1"><data encoding="csv">1,0</data></layer></map>)",
                      "broken.tmx", ".", errors);
    ASSERT_TRUE(map);  // what is readable is kept
    // Two of the three layers are dropped, one for its encoding and one for having 1 cell where 2
    // x 1 needs 2. Only "Fine" is left.
    EXPECT_EQ(map->tileLayers.size(), 1u);
    EXPECT_TRUE(mentions(errors, {"broken.tmx", "Packed", "CSV"})) << errors.joined();
    EXPECT_TRUE(mentions(errors, {"broken.tmx", "Short", "1 tiles for 2 x 1"})) << errors.joined();

    LoadErrors bad;
    EXPECT_FALSE(TmxMap::parse("<map width=", "torn.tmx", ".", bad));
    EXPECT_TRUE(mentions(bad, {"torn.tmx", "XML"}));
    LoadErrors sizes;
    // A bad size fails the whole map, unlike a bad layer, and the message names the element and
    // the attribute.
    EXPECT_FALSE(TmxMap::parse(R"(<map width="x" height="1" tilewidth="16" tileheight="16"/>)", "sizes.tmx",
                               ".", sizes));
    EXPECT_TRUE(mentions(sizes, {"sizes.tmx", "<map>", "width"}));
    LoadErrors missing;
    EXPECT_EQ(MapLoader::load(world, "Level/Nowhere", nullptr, missing), nullptr);
    EXPECT_TRUE(mentions(missing, {"Nowhere.tmx", "missing"}));
}

TEST_F(MapTest, BuildsTerrainAndTemplatedObjectsWithTheirOverrides) {
    // Must be set before loading: the tile layer of the same name is expected on layer 3 further
    // down.
    Layers::set(3, "Ground");
    LoadErrors errors;
    SceneObject* root = MapLoader::load(world, "Level/Tiny", nullptr, errors);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Tiny");
    EXPECT_TRUE(root->activeInHierarchy());

    // Terrain: row 0 is the bottom, the collider on the Ground layer; decoration has none.
    SceneObject* ground = root->find("Ground");
    ASSERT_NE(ground, nullptr);
    auto* tiles = ground->get<Tilemap>();
    EXPECT_EQ(tiles->width, 8);
    EXPECT_EQ(tiles->theme, "Jungle");
    EXPECT_EQ(tiles->at(3, 0), 1);
    EXPECT_EQ(tiles->at(6, 2), 2);
    EXPECT_EQ(tiles->at(6, 3), 0);
    EXPECT_EQ(ground->layer(), 3);
    EXPECT_NE(ground->get<TilemapCollider2D>(), nullptr);
    EXPECT_EQ(root->find("Decor")->get<TilemapCollider2D>(), nullptr);
    // No physics step has run since loading, so the collider must already be there for queries.
    // From y = 4 the ray travels 3 and stops at y = 1, the top of the bottom row.
    RaycastHit2D floor = physics.raycast({0.5f, 4}, {0, -1});
    ASSERT_TRUE(floor);
    EXPECT_NEAR(floor.distance, 3, 1e-4);
    // Column 6 has a tile in row 2 and none in row 3, so its top is at y = 3, a distance of 1 from
    // the start.
    EXPECT_NEAR(physics.raycast({6.5f, 4}, {0, -1}).distance, 1, 1e-4);  // the ledge

    // A point object at (48, 112) px is at (1.5, 5 - 3.5) in tiles.
    SceneObject* a = root->find("Coin A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->position(), glm::vec3(1.5f, 1.5f, 0));
    // Coin starts with 1, so 5 can only have come from the loaded data. The Glow child's rate of
    // 2.5 shows the same for an object below the root of the template.
    EXPECT_EQ(a->get<Coin>()->value, 5);
    EXPECT_EQ(a->get<Coin>()->tint, Color::hex(0xff000080));
    EXPECT_FLOAT_EQ(a->find("Glow")->get<Sparkle>()->rate, 2.5f);
    EXPECT_EQ(root->find("Coin B")->get<Coin>()->value, 3);
    // A rectangle is placed by its centre.
    SceneObject* door = root->find("Door");
    // The object is 64 px high, which is 2 tiles, so a centre at y = 2 means it spans y = 1 to 3.
    EXPECT_EQ(door->position(), glm::vec3(6.5f, 2, 0));
    EXPECT_EQ(root->find("Lever")->get<Lever>()->door.get(), door->get<Door>());
    auto* wind = root->find("Updraft")->get<WindZone>();
    EXPECT_FLOAT_EQ(wind->strength, 12);
    EXPECT_EQ(wind->size, glm::vec2(2, 3));
    // The raw property text is handed over as well, even for a property that was also applied to a
    // field.
    EXPECT_EQ(wind->props.at("WindZone.strength"), "12");
    // Two tiles wide, hanging down from its top-left corner at the map's bottom-left, then
    // turned a quarter counter-clockwise about that corner: it stands up from it instead.
    SceneObject* slab = root->find("Slab");
    // Before turning, the centre lies at (1, -0.5) from the corner. A quarter turn
    // counter-clockwise maps (x, y) to (-y, x), giving (0.5, 1). The map's rotation of -90 becomes
    // +90 here because its y axis points down.
    EXPECT_NEAR(slab->position().x, 0.5f, 1e-4);
    EXPECT_NEAR(slab->position().y, 1, 1e-4);
    EXPECT_NEAR(slab->euler().z, 90, 1e-3);
    EXPECT_FALSE(wind->activeWhenPlaced);  // told before the map came alive
    // A tile object dropped from a tileset takes its template from the tile's class, and
    // stands at the middle of its picture; the picture's size is no size of the thing.
    SceneObject* gust = root->find("Gust");
    ASSERT_NE(gust, nullptr);
    EXPECT_EQ(gust->position(), glm::vec3(4.5f, 2.5f, 0));
    EXPECT_EQ(gust->get<WindZone>()->size, glm::vec2(0));

    // The broken objects are reported by file and object; the rest was built.
    EXPECT_TRUE(mentions(errors, {"Level/Tiny.tmx", "object 6 \"Oops\"", "templates/nosuch"}))
        << errors.joined();
    EXPECT_TRUE(mentions(errors, {"Level/Tiny.tmx", "object 7 \"Bad\"", "nofield"})) << errors.joined();
    EXPECT_TRUE(mentions(errors, {"Level/Tiny.tmx", "object 7 \"Bad\"", "\"speed\""})) << errors.joined();
    EXPECT_TRUE(mentions(errors, {"Level/Tiny.tmx", "object 8 \"Hidden\"", "abc", "int"})) << errors.joined();
    // The exact count guards against extra noise: one line for "Oops", two for "Bad" and one for
    // "Hidden".
    EXPECT_EQ(errors.lines.size(), 4u) << errors.joined();
    SceneObject* hidden = root->find("Hidden");
    // One bad value does not cost the object: it is still built, and a hidden object is made
    // inactive rather than left out.
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
}

}  // namespace
