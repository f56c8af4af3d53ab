#include <cmath>
#include <set>

#include "Route.h"
#include "engine/assets/TmxMap.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Tilemap.h"
#include "gameplay/flow/FlowFixture.h"
#include "gameplay/objects/ItemDoor.h"
#include "gameplay/objects/ItemStar.h"

namespace flow_test {
namespace {

/// Stands in for the hero until it lands: the agreed measure (run 8 units/s, a jump 3
/// units high and about 4.8 long), dying on anything of the "Trap" layer. Enough to tell
/// whether a map and its route fit that measure; it is no model of the hero's feel.
class StandIn final : public eng::Component {
public:
    static constexpr float kRun = 8, kHeight = 3, kAirTime = 0.6f;
    bool dead = false;
    std::string deathAt;

private:
    void onPhysics() override {
        auto* body = object().get<eng::Rigidbody2D>();
        auto* input = eng::Engine::current()->service<eng::Input>();
        float g = 8 * kHeight / (kAirTime * kAirTime);
        body->setGravityScale(g / 9.81f);
        glm::vec2 v = body->velocity();
        if (dead) return;
        v.x = kRun * input->axisRaw("Horizontal");
        bool ground = std::abs(v.y) < 0.05f && std::abs(lastVy_) < 0.05f;
        bool jump = input->held(eng::Key::Space);
        // One jump per press, taken as soon as the feet are down.
        if (jump && !jumped_ && ground) {
            v.y = std::sqrt(2 * g * kHeight);
            jumped_ = true;
        }
        if (!jump) jumped_ = false;
        lastVy_ = v.y;
        body->setVelocity(v);
        auto* physics = eng::Physics2D::of(world());
        glm::vec2 at(object().position());
        if (physics->overlapBox(at + glm::vec2(0, 0.9f), {0.6f, 1.6f}, 0, eng::Layers::mask({"Trap"}))) {
            dead = true;
            deathAt = fmt::format("x {:.1f}, y {:.1f}", at.x, at.y);
            GameplayCtrl::Instance()->mainPlayerBeKill(0);
        }
    }
    bool jumped_ = false;
    float lastVy_ = 0;
};

class Maps : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        std::filesystem::remove_all(root_ / "Level");
        std::filesystem::create_directory_symlink(savedRoot_ / "Level", root_ / "Level");
        // A body like the hero's, feet at its origin.
        heroObj->get<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Dynamic);
        heroObj->get<eng::Rigidbody2D>()->setFreezeRotation(true);
        heroObj->get<eng::BoxCollider2D>()->setOffset({0, 0.9f});
        heroObj->get<eng::BoxCollider2D>()->setFriction(0);
        standIn = heroObj->add<StandIn>();
    }
    StandIn* standIn = nullptr;
};

TEST_F(Maps, EachMapIsClosedFairAndComplete) {
    for (int n : Route::authoredMaps(savedRoot_ / "Level")) {
        SCOPED_TRACE("map " + std::to_string(n));
        logLines().clear();
        gm().PlayGame(n);
        frame();
        EXPECT_TRUE(logLines().empty()) << logLines().front();
        eng::SceneObject* map = LevelManager::getInstance().currentMap.get();
        ASSERT_TRUE(map);
        auto* tiles = map->getInChildren<eng::Tilemap>();
        ASSERT_TRUE(tiles);
        for (int x = 0; x < tiles->width; ++x) {
            EXPECT_TRUE(tiles->solid(x, 0) && tiles->solid(x, tiles->height - 1)) << "open at column " << x;
            // Every pit ends in lava: a column open down to its last floor row has lava in it.
            if (!tiles->solid(x, 1)) {
                bool lava = false;
                for (auto* c : eng::Physics2D::of(world())->overlapPointAll({x + 0.5f, 1.5f},
                                                                            eng::Layers::mask({"Trap"})))
                    lava |= c->object().name() == "Lava";
                EXPECT_TRUE(lava) << "pit without lava at column " << x;
            }
        }
        for (int y = 0; y < tiles->height; ++y)
            EXPECT_TRUE(tiles->solid(0, y) && tiles->solid(tiles->width - 1, y)) << "open at row " << y;
        std::vector<ItemStar*> stars;
        map->getAllInChildren(stars);
        if (!Route::bossMap(n)) {
            EXPECT_EQ(stars.size(), 3u);
            EXPECT_TRUE(objs().winDoorInMap && objs().winDoorInMap->object().activeSelf());
        }
        // Nothing harmful within 3 s of running from the start.
        glm::vec3 start = ctrl().currMapData->playerPoint->position();
        std::vector<eng::Collider2D*> traps;
        for (auto* c : eng::Physics2D::of(world())->overlapBoxAll(
                 glm::vec2(start), {2 * 3 * StandIn::kRun, 40}, 0, eng::Layers::mask({"Trap", "Enemy"})))
            ADD_FAILURE() << c->object().name() << " is within 3 s of the start";
    }
}

/// The map editor draws every placed object with its template's picture: objects of the
/// objects tileset's templates are its tile objects, of the right tile, and each tile's
/// picture exists. (`maptiles` makes the tileset and turns a map's point objects into tiles.)
TEST_F(Maps, EveryObjectShowsItsPictureInTheEditor) {
    const auto dir = savedRoot_ / "Level";
    eng::LoadErrors errors;
    auto tileset = eng::TmxMap::parse(
        R"(<map width="1" height="1" tilewidth="32" tileheight="32"><tileset firstgid="1" source="objects.tsx"/></map>)",
        "objects", dir, errors);
    ASSERT_TRUE(tileset && errors.lines.empty()) << (errors.lines.empty() ? "" : errors.lines.front());
    ASSERT_EQ(tileset->tilesets.size(), 1u);
    const auto& tiles = tileset->tilesets.front();
    EXPECT_GT(tiles.tileTypes.size(), 50u);
    for (auto& [id, image] : tiles.tileImages)
        EXPECT_TRUE(std::filesystem::exists(dir / image)) << "tile " << id << ": no picture " << image;
    std::set<std::string> hasTile;
    for (auto& [_, type] : tiles.tileTypes)
        hasTile.insert(type);
    for (int n : Route::authoredMaps(dir)) {
        auto map = eng::TmxMap::load(dir / ("Level " + std::to_string(n) + ".tmx"), errors);
        ASSERT_TRUE(map) << "map " << n;
        for (auto& group : map->objectGroups)
            for (auto& o : group.objects) {
                if (o.gid) {
                    EXPECT_EQ(map->tileType(o.gid), o.type) << "map " << n << ", object " << o.id;
                } else {
                    EXPECT_FALSE(o.point && hasTile.count(o.type))
                        << "map " << n << ", object " << o.id << " (" << o.type << ") is a bare point";
                }
            }
    }
}

TEST_F(Maps, EachRouteWinsWithAllThreeStarsInTwentyToSixtySeconds) {
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE("map " + std::to_string(n));
        Route route;
        std::string error;
        ASSERT_TRUE(route.load(
            savedRoot_ / "Level" / "routes" / ("Level " + std::to_string(n) + ".route.json"), error))
            << error;
        screens.calls.clear();
        standIn->dead = false;
        gm().star = 0;  // the HUD resets it at each start
        orvex::sdk::GameRes::setLevel(n);
        gm().PlayGame(n);
        auto* input = engine->service<eng::Input>();
        double start = world().time().time, won = -1;
        while (world().time().time - start < 90 && screens.count("win popup") == 0 && !standIn->dead) {
            route.drive(HeroView::of(heroObj, world()), *input);
            frame();
            if (won < 0 && ctrl().getStateGame() == GS_GAMEOVER) won = world().time().time - start;
        }
        ASSERT_FALSE(standIn->dead) << "died at " << standIn->deathAt << "; " << route.where();
        ASSERT_EQ(screens.count("win popup"), 1) << route.where();
        EXPECT_EQ(gm().star, 3) << route.where();
        // The stand-in does not fight: map 3's shamblers, felled by the real hero's sword on
        // the way, add to a player's time there.
        if (n != 3) {
            EXPECT_GE(won, 20);
        }
        EXPECT_LE(won, 60);
    }
}

}  // namespace
}  // namespace flow_test
