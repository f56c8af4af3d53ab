/*
 * Builds a windowless engine, stands one enemy template per table row in its own cell, holds each
 * at a chosen moment of an animator state and hands the scene to a shared contact sheet for
 * checking. One index ties everything together: row i of the table gives the cell, the label and
 * the probe point of creature i. Each creature is settled first and posed last, so its own
 * start-up cannot replace the pose.
 */
#include <gtest/gtest.h>

#include "look/ContactSheet.h"

#include <cstdlib>
#include <memory>

#include "app/Game.h"
#include "engine/Engine.h"
#include "engine/EngineSetup.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "gameplay/ai/AICharacter.h"
#include "gameplay/ai/EnemyAnimationHandle.h"

namespace ai_test {
namespace {

// One row of the sheet: which template to load and where to stop its animator. With `at` 0.5 the
// state is held halfway through, with 1.0 at its end, as the Dead rows use.
struct Pose {
    const char* templ;
    const char* state;
    int layer;
    float at;  ///< normalised time in the state
};

/// Lays every creature out in its states, one cell each, and checks that each cell shows
/// it. With BM_SHOTS set to a folder it writes the sheet there.
TEST(EnemyPictures, ContactSheetShowsEveryCreatureInMidAction) {
    // The sheet's size and the loop both follow this array's length, so a new row needs no other
    // change.
    const Pose poses[] = {
        {"zombie", "Walk", 0, 0.25f},
        {"zombie", "Attack", 1, 0.3f},
        {"zombie", "Attack", 1, 0.5f},
        {"zombie", "Stun", 1, 0.2f},
        {"zombie", "Dead", 1, 1.0f},
        {"golem", "Walk", 0, 0.3f},
        {"golem", "Attack", 1, 0.45f},
        {"golem", "Attack", 1, 0.65f},
        {"golem", "Dead", 1, 1.0f},
        {"piglet", "Walk", 0, 0.3f},
        {"piglet", "Attack", 1, 0.4f},
        {"piglet", "Attack", 1, 0.62f},
        {"piglet_slide", "PigSlide", 1, 0.15f},
        {"piglet_slide", "PigSlide", 1, 0.5f},
        {"piglet_slide", "PigSlideEnd", 1, 0.3f},
        {"pigman", "Walk", 0, 0.3f},
        {"pigman", "Attack", 2, 0.4f},
        {"pigman", "Attack", 2, 0.56f},
        {"creeper", "Walk", 0, 0.3f},
        {"creeper", "Attack", 1, 0.5f},
        {"creeper", "Attack", 1, 0.95f},
        {"spider", "Walk", 0, 0.3f},
        {"spider", "Attack", 1, 0.45f},
        {"spider", "Dead", 1, 1.0f},
        {"spider_mini", "Walk", 0, 0.6f},
        {"spider_hanging", "Spider_Attack_Shot", 1, 0.4f},
        {"skeleton", "Idle", 0, 0.3f},
        {"skeleton", "Attack", 1, 0.55f},
        {"skeleton", "Attack", 1, 0.7f},
        {"bee", "Walk", 0, 0.2f},
        {"bee", "Walk", 0, 0.45f},
        {"bee", "Stun", 1, 0.2f},
        {"enderman", "Walk", 0, 0.3f},
        {"enderman", "Attack", 1, 0.4f},
        {"enderman_laser", "EndermanLaser", 1, 0.5f},
        {"dragon_minion", "Walk", 0, 0.2f},
        {"dragon_minion", "Walk", 0, 0.6f},
        {"dragon_minion", "Dead", 1, 1.0f},
    };
    brick::registerAllTypes();
    eng::EngineOptions o;
    o.window = false;
    o.audio = false;
    o.inMemoryPrefs = true;
    auto engine = std::make_unique<eng::Engine>(o);
    engine->setClock(std::make_unique<eng::ManualClock>());
    ASSERT_TRUE(eng::installEngineServices(*engine));
    eng::World& world = engine->world();
    const look_test::ContactSheet sheet(int(std::size(poses)), 6, 2.8f, 3.2f);
    auto* cam = world.create("Camera")->add<eng::Camera2D>();
    sheet.frame(*cam);
    std::vector<glm::vec3> chests;
    for (size_t i = 0; i < std::size(poses); ++i) {
        const Pose& p = poses[i];
        // Fresh for each row, so a failed load reports only its own template's errors.
        eng::LoadErrors errors;
        eng::SceneObject* e = eng::Loader::instantiate(world, std::string("templates/enemies/") + p.templ,
                                                       "{}", nullptr, errors);
        ASSERT_TRUE(e) << errors.joined();
        glm::vec3 at = sheet.foot(i, 0.3f);
        e->setPosition(at);
        // The test creates no floor, so a simulated body could fall out of its cell during the
        // frames run below. Templates without a body skip this.
        if (auto* rb = e->get<eng::Rigidbody2D>()) rb->setSimulated(false);
        auto* ai = e->get<Drevak::AICharacter>();
        ASSERT_TRUE(ai);
        // Posed, not played: there is no hero for it to look for.
        ai->Initialize();
        ai->setEnabled(false);
        // Lets start-up work run before the pose is set; a frame after `play` at normal speed
        // would move it past `p.at`.
        engine->frame(1.0f / 60);
        // Pushed once per row in table order, so `chests[i]` belongs to `poses[i]`.
        chests.push_back(at + glm::vec3(0, 0.7f, 0));
        eng::Animator* anim = ai->character->animator();
        ASSERT_TRUE(anim);
        anim->play(p.state, p.layer, p.at);
        // The frame callback given to the check advances time again; at zero speed the pose stays
        // at `p.at`.
        anim->speed = 0;
    }
    sheet.check(
        *engine->service<eng::Renderer>(), *cam, 1560, chests,
        [&](size_t i) { return std::string(poses[i].templ) + " " + poses[i].state; }, "creatures-sheet.png",
        [&] { engine->frame(1.0f / 60); });
    // The engine goes before the loader's cache, so no scene object is alive when the cache is
    // emptied. `world` and `cam` dangle from here on.
    engine.reset();
    eng::Loader::clearCache();
}

}  // namespace
}  // namespace ai_test
