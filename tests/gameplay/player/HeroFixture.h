/*
 * Builds a silent engine without a window for a test, loads the hero into it and offers helpers to
 * step time, press keys and lay terrain. `SetUp` registers types, starts the engine and its
 * services, then adds the floor and the hero and plays frames until he stands still. The fixed
 * seed, manual clock and in-memory preferences keep runs repeatable. `PlayerLinks` is shared by
 * the whole program, so it is cleared both before and after a test.
 */
#pragma once
// A small world for the hero: the real hero template standing on a flat floor, driven by
// scripted keys and frames of 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/EngineSetup.h"
#include "engine/animation/Skeleton.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Loader.h"
#include "engine/scene/Tilemap.h"
#include "gameplay/player/Character.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerLinks.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/PlayerSetup.h"

namespace hero_test {

/// The project's layer names, as the app sets them.
inline void defineLayers() {
    brick::defineLayers();
}

class HeroFixture : public ::testing::Test {
protected:
    void SetUp() override {
        defineLayers();
        eng::registerEngineTypes();
        Drevak::registerGameplayPlayerTypes();
        Drevak::PlayerLinks::get() = {};
        // The lambda reads `state` when it is called, so a test can change the game state in the
        // middle of a run.
        Drevak::PlayerLinks::get().gameState = [this] { return state; };
        eng::EngineOptions o;
        o.window = false;
        o.audio = false;
        o.inMemoryPrefs = true;
        o.seed = 3;
        engine = std::make_unique<eng::Engine>(o);
        engine->setClock(std::make_unique<eng::ManualClock>());
        ASSERT_TRUE(eng::installEngineServices(*engine));
        // The floor spans x from -20 to 20, and its top is at -1 + 1 = 0, the height the hero
        // stands on.
        floor = terrain("Floor", {-20, -1}, 40, 1);
        eng::LoadErrors errors;
        eng::SceneObject* obj = eng::Loader::instantiate(world(), "templates/hero", "{}", nullptr, errors);
        ASSERT_TRUE(obj) << errors.joined();
        hero = obj->get<Drevak::PlayerManager>();
        ASSERT_TRUE(hero);
        move = obj->get<Drevak::PlayerMovement>();
        combat = obj->get<Drevak::PlayerCombatHandle>();
        input = obj->get<Drevak::InputHandle>();
        body = obj->get<eng::Rigidbody2D>();
        // One frame runs before the reset, so the hero's parts have been updated once when it is
        // called. The reset puts him 0.05 above the floor, and `settle` later waits for him to
        // land.
        frame();
        hero->ResetCharacter({0, 0.05f, 0});
        // The level-start pose slows running while it plays: let it finish.
        advance(1.0f);
        settle();
    }
    void TearDown() override {
        // The engine goes first, so the scene is gone before the templates and links it was using
        // are cleared. Clearing the links also drops the lambdas that capture this fixture.
        engine.reset();
        eng::Loader::clearCache();
        Drevak::PlayerLinks::get() = {};
    }

    eng::World& world() { return engine->world(); }
    eng::Input& keys() { return *engine->service<eng::Input>(); }
    void frame(float dt = 1.0f / 60) { engine->frame(dt); }
    void advance(float seconds) {
        // Rounds to the nearest whole frame: 0.08 s is 4.8 and plays 5 frames, while anything
        // under half a frame plays none.
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            frame();
    }
    /// Lets the hero come to rest on the floor.
    void settle() {
        // Both conditions are needed, as the speed is also near zero at the top of a jump. After
        // 120 frames it gives up silently, without failing the test.
        for (int i = 0; i < 120 && !(move->isOnGround && std::abs(body->velocity().y) < 0.01f); ++i)
            frame();
    }
    // The key is down for exactly one frame. The release takes effect in the next frame the caller
    // plays.
    void tap(eng::Key k) {
        keys().pressKey(k);
        frame();
        keys().releaseKey(k);
    }
    /// Solid tiles of `w` by `h` cells with their bottom-left corner at `pos`.
    eng::SceneObject* terrain(const std::string& name, glm::vec2 pos, int w, int h,
                              const char* layer = "Ground") {
        eng::SceneObject* o = world().create(name);
        o->setLayer(eng::Layers::index(layer));
        o->setPosition({pos, 0});
        auto* map = o->add<eng::Tilemap>();
        map->width = w;
        map->height = h;
        // The grid is filled before the collider is added, so the collider starts out with the
        // finished tiles.
        map->cells.assign(size_t(w * h), 1);
        o->add<eng::TilemapCollider2D>();
        return o;
    }
    glm::vec3 heroPos() const { return hero->object().position(); }

    int state = Drevak::GS_PLAYING;
    std::unique_ptr<eng::Engine> engine;
    eng::SceneObject* floor = nullptr;
    Drevak::PlayerManager* hero = nullptr;
    Drevak::PlayerMovement* move = nullptr;
    Drevak::PlayerCombatHandle* combat = nullptr;
    Drevak::InputHandle* input = nullptr;
    eng::Rigidbody2D* body = nullptr;
};

}  // namespace hero_test
