/*
 * Plays fixture maps 3 and 4 and measures how moving platforms, updrafts, springs, boxes, the
 * wheel and the bridge button act on the hero. The hero is set down at a chosen point, keys are
 * held for short times, and positions are compared with speed multiplied by time. Because setting
 * the hero down runs two frames, expected distances often include an extra 2/60 s. Tests of motion
 * step one frame at a time, so that a brief slip or peak between two samples is not missed.
 */
#include "LevelObjectsFixture.h"
#include "gameplay/objects/ItemPlane.h"
#include "gameplay/objects/ItemPlatformBtn.h"
#include "gameplay/objects/ItemSpring.h"
#include "gameplay/objects/ItemWind.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/PlayerMovement.h"

namespace objects_test {
namespace {

/// How far the hero strays from where it stood on a platform while the platform moves:
/// the largest change of the hero's place relative to the platform, frame by frame.
struct Ride {
    float drift = 0;      ///< units, over the whole ride
    float travel = 0;     ///< units the platform moved
    bool carried = true;  ///< the hero stayed the platform's child
};

// Adds a measured ride to the level fixture; the map must be playing and the hero already standing
// on the platform.
class Mechanisms : public LevelObjects {
protected:
    // The offset is taken at the call, so the hero must have landed and settled first, or the
    // settling would count as drift. Whole frames are run: 3 seconds give 180.
    Ride ride(eng::SceneObject* platform, double seconds) {
        Ride r;
        const glm::vec3 from = platform->position();
        const glm::vec3 offset = hero()->position() - from;
        for (int i = 0, n = int(seconds * 60); i < n; ++i) {
            advance(1.0 / 60);
            // Compared with the offset at the start and not with the last frame, so a slow slide
            // adds up, while the maximum keeps a jitter that later cancels out.
            r.drift = std::max(r.drift, glm::length(hero()->position() - platform->position() - offset));
            r.carried = r.carried && hero()->parent() == platform;
        }
        // Straight-line distance from first to last place, not the length of the path: a platform
        // that turned back during the ride shows less.
        r.travel = glm::length(platform->position() - from);
        return r;
    }
};

TEST_F(Mechanisms, TheHeroRidesPlatformsUpSidewaysAndOnASlantWithoutSlidingOrJitter) {
    play(3);
    for (const char* name : {"Lift", "Side", "Slant"}) {
        SCOPED_TRACE(name);
        auto* plane = component<ItemPlane>(name);
        ASSERT_NE(plane, nullptr);
        // The object that moves is the shuttle's mover, so the hero's parent is compared with that
        // and not with the named object.
        eng::SceneObject* platform = plane->shuttle.mover.get();
        // Set down just above the platform, to land on it during the 0.3 s that follow.
        putHero(glm::vec2(platform->position()) + glm::vec2(0.3f, 0.05f));
        advance(0.3);
        ASSERT_EQ(hero()->parent(), platform) << "the hero stands on the platform";
        Ride r = ride(platform, 3);
        // Without this a platform standing still would pass the drift check for nothing.
        EXPECT_GT(r.travel, 1) << "the platform moved with the hero on it";
        EXPECT_TRUE(r.carried);
        EXPECT_LT(r.drift, 0.02f) << "the hero stays where it stood on the platform";
        picture(std::string("plane_") + name);
    }
}

TEST_F(Mechanisms, APlatformRestsASecondAtEachStopAndCrossesAtItsSpeed) {
    play(3);
    auto* plane = component<ItemPlane>("Side");
    eng::SceneObject* platform = plane->shuttle.mover.get();
    const float start = plane->shuttle.StartAnchor->position().x;
    advance(0.9);
    EXPECT_NEAR(platform->position().x, start, 1e-4)
        << "a second's rest at the start, which it heads for first";
    advance(1.1);
    // The tolerance is a little under two frames of travel, each 2/60 = 0.033 units.
    EXPECT_NEAR(platform->position().x, start + 2, 0.06f) << "a second on its way at 2 units a second";
    // At this speed a frame covers about 16.7 units, so the step has to be cut short at the stop
    // for the exact comparison to hold.
    plane->shuttle.speed = 1000;  // one frame overshoots the stop
    advance(1.0 / 60);
    EXPECT_EQ(platform->position(), plane->shuttle.EndAnchor->position()) << "lands on the stop exactly";
    advance(0.9);
    EXPECT_EQ(platform->position(), plane->shuttle.EndAnchor->position()) << "and rests there";
    advance(0.2);
    EXPECT_LT(platform->position().x, plane->shuttle.EndAnchor->position().x);
}

TEST_F(Mechanisms, AButtonPlatformRisesWhileHeldReturnsWhenFreedAndShowsItselfOnce) {
    play(3);
    auto* plane = component<ItemPlaneButton>("PlaneButton");
    ASSERT_NE(plane, nullptr);
    eng::SceneObject* platform = plane->shuttle.mover.get();
    const float start = platform->position().y, end = plane->shuttle.EndAnchor->position().y;
    CameraController* cam = CameraController::Instance();
    putHero({27, 1});
    advance(0.3);
    // The platform is already rising during the two frames of putHero(), so it has had 0.333 s and
    // should be about 2.33 units up.
    EXPECT_NEAR(platform->position().y, start + 7 * (0.3f + 2.0f / 60), 0.15f) << "7 units a second";
    EXPECT_EQ(cam->targetFollow.get(), platform) << "the first press shows the platform";
    picture("plane_button_held");
    putHero({24, 1});
    advance(0.1);
    // At release it was about 2.33 units up. Had it gone on rising for these 0.133 s it would be
    // near 3.27, well over the 2.45 allowed here.
    EXPECT_LT(platform->position().y, start + 7 * 0.35f) << "freed half-way, it heads straight back";
    advance(1.5);
    EXPECT_NEAR(platform->position().y, start, 1e-3);
    EXPECT_EQ(cam->targetFollow.get(), hero()) << "the camera is back on the hero 1.5 s after";
    // The second press of the same level: the platform must rise again, but the camera must stay
    // on the hero.
    putHero({27, 1});
    advance(1.0);
    EXPECT_NEAR(platform->position().y, end, 1e-3);
    EXPECT_EQ(cam->targetFollow.get(), hero()) << "later presses leave the camera alone";
}

TEST_F(Mechanisms, ALeverPlatformMovesOnlyOnceTheHeroStepsAwayFromTheLever) {
    play(3);
    auto* plane = component<ItemPlaneSwitch>("PlaneSwitch");
    ASSERT_NE(plane, nullptr);
    eng::SceneObject* platform = plane->shuttle.mover.get();
    const float start = platform->position().x, end = plane->shuttle.EndAnchor->position().x;
    advance(1);
    EXPECT_NEAR(platform->position().x, start, 1e-4) << "it rests until the lever is pushed right";
    picture("plane_switch_rest");
    putHero({32.4f, 1});
    // A push this short turns the lever and leaves the hero still touching it, which is the state
    // the next checks need.
    hold(eng::Key::Right, 0.08);
    advance(0.5);
    EXPECT_EQ(plane->lever.setting(), 1);
    EXPECT_TRUE(plane->hasCollision);
    EXPECT_NEAR(platform->position().x, start, 1e-4) << "not while the hero stands at the lever";
    putHero({30, 1});
    advance(0.5);
    // Travel is counted from the moment the hero is moved off: 0.533 s at 7 units a second is
    // about 3.73 units.
    EXPECT_NEAR(platform->position().x, start + 7 * (0.5f + 2.0f / 60), 0.05f);
    advance(0.5);
    EXPECT_NEAR(platform->position().x, end, 1e-3);
    picture("plane_switch_end");
    // Now from the far side of the lever, so that walking left pushes it back.
    putHero({33.6f, 1});
    hold(eng::Key::Left, 0.08);
    putHero({30, 1});
    advance(1.2);
    EXPECT_NEAR(platform->position().x, start, 1e-3) << "pushed left, it goes home";
}

TEST_F(Mechanisms, AnUpdraftLiftsTheHeroWhoThenBobsAboutItsTop) {
    play(4);
    auto* wind = component<ItemWind>("Wind");
    ASSERT_NE(wind, nullptr);
    EXPECT_NEAR(wind->movecount, 5, 1e-4);
    // Used below as a height in the map, compared directly with the hero's y, not as a length of
    // the column.
    EXPECT_NEAR(wind->maxWind, 6, 1e-4);
    putHero({5, 1});
    // The bob dies down: measured, it spans 1..7.4 in the first seconds and 5.3..6.2 after eight.
    advance(6);
    // Both start outside the range the hero can reach, so the first frame replaces them. The 120
    // frames watch two seconds of the bob.
    float low = 99, high = -99;
    for (int i = 0; i < 120; ++i) {
        advance(1.0 / 60);
        low = std::min(low, hero()->position().y);
        high = std::max(high, hero()->position().y);
    }
    EXPECT_LT(low, wind->maxWind) << "it sinks below the top";
    EXPECT_GT(high, wind->maxWind) << "and rises past it";
    // With the top at 6, the bob has to stay between 4.8 and 6.6.
    EXPECT_GT(low, wind->maxWind - 1.2f) << "in a bob that has died down";
    EXPECT_LT(high, wind->maxWind + 0.6f);
    EXPECT_TRUE(player().playerMovement->isWind) << "the hero flies in the column";
    picture("wind_bob");
}

TEST_F(Mechanisms, ASwitchedUpdraftIsOffAtTheStartAndOncePushedRightLiftsItsCrate) {
    play(4);
    auto* wind = component<ItemWindSwitch>("WindSwitch");
    ASSERT_NE(wind, nullptr);
    // The updraft's own collider, which is enabled and disabled together with the wind.
    auto* column = wind->object().get<eng::BoxCollider2D>();
    eng::SceneObject* crate = named("LightBox");
    ASSERT_NE(crate, nullptr);
    advance(0.6);
    EXPECT_TRUE(wind->isOff);
    EXPECT_FALSE(column->enabled());
    EXPECT_LT(crate->position().y, 1.1f) << "the crate rests on the vent";
    picture("wind_switch_off");
    putHero({7.4f, 1});
    hold(eng::Key::Right, 0.1);
    advance(0.2);
    EXPECT_TRUE(wind->isOn);
    EXPECT_TRUE(column->enabled());
    EXPECT_EQ(CameraController::Instance()->targetFollow.get(), &wind->object()) << "the push shows the wind";
    advance(2);
    EXPECT_GT(crate->position().y, 3) << "the crate on the layer of light things is lifted";
    EXPECT_EQ(CameraController::Instance()->targetFollow.get(), hero());
    picture("wind_switch_on");
    // The same spot as for the push to the right: here the key held, not the side the hero starts
    // from, decides which way the lever goes.
    putHero({7.4f, 1});
    hold(eng::Key::Left, 0.1);
    advance(1.5);
    EXPECT_TRUE(wind->isOff);
    EXPECT_LT(crate->position().y, 1.1f) << "and falls back once the wind stops";
}

TEST_F(Mechanisms, ASpringSendsAFallingHeroStraightUpAndLeavesAWalkingOneAlone) {
    play(4);
    // The spring component sits on the child "Top", not on the named object.
    auto* spring = named("Spring")->find("Top")->get<ItemSpring>();
    ASSERT_NE(spring, nullptr);
    putHero({14, 1});
    hold(eng::Key::Right, 0.3);
    EXPECT_LT(hero()->position().y, 1.6f) << "walked onto, it does nothing";
    putHero({15.2f, 4});
    auto* rb = hero()->get<eng::Rigidbody2D>();
    // Set after putHero(), which would have zeroed it. The sideways 3 units a second is the run
    // that the launch must drop.
    rb->setVelocity({3, 0});
    // Starting vx at 1 makes the test fail if there is no launch at all, since it is only
    // overwritten in frames where the hero rises faster than 20.
    float top = 0, vx = 1;
    for (int i = 0; i < 90; ++i) {
        advance(1.0 / 60);
        if (rb->velocity().y > 20) vx = rb->velocity().x;
        top = std::max(top, hero()->position().y);
    }
    EXPECT_FLOAT_EQ(vx, 0) << "the launch drops the run";
    EXPECT_GT(top, 1 + 7) << "25 units/s up rises about 8 units under the hero's gravity";
    picture("spring_launch");
}

TEST_F(Mechanisms, TheHeroPushesABoxAlongAndItStopsWhenTheHeroDoes) {
    play(4);
    eng::SceneObject* box = named("Box");
    ASSERT_NE(box, nullptr);
    const float start = box->position().x;
    putHero({start - 1.2f, 1});
    // Pressed and released by hand, not through hold(), because the box has to be sampled while
    // the key is still down.
    game->press(eng::Key::Right);
    advance(0.5);
    const float half = box->position().x;
    advance(0.5);
    game->release(eng::Key::Right);
    // Measured: the box goes at about 4 units/s behind the hero's push (half a run) and
    // coasts about half a unit once the hero stops.
    const float pushed = box->position().x - start;
    // Speed over the second half-second only, which leaves out the approach and the start of the
    // push.
    EXPECT_GT((box->position().x - half) / 0.5f, 2.5f) << "the box goes along with the hero";
    EXPECT_LT((box->position().x - half) / 0.5f, 6) << "heavily";
    EXPECT_LT(box->position().x - hero()->position().x, 1.6f) << "and stays at the hero's hands";
    picture("box_push");
    advance(0.5);
    const float rest = box->position().x;
    // What is left is the distance coasted since the key was let go.
    EXPECT_LT(rest - start - pushed, 0.8f);
    advance(0.5);
    EXPECT_NEAR(box->position().x, rest, 0.02f) << "it stops when the hero stops";
}

TEST_F(Mechanisms, TheWheelTurnsAtFortyFiveDegreesASecondAndKeepsItsPlatformsLevel) {
    play(4);
    auto* wheel = component<Item4Plane>("Wheel");
    ASSERT_NE(wheel, nullptr);
    // Taken from rotation(), so the tilt of a platform is measured in the world, whatever the
    // wheel's own angle.
    auto angle = [](const eng::SceneObject* o) { return glm::degrees(glm::eulerAngles(o->rotation()).z); };
    advance(1);
    const float before = wheel->object().localEuler().z;
    advance(1);
    float turned = wheel->object().localEuler().z - before;
    // The angle wraps at a full turn: from 350 to 35 the difference is -315, and adding 360 gives
    // the 45 really turned.
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 45, 3);
    for (auto& p : wheel->pl)
        EXPECT_NEAR(angle(p.get()), 0, 0.5f) << p->name() << " stays level";
    eng::SceneObject* a = wheel->pl[0].get();
    putHero(glm::vec2(a->position()) + glm::vec2(0, 0.05f));
    advance(0.2);
    ASSERT_EQ(hero()->parent(), a);
    const glm::vec3 offset = hero()->position() - a->position();
    // Measured as in ride(), against the offset at the start, but with a looser limit, since the
    // platform goes round a circle.
    float drift = 0;
    for (int i = 0; i < 60; ++i) {
        advance(1.0 / 60);
        drift = std::max(drift, glm::length(hero()->position() - a->position() - offset));
    }
    EXPECT_LT(drift, 0.05f) << "the hero rides the wheel without sliding";
    picture("wheel_ride");
}

TEST_F(Mechanisms, ABridgeButtonHidesItsBridgeWhileHeldAndBringsItBackASecondAfter) {
    play(4);
    auto* button = component<ItemPlatformBtn>("PlatformBtn");
    ASSERT_NE(button, nullptr);
    eng::SceneObject* bridge = button->_platformGo.get();
    advance(0.3);
    EXPECT_TRUE(bridge->activeSelf()) << "the sweep stays clear of the ground";
    picture("bridge_shown");
    putHero({34, 1});
    advance(0.2);
    EXPECT_FALSE(bridge->activeSelf());
    picture("bridge_hidden");
    putHero({31, 1});
    // With putHero()'s two frames the button has been free for 0.933 s, still under a second; the
    // next 0.2 s takes it to 1.133 s.
    advance(0.9);
    EXPECT_FALSE(bridge->activeSelf());
    advance(0.2);
    EXPECT_TRUE(bridge->activeSelf());
}

}  // namespace
}  // namespace objects_test
