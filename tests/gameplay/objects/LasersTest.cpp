#include "LevelObjectsFixture.h"
#include "gameplay/objects/ItemLaser.h"
#include "gameplay/objects/ItemLaserSwitch.h"

namespace objects_test {
namespace {

TEST_F(LevelObjects, ATimedLaserIsHarmlessForItsFirstFourSecondsAndAQuarterThenKills) {
    play(1);
    auto* laser = component<ItemLaser>("Laser");
    ASSERT_NE(laser, nullptr);
    putHero({6, 1});
    advance(4.1);
    EXPECT_FALSE(laser->isOpen);
    EXPECT_FALSE(dead()) << "the beam is off for 4.25 s";
    picture("laser_off");
    advance(0.3);
    EXPECT_TRUE(laser->isOpen);
    EXPECT_TRUE(dead()) << "the beam burns the hero once it is on";
    picture("laser_on");
}

TEST_F(LevelObjects, ALeverLaserIsOnAtTheStartAndTheLastPushOnItsLeverHolds) {
    play(1);
    auto* laser = component<ItemLaserSwitch>("LaserSwitch");
    ASSERT_NE(laser, nullptr);
    advance(0.5);
    EXPECT_TRUE(laser->isOpen);
    EXPECT_TRUE(laser->beam.shown());
    picture("laser_switch_on");
    putHero({16.5f, 1});
    hold(eng::Key::Left, 0.3);
    EXPECT_FALSE(laser->isOpen) << "walking against the lever to the left switches the beam off";
    advance(1);
    EXPECT_FALSE(laser->beam.shown());
    picture("laser_switch_off");
    putHero({19, 1});
    hold(eng::Key::Right, 0.6);
    EXPECT_FALSE(laser->isOpen) << "the push holds once the hero walks away";
    EXPECT_FALSE(dead()) << "the hero walks under the switched-off emitter";
    putHero({15.5f, 1});
    hold(eng::Key::Right, 0.2);
    EXPECT_TRUE(laser->isOpen);
    putHero({20, 1});
    advance(0.2);
    EXPECT_TRUE(dead());
}

TEST_F(LevelObjects, TheElectricLaserRunsOnItsOwnTimerAndLeavesItsSparksAloneWhileOff) {
    play(1);
    auto* laser = component<ItemElectricLaser>("ElectricLaser");
    ASSERT_NE(laser, nullptr);
    putHero({11, 1});
    advance(2.1);
    EXPECT_FALSE(dead());
    advance(0.3);
    EXPECT_TRUE(dead());
    EXPECT_TRUE(laser->beam.shown());
}

}  // namespace
}  // namespace objects_test
