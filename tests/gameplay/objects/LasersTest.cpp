/*
 * Plays fixture map 1 in the full game and checks when beams burn, what stops them and what the
 * hero can do to them. The tests start the map, place the hero or solid blocks, let simulated time
 * run, then read the beam's state, its drawn points, the hero's death and the sounds recorded.
 * Time adds up through a test, and placing the hero itself runs two frames, so the waits are
 * chosen to fall on either side of a switching moment. Sounds are recorded only from the moment
 * the map is running.
 */
#include "LevelObjectsFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Layers.h"
#include "gameplay/objects/ItemLaser.h"
#include "gameplay/objects/ItemLaserSwitch.h"

namespace objects_test {
namespace {

TEST_F(LevelObjects, ATimedLaserIsHarmlessForItsFirstFourSecondsAndAQuarterThenKills) {
    play(1);
    auto* laser = component<ItemLaser>("Laser");
    ASSERT_NE(laser, nullptr);
    putHero({6, 1});
    // With two frames from play() and two from putHero(), the level is about 4.17 s old after
    // this, just short of 4.25 s; the next 0.3 s carries it to about 4.47 s.
    advance(4.1);
    EXPECT_FALSE(laser->isOpen);
    EXPECT_FALSE(dead()) << "the beam is off for 4.25 s";
    picture("laser_off");
    advance(0.3);
    EXPECT_TRUE(laser->isOpen);
    EXPECT_TRUE(dead()) << "the beam burns the hero once it is on";
    EXPECT_EQ(sound.count("effLaserOn"), 1) << "heard as it comes on";
    picture("laser_on");
}

TEST_F(LevelObjects, ALeverLaserIsOnAtTheStartAndTheLastPushOnItsLeverHolds) {
    play(1);
    auto* laser = component<ItemLaserSwitch>("LaserSwitch");
    ASSERT_NE(laser, nullptr);
    advance(0.5);
    EXPECT_TRUE(laser->isOpen);
    EXPECT_TRUE(laser->beam.shown());
    putHero({16.5f, 1});
    picture("laser_switch_on");
    hold(eng::Key::Left, 0.3);
    EXPECT_FALSE(laser->isOpen) << "walking against the lever to the left switches the beam off";
    EXPECT_EQ(sound.count("effLaserSwitch"), 1) << "the lever is heard";
    advance(1);
    EXPECT_FALSE(laser->beam.shown());
    picture("laser_switch_off");
    putHero({19, 1});
    hold(eng::Key::Right, 0.6);
    EXPECT_FALSE(laser->isOpen) << "the push holds once the hero walks away";
    EXPECT_FALSE(dead()) << "the hero walks under the switched-off emitter";
    // Starts on the near side of the lever, so that walking right pushes it back on. The sound
    // count covers the whole test, hence 2 after this push.
    putHero({15.5f, 1});
    hold(eng::Key::Right, 0.2);
    EXPECT_TRUE(laser->isOpen);
    EXPECT_EQ(sound.count("effLaserSwitch"), 2);
    EXPECT_GE(sound.count("effLaserOn"), 1) << "and the beam coming back on";
    putHero({20, 1});
    advance(0.2);
    EXPECT_TRUE(dead());
}

TEST_F(LevelObjects, TheElectricLaserRunsOnItsOwnTimerAndLeavesItsSparksAloneWhileOff) {
    play(1);
    auto* laser = component<ItemElectricLaser>("ElectricLaser");
    ASSERT_NE(laser, nullptr);
    putHero({11, 1});
    // About 2.17 s into the level the hero is still alive, and by 2.47 s it is dead, so the beam
    // comes on between the two.
    advance(2.1);
    EXPECT_FALSE(dead());
    advance(0.3);
    EXPECT_TRUE(dead());
    EXPECT_TRUE(laser->beam.shown());
    EXPECT_EQ(sound.count("effElectricZap"), 1) << "a crackle of its own as it comes on";
}

/// A solid block of a layer, placed in the map for a beam to meet.
eng::SceneObject* block(eng::World& world, const char* layer, glm::vec2 at) {
    // Hanging the block under the current map is what lets named("Block") find it later.
    eng::SceneObject* o = world.create("Block", LevelManager::getInstance().currentMap.get());
    o->setLayer(eng::Layers::index(layer));
    o->setPosition({at, 0});
    // The box is one unit high about its position, so a block placed at y = 3 has its top face at
    // 3.5, the height at which the beams are expected to meet it.
    o->add<eng::BoxCollider2D>()->setSize({1, 1});
    return o;
}

TEST_F(LevelObjects, APlatformStopsTheLaserButTheElectricBeamReflectsOffIt) {
    play(1);
    auto* laser = component<ItemLaser>("Laser");
    auto* electric = component<ItemElectricLaser>("ElectricLaser");
    block(world(), "ItemPlatform", {6, 3});
    block(world(), "ItemPlatform", {11, 3});
    advance(4.4);
    ASSERT_TRUE(laser->isOpen && electric->isOpen);
    const auto& stopped = laser->beam.lineRenderer->positions;
    ASSERT_EQ(stopped.size(), 2u);
    EXPECT_NEAR(stopped[1].y, 3.5f, 1e-3) << "the laser ends on the platform";
    EXPECT_NEAR(laser->beam.endEffect->object().position().y, 3.5f, 1e-3) << "with its sparks there";
    // Three points make two segments: emitter to platform, then platform to ceiling.
    const auto& bounced = electric->beam.lineRenderer->positions;
    ASSERT_EQ(bounced.size(), 3u) << "the electric beam turns back up off the platform";
    EXPECT_NEAR(bounced[1].y, 3.5f, 1e-3);
    EXPECT_NEAR(bounced[2].y, 8, 1e-3) << "and ends on the ceiling";
    picture("lasers_on_platforms");
}

TEST_F(LevelObjects, ABoxEndsAOneSegmentBeamAndADeadHeroStopsItWithoutAnotherHit) {
    play(1);
    auto* laser = component<ItemLaser>("Laser");
    block(world(), "Box", {6, 3});
    advance(4.4);
    ASSERT_TRUE(laser->isOpen);
    const auto& line = laser->beam.lineRenderer->positions;
    ASSERT_EQ(line.size(), 2u) << "one segment, ended where it met the box";
    EXPECT_NEAR(line[1].y, 3.5f, 1e-3);
    advance(5.5);  // the next burst
    eng::SceneObject* box = named("Block");
    // Removed at once, so the beam's way down to the hero is clear before the hero is put there.
    world().destroyNow(box);
    putHero({6, 1});
    advance(4.4);
    ASSERT_TRUE(dead());
    int hits = 0;
    for (int i = 0; i < 30; ++i) {
        advance(1.0 / 60);
        // The size is tested first because a line with fewer points has no second one to read. An
        // end above 1.5 is over the floor the hero stands on at y = 1, so the beam did not pass
        // through the body.
        if (laser->beam.lineRenderer->positions.size() == 2 &&
            laser->beam.lineRenderer->positions[1].y > 1.5f)
            ++hits;
    }
    EXPECT_EQ(hits, 30) << "the beam stops at the body";
    // Fired by hand so that the result can be read directly: the mask names only Ground, yet the
    // shot still reports the player as its end.
    LaserBeam::Shot shot = laser->beam.shoot(world(), {6, 7.48f}, {0, -1}, eng::Layers::mask({"Ground"}), {});
    EXPECT_EQ(shot.end, LaserBeam::End::Player);
    EXPECT_FALSE(shot.hurt) << "the dead are not hit again";
}

}  // namespace
}  // namespace objects_test
