/*
 * Builds a windowless, silent engine, installs physics into it and loads a two-object scene from
 * JSON text. Running whole engine frames then shows that the loader knows the physics component
 * types and that the installed physics moves their objects.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Loader.h"

using namespace eng;

TEST(PhysicsSetup, InstalledPhysicsRunsInTheEngineFrameAndLoadsFromData) {
    EngineOptions options;
    options.window = false;
    options.audio = false;
    options.inMemoryPrefs = true;
    options.dataDir = std::filesystem::temp_directory_path() / "bm-physics-setup";
    Engine engine(options);
    Physics2D& physics = installPhysics(engine);
    EXPECT_EQ(&installPhysics(engine), &physics);  // once per engine
    EXPECT_EQ(Physics2D::of(engine.world()), &physics);

    LoadErrors errors;
    auto built = Loader::build(engine.world(), R"({"objects": [
        {"name": "Floor", "components": [{"type": "BoxCollider2D", "size": [10, 1]}]},
        {"name": "Crate", "position": [0, 3, 0], "components": [
            {"type": "Rigidbody2D", "mass": 2, "freezeRotation": true},
            {"type": "BoxCollider2D", "size": [1, 1], "friction": 0.2}]}]})",
                               "inline.json", nullptr, errors);
    // Has to stop the test on failure, since the lines below use built[1] unchecked. Objects come
    // back in the order of the data, so 1 is the crate.
    ASSERT_TRUE(errors.ok()) << errors.joined();
    auto* crate = built[1]->get<Rigidbody2D>();
    EXPECT_FLOAT_EQ(crate->mass(), 2);
    for (int i = 0; i < 120; ++i)
        engine.frame(1.0f / 60);
    // The floor is 1 high around y 0, so its top is at 0.5, and half the crate's height puts its
    // centre at 1.0. The 120 frames are two seconds of falling time.
    EXPECT_NEAR(built[1]->position().y, 1.0f, 0.02f);  // came to rest on the floor
    // The scene is cleared before the services go: nothing may be left dangling.
}
