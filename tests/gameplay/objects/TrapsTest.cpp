/*
 * Plays map 2 and checks its traps against their timetables: spikes, a saw, a fireball and
 * electric barriers. The tests take the stops from the trap's own anchors, step time to just
 * before or after a turn and compare the moving part with the stop it should be at. The hero is
 * brought in only when a trap has to react to him or kill him, since an early death would end the
 * scene being measured. The steps within a test add up, so changing one moves the later checks.
 */
#include "LevelObjectsFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/objects/ItemElectricDoor.h"
#include "gameplay/objects/ItemSawTrap.h"
#include "gameplay/objects/ItemSpikeFallTrap.h"
#include "gameplay/objects/ItemSpikeTrap.h"

namespace objects_test {
namespace {

// The floor of map 2 is at y = 2.

TEST_F(LevelObjects, ASpikeRowStaysOutASecondSinksSlowlyAndSnapsBackOnTheHero) {
    play(2);
    auto* trap = component<ItemSpikeTrap>("SpikeTrap");
    ASSERT_NE(trap, nullptr);
    eng::SceneObject* spikes = trap->SpikeAnchor.get();
    const float out = trap->StartAnchor->localPosition().y, in = trap->EndAnchor->localPosition().y;
    advance(0.9);
    EXPECT_FLOAT_EQ(spikes->localPosition().y, out) << "still for the first second";
    // At 1.7 s the row is 0.7 s into a sink that runs from 1 s to 2.5 s.
    advance(0.8);
    EXPECT_GT(spikes->localPosition().y, (out + in) / 2) << "the slow ease-in leaves them high half-way";
    advance(0.9);
    EXPECT_NEAR(spikes->localPosition().y, in, 1e-3) << "sunk after 2.5 s";
    picture("spike_trap_in");
    putHero({6, 2});
    // At 3.4 s the row is still resting, as its rest runs from 2.5 s to 3.5 s. The next step ends
    // at 3.9 s, after the snap back is over at 3.85 s.
    advance(0.8);
    EXPECT_FALSE(dead()) << "the sunk row is harmless";
    advance(0.5);
    EXPECT_NEAR(spikes->localPosition().y, out, 1e-3) << "back out 0.35 s after a second's rest";
    EXPECT_TRUE(dead());
    picture("spike_trap_out");
}

TEST_F(LevelObjects, HoldingTheSpikeButtonThrustsItsRowUpAndFreeingItLetsItSinkSlowly) {
    play(2);
    auto* trap = component<ItemSpikeSwitch>("SpikeSwitch");
    ASSERT_NE(trap, nullptr);
    eng::SceneObject* spikes = trap->SpikeAnchor.get();
    advance(0.2);
    EXPECT_NEAR(spikes->position().y, trap->EndAnchor->position().y, 1e-3);
    picture("spike_switch_free");
    putHero({9, 2});
    // At 10 units/s the row could cover 1 unit in 0.1 s, so the 0.6 up to its stop is done with
    // frames to spare.
    advance(0.1);
    EXPECT_NEAR(spikes->position().y, trap->StartAnchor->position().y, 1e-3) << "0.6 up at 10 units/s";
    advance(0.2);
    EXPECT_NEAR(trap->button.Press->position().y, trap->button.PressEnd->position().y, 1e-3);
    picture("spike_switch_held");
    putHero({8, 2});
    advance(0.15);
    // Down at 2 units/s, for 0.15 s and the two frames of the move.
    EXPECT_NEAR(spikes->position().y, trap->StartAnchor->position().y - 2 * (0.15f + 2.0f / 60), 0.02f);
    // The row has now had 0.45 s at 2 units/s, enough for 0.9 units, so it has covered its 0.6 and
    // stopped at the lower anchor.
    advance(0.3);
    EXPECT_NEAR(spikes->position().y, trap->EndAnchor->position().y, 1e-3);
    EXPECT_FALSE(dead());
}

TEST_F(LevelObjects, AHangingSpikeDropsOnTheHeroBelowAndBreaksForGood) {
    play(2);
    auto* trap = component<ItemSpikeFallTrap>("SpikeFall");
    ASSERT_NE(trap, nullptr);
    putHero({12, 2});
    // The hero stands two units to the side of the spot that sets the spike off. A whole second
    // there shows that waiting alone does not release it.
    advance(1);
    EXPECT_EQ(trap->object().get<eng::Rigidbody2D>()->bodyType(), eng::BodyType::Kinematic)
        << "it waits for the hero to come below it";
    putHero({14, 2});
    advance(0.05);
    EXPECT_EQ(trap->object().get<eng::Rigidbody2D>()->bodyType(), eng::BodyType::Dynamic);
    picture("spike_fall_dropping");
    advance(1);
    EXPECT_TRUE(trap->isBreak);
    EXPECT_TRUE(dead());
    EXPECT_FALSE(trap->SprSpike->activeSelf());
    EXPECT_EQ(sound.count("effSpikeBreak"), 1);
    picture("spike_fall_broken");
}

TEST_F(LevelObjects, ASawRestsASecondAtEachEndOfItsRailAndTakesTwoSecondsALeg) {
    play(2);
    auto* saw = component<ItemSawTrap>("Saw");
    ASSERT_NE(saw, nullptr);
    eng::SceneObject* blade = saw->SawAnchor.get();
    const glm::vec3 start = saw->StartAnchor->position(), end = saw->EndAnchor->position();
    EXPECT_NEAR(end.x, 22, 1e-3) << "the far stop is the map's anchor";
    const float turn = blade->localEuler().z;
    // The saw's times add up as 0.9 s (first rest), 2.0 s (middle of the leg from 1 s to 3 s),
    // 3.05 s (just arrived), 3.95 s (end of the second rest) and 6.05 s (back after the leg from 4
    // s to 6 s).
    advance(0.9);
    EXPECT_NEAR(blade->position().x, start.x, 1e-3);
    EXPECT_NE(blade->localEuler().z, turn) << "it spins while it rests";
    advance(1.1);
    EXPECT_NEAR(blade->position().x, (start.x + end.x) / 2, 0.1);
    advance(1.05);
    EXPECT_NEAR(blade->position().x, end.x, 1e-3);
    advance(0.9);
    EXPECT_NEAR(blade->position().x, end.x, 1e-3);
    advance(2.1);
    EXPECT_NEAR(blade->position().x, start.x, 0.05);
    // The blade has just come back and rests here until about 7 s, so the hero is put right into
    // it.
    putHero({start.x, 2});
    advance(1.2);
    EXPECT_TRUE(dead()) << "the saw's teeth kill";
}

TEST_F(LevelObjects, AFireBallRestsTwoSecondsThenLeapsForOneAndFallsForOne) {
    play(2);
    auto* fire = component<ItemFireBall>("FireBall");
    ASSERT_NE(fire, nullptr);
    eng::SceneObject* ball = fire->FireBall.get();
    // Sampled a little before each turn: the services' start-up may hold game time for a
    // frame or two, and the ball turns sharply at the top.
    advance(1.9);
    EXPECT_NEAR(ball->localPosition().y, fire->startPos, 1e-3) << "resting";
    // The ball leaps from 2 s to 3 s and falls until 4 s. The samples at 1.9, 2.95 and 3.95 s come
    // shortly before those turns.
    advance(1.05);
    EXPECT_NEAR(ball->localPosition().y, fire->endPos, 0.02) << "at the top after its leap";
    picture("fireball_top");
    advance(1.0);
    EXPECT_NEAR(ball->localPosition().y, fire->startPos, 0.02) << "down again after its fall";
}

TEST_F(LevelObjects, AnElectricBarrierSwitchesEvery125FramesAndItsChargeKills) {
    play(2);
    auto* door = component<ItemElectricDoor>("ElectricDoor");
    ASSERT_NE(door, nullptr);
    eng::SceneObject* bolt = door->electric->owner();
    EXPECT_TRUE(bolt->activeInHierarchy()) << "closed at the start";
    picture("electric_door_closed");
    int frames = 2;  // played by the start
    // The cap of 400 frames lets a barrier that stays shut fail the count below instead of hanging
    // the test.
    while (!door->isOpen && frames < 400) {
        advance(1.0 / 60);
        ++frames;
    }
    EXPECT_EQ(frames, 125);
    advance(0.4);
    EXPECT_FALSE(bolt->activeInHierarchy()) << "\"ElectricDoor_Open\" takes the charge away";
    picture("electric_door_open");
    putHero({32, 2});
    // 0.4 + 1.2 = 1.6 s after opening, the barrier is still open, as 125 frames last about 2.08 s.
    // The further second takes it to 2.6 s, when the charge is back and meets the hero standing in
    // it.
    advance(1.2);
    EXPECT_FALSE(dead());
    advance(1.0);
    EXPECT_TRUE(bolt->activeInHierarchy());
    EXPECT_TRUE(dead());
}

TEST_F(LevelObjects, ASlidingBarrierWaitsAtEachStopThenCrossesAtTwoUnitsASecond) {
    play(2);
    auto* door = component<ItemElectricDoorMove>("ElectricDoorMove");
    ASSERT_NE(door, nullptr);
    eng::SceneObject* barrier = door->shuttle.mover.get();
    const float start = door->shuttle.StartAnchor->position().x, end = door->shuttle.EndAnchor->position().x;
    EXPECT_NEAR(end - start, 3, 1e-3);
    // The wait of 1 runs down by 0.02 a frame: 50 frames.
    advance(49.0 / 60);
    EXPECT_NEAR(barrier->position().x, start, 1e-3);
    advance(0.5);
    // One of the 30 frames ends the wait, which leaves 29 for moving: 2 * 29 / 60 is about 0.97
    // units.
    EXPECT_NEAR(barrier->position().x, start + 2 * (0.5f - 1.0f / 60), 0.05f);
    picture("electric_door_move");
    // By now the barrier has had about 1.98 s to move, enough for 3.97 units, so it has crossed
    // the 3 and waits at the far stop.
    advance(1.5);
    EXPECT_NEAR(barrier->position().x, end, 1e-3);
}

}  // namespace
}  // namespace objects_test
