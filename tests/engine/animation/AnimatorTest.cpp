/*
 * Runs Animator controllers, written as JSON in the tests, and checks state changes, blending,
 * events, speed, layers and parameters. The fixture puts an EventCounter and an Animator on one
 * hero, so events fired by its clips reach the counter. Tests change parameters or call play and
 * crossFade, advance the world with run(), and read back state names, normalised time or the
 * transforms the clips write. Most clips hold constant values, so a blended result shows the
 * weights directly.
 */
#include "engine/animation/Animator.h"

#include <map>

#include "engine/animation/AnimationFixture.h"
#include "engine/scene/Registry.h"

using namespace eng;

namespace {

/// Counts the animation events it receives, and handles only the names it knows.
class EventCounter final : public Component, public AnimationEventReceiver {
public:
    std::map<std::string, int> counts;
    std::vector<int> ints;
    bool onAnimationEvent(std::string_view name, const AnimationEventArg& arg) override {
        // Returning false says that the name was not handled, and leaves the counts untouched.
        if (name != "SendDamage" && name != "Step") return false;
        ++counts[std::string(name)];
        // Keeps the arguments in order of arrival, so tests can check the sequence as well as the
        // number.
        ints.push_back(arg.integer);
        return true;
    }
};

/// A hero-like controller: a two-second idle holding x at 0, a walk and a cheer holding x
/// at 10, an attack that returns to idle, where a behaviour clears "IsInteracting".
const char* kHero = R"({
  "parameters": [{"name": "IsInteracting", "type": "bool"}, {"name": "IsRun", "type": "bool"},
                 {"name": "Hit", "type": "trigger"}, {"name": "MoveAmount", "type": "float", "default": 1}],
  "layers": [{"name": "Base", "entry": "Idle",
    "states": [
      {"name": "Idle", "loop": true, "clip": {"length": 2, "curves": [{"path": "", "property": "position.x", "keys": [[0, 0]]}]},
       "behaviours": [{"type": "SetBool", "parameter": "IsInteracting", "value": false}]},
      {"name": "Walk", "loop": true,
       "clip": {"length": 1, "curves": [{"path": "", "property": "position.x", "keys": [[0, 10]]}]}},
      {"name": "1_/Happy 5", "loop": true, "speedParameter": "MoveAmount",
       "clip": {"length": 1, "curves": [{"path": "", "property": "position.x", "keys": [[0, 10]]}]}},
      {"name": "Attack", "clip": {"length": 0.5, "curves": [{"path": "", "property": "position.y", "keys": [[0, 0], [0.5, 1]]}],
                                  "events": [{"time": 0.2, "function": "SendDamage", "int": 7}]}},
      {"name": "Stun", "clip": {"length": 0.4, "curves": [{"path": "", "property": "position.y", "keys": [[0, -1]]}]}}],
    "transitions": [
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "IsRun", "mode": "if"}], "duration": 0.1, "fixedDuration": true},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "IsRun", "mode": "ifNot"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1, "duration": 0.1},
      {"from": "Stun", "to": "Idle", "exitTime": 1},
      {"from": "any", "to": "Stun", "conditions": [{"parameter": "Hit", "mode": "if"}]}]}]})";

}  // namespace

class AnimatorTest : public AnimationTest {
protected:
    // The base class has already built the world and the animation system and registered the
    // animation types when this body runs.
    AnimatorTest() {
        Registry::add<EventCounter>("EventCounter");
        hero = world.create("Hero");
        counter = hero->add<EventCounter>();
        animator = hero->add<Animator>();
        animator->setController(controller(kHero));
    }
    SceneObject* hero;
    EventCounter* counter;
    Animator* animator;
};

TEST_F(AnimatorTest, CrossFadeByNormalisedTimeBlendsOverATenthOfTheOldStateAndEndsInTheNewOne) {
    // Lets the animator enter Idle, the state whose length the fade is measured against.
    world.frame(0.05f);
    ASSERT_EQ(animator->currentStateName(), "Idle");
    ASSERT_TRUE(animator->crossFade("1_/Happy 5", 0.1f));  // a tenth of the 2 s idle: 0.2 s
    run(0.1f);
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_NEAR(hero->localPosition().x, 5, 0.01);  // half-way: both states blended
    // Completes the 0.2 s fade, after which the old state no longer contributes.
    run(0.1f);
    EXPECT_EQ(animator->currentStateName(), "1_/Happy 5");
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_NEAR(hero->localPosition().x, 10, 1e-4);

    EXPECT_FALSE(animator->crossFade("Fly", 0.1f));
    EXPECT_TRUE(animator->hasState("1_/Happy 5"));
    // A state is found by its full name; the part after the slash is not enough.
    EXPECT_FALSE(animator->hasState("Happy 5"));
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreUsedUp) {
    animator->setBool("IsRun", true);
    // Long enough to finish the fixed 0.1 s blend into Walk.
    run(0.2f);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    animator->setBool("IsRun", false);
    // The way back has no duration, so a single frame completes it.
    world.frame(0.05f);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    animator->setTrigger("Hit");
    world.frame(0.05f);
    EXPECT_EQ(animator->currentStateName(), "Stun");
    // A trigger can be read like a bool, and is false again once a transition has used it.
    EXPECT_FALSE(animator->getBool("Hit"));
    run(0.5f);  // the stun holds until its clip ends, then returns by exit time
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AStateEnterBehaviourClearsTheBoolThatTheGameReadsBack) {
    // Idle's enter behaviour also runs when the controller starts. Passing that point first means
    // the true set next can be cleared just by a later return to Idle.
    world.frame(0.05f);
    animator->setBool("IsInteracting", true);
    animator->crossFade("Attack", 0.1f);
    run(0.3f);
    EXPECT_TRUE(animator->getBool("IsInteracting"));  // still attacking
    // Makes 0.7 s in all: the 0.5 s attack reaches its exit time, and the fade of at most 0.1 s is
    // over too.
    run(0.4f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->getBool("IsInteracting"));
}

TEST_F(AnimatorTest, EventsFireOnceEachLoopEvenWhenAFrameJumpsPastThem) {
    auto* looped = world.create("Looper");
    auto* rec = looped->add<EventCounter>();
    auto* a = looped->add<Animator>();
    a->setController(controller(R"({"layers": [{"entry": "Walk", "states": [{"name": "Walk", "loop": true,
        "clip": {"length": 1, "events": [{"time": 0.25, "function": "Step", "int": 1}, {"time": 0.75, "function": "Step", "int": 2},
                                         {"time": 0.5, "function": "NobodyListens"}]}}]}]})"));
    a->speed = 6;  // each 0.1 s frame moves 0.6 s of clip, over the events
    // Five frames of 0.6 s make 3 s of clip, or three loops. They end at 0.6, 1.2, 1.8, 2.4 and
    // 3.0, so the third passes both 1.25 and 1.75 and must report them in that order, while the
    // others pass one Step each.
    run(3.0f / 6, 0.1f);
    EXPECT_EQ(rec->counts["Step"], 6);
    EXPECT_EQ(rec->ints, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    EXPECT_TRUE(counter->counts.empty());  // events go to the animated object's components only
}

TEST_F(AnimatorTest, AStateBeingFadedOutFiresNoEvents) {
    world.frame(0.05f);
    animator->play("Attack");
    // Stops the attack at 0.1 s, before its event at 0.2 s.
    run(0.1f);
    animator->crossFadeFixed("Idle", 0.3f);  // the damage event at 0.2 s lies inside the fade
    run(0.3f);
    EXPECT_EQ(counter->counts["SendDamage"], 0);
    animator->play("Attack");
    // The same attack without a fade passes 0.2 s and fires once, which shows that the fade was
    // what silenced it.
    run(0.3f);
    EXPECT_EQ(counter->counts["SendDamage"], 1);
    EXPECT_EQ(counter->ints.back(), 7);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezes) {
    struct Case {
        float speed, expected;
    };
    // The clip is 1 s long, so normalised time equals seconds played: speed 2 for 0.25 s gives
    // 0.5. MoveAmount is at its default of 1 and changes nothing here.
    for (Case k : {Case{0, 0}, Case{1, 0.25f}, Case{2, 0.5f}}) {
        animator->rebind();
        animator->speed = k.speed;
        animator->play("1_/Happy 5", 0, 0);
        run(0.25f);
        EXPECT_NEAR(animator->normalizedTime(), k.expected, 1e-4) << "speed " << k.speed;
    }
    // A state's speed parameter multiplies too.
    animator->speed = 1;
    // With the animator's own speed at 1, the parameter alone gives 3 x 0.25 = 0.75.
    animator->setFloat("MoveAmount", 3);
    animator->play("1_/Happy 5", 0, 0);
    run(0.25f);
    EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-4);
}

TEST_F(AnimatorTest, RebindReturnsToDefaultsAndTheEntryState) {
    animator->setBool("IsRun", true);
    animator->setFloat("MoveAmount", 4);
    // Past the 0.1 s blend, so x comes from Walk alone.
    run(0.3f);
    ASSERT_NEAR(hero->localPosition().x, 10, 1e-4);
    animator->rebind();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->getBool("IsRun"));
    EXPECT_FLOAT_EQ(animator->getFloat("MoveAmount"), 1);
    // No frame has run since the rebind, so rebind itself must have put the position back.
    EXPECT_FLOAT_EQ(hero->localPosition().x, 0);
}

TEST_F(AnimatorTest, AnOverrideLayerWinsForTheBonesItAnimates) {
    SceneObject* rig = world.create("Rig");
    SceneObject* arm = world.create("arm", rig);
    SceneObject* leg = world.create("leg", rig);
    auto* a = rig->add<Animator>();
    // The upper layer starts in a state without a clip, so at first the arm shows the base layer's
    // 10 degrees.
    a->setController(controller(R"({"layers": [
      {"entry": "Walk", "states": [{"name": "Walk", "loop": true, "clip": {"length": 1, "curves": [
          {"path": "arm", "property": "rotation.z", "keys": [[0, 10]]},
          {"path": "leg", "property": "rotation.z", "keys": [[0, 20]]}]}}]},
      {"name": "Upper", "entry": "Empty", "states": [{"name": "Empty"},
          {"name": "Swing", "loop": true, "clip": {"length": 1, "curves": [{"path": "arm", "property": "rotation.z", "keys": [[0, 90]]}]}}]}]})"));
    run(0.1f);
    EXPECT_NEAR(arm->localEuler().z, 10, 1e-3);
    a->play("Swing", 1);
    run(0.1f);
    EXPECT_NEAR(arm->localEuler().z, 90, 1e-3);
    // Swing has no curve for the leg, so the base layer still decides it.
    EXPECT_NEAR(leg->localEuler().z, 20, 1e-3);
    a->setLayerWeight(1, 0.5f);
    run(0.1f);
    // Half weight lies midway between the layers: 10 + (90 - 10) x 0.5 = 50.
    EXPECT_NEAR(arm->localEuler().z, 50, 1e-3);
    // Fading the layer back to its empty state hands the arm back to the base layer.
    a->crossFadeFixed("Empty", 0.2f, 1);
    // Outlasts the 0.2 s fade. The layer keeps its weight of 0.5, yet a state without curves takes
    // nothing from the base pose.
    run(0.3f);
    EXPECT_NEAR(arm->localEuler().z, 10, 1e-3);
}

TEST_F(AnimatorTest, ClipsMayWriteAnimatorParameters) {
    auto* o = world.create("Enemy");
    auto* a = o->add<Animator>();
    a->setController(controller(R"({"parameters": [{"name": "CandoCombo", "type": "bool"}],
      "layers": [{"entry": "Attack", "states": [{"name": "Attack", "clip": {"length": 1, "curves": [
          {"path": "", "component": "Animator", "property": "CandoCombo", "interpolation": "step", "keys": [[0, 0], [0.5, 1]]}]}}]}]})"));
    // The step curve holds 0 until its key at 0.5 s and does not blend towards 1: at 0.3 s the
    // bool is false, at 0.7 s it is true.
    run(0.3f);
    EXPECT_FALSE(a->getBool("CandoCombo"));
    run(0.4f);
    EXPECT_TRUE(a->getBool("CandoCombo"));
}

TEST_F(AnimatorTest, GameTimeAnimatorsStandStillAtTimeScaleZero) {
    animator->play("1_/Happy 5", 0, 0);
    run(0.1f);
    float before = animator->normalizedTime();
    world.setTimeScale(0);
    run(0.5f);
    // Compared with the value from just before the pause, as the time must not creep at all.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), before);
    animator->unscaledTime = true;  // screens and popups animate through a pause
    run(0.5f);
    EXPECT_NEAR(animator->normalizedTime(), before + 0.5f, 1e-4);
}

TEST_F(AnimatorTest, BadControllersNameTheirFaults) {
    struct Case {
        const char* json;
        const char* expected;
    };
    Case cases[] = {
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
         "no state \"B\""},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "conditions or an \"exitTime\""},
        {R"({"parameters": [{"name": "F", "type": "float"}], "layers": [{"states": [{"name": "A"}],
            "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "F", "mode": "if"}]}]}]})",
         "does not suit"},
        {R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "Dance"}]}]}]})",
         "unknown state behaviour \"Dance\""},
        {R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "SetBool", "parameter": "X", "value": 3}]}]}]})",
         "true or false"},
    };
    // A rejected controller comes back as a null pointer, and the reason goes into the errors,
    // which are new for each case. Just a fragment of the message is compared, so the rest of its
    // wording may change.
    for (auto& k : cases) {
        LoadErrors errors;
        EXPECT_FALSE(AnimatorController::parse(k.json, "animators/bad.json", errors));
        EXPECT_NE(errors.joined().find(k.expected), std::string::npos) << errors.joined();
    }
}
