/*
 * Drives a World frame by frame and checks the order of component steps, how routines, delayed
 * calls and tweens follow game time, and what survives deactivation, destruction, reparenting and
 * cloning. Small components do the observing: one appends its steps to the shared log g_log,
 * others destroy, wait or hide from inside their own code. A test builds objects directly or
 * through Loader, advances with world.frame(dt), then compares the log, counters or transforms.
 * Component types named in JSON must be registered before the load, which the fixture's SetUp
 * does.
 */
#include <gtest/gtest.h>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Loader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

using namespace eng;

namespace {

// Shared by all Recorders, so a test that cares about later steps alone clears it after its setup
// frames.
std::vector<std::string> g_log;

/// Records every step it receives, by name.
class Recorder : public Component {
public:
    std::string tag;
    // The name given here is also the JSON key: "tag" loads, while "tagg" is reported as an
    // unknown field and a number as the wrong kind of value.
    void describe(Fields& f) override { f("tag", tag); }
    void onCreate() override { g_log.push_back(tag + ".create"); }
    void onEnable() override { g_log.push_back(tag + ".enable"); }
    void onStart() override { g_log.push_back(tag + ".start"); }
    void onFrame() override { g_log.push_back(tag + ".frame"); }
    void onLateFrame() override { g_log.push_back(tag + ".late"); }
    void onDisable() override { g_log.push_back(tag + ".disable"); }
    void onDestroy() override { g_log.push_back(tag + ".destroy"); }
};

/// Destroys another object from inside its frame step.
class Killer : public Component {
public:
    // A Ref rather than a raw pointer, because it reads empty once the target is dead and can be
    // tested before use.
    Ref<SceneObject> victim;
    bool now = false;
    void describe(Fields& f) override {
        f("victim", victim);
        f("now", now);
    }
    void onFrame() override {
        // Lets frames pass without effect until a test has set a victim.
        if (!victim) return;
        if (now)
            world().destroyNow(victim.get());
        else
            world().destroy(victim.get());
    }
};

// Notes the game time at its start and after its waits. A full run leaves four entries: the start,
// a time about 0.5 later, the -1 from nested(), and the time once nested() has returned. The -1
// standing third shows that the outer routine waited for the inner one.
class Waiter : public Component {
public:
    std::vector<double> wakes;
    Routine run() {
        wakes.push_back(time().time);
        co_await seconds(0.5);
        wakes.push_back(time().time);
        co_await nested();
        wakes.push_back(time().time);
    }
    Routine nested() {
        co_await nextFrame();
        wakes.push_back(-1);
    }
};

/// Hides its own object from inside its routine (a hint that fades and goes away), from
/// the top of the chain or from a nested routine.
class SelfHider : public Component {
public:
    int after = 0;
    bool nestedHide = false;
    Routine run() {
        co_await seconds(0.1);
        // With nestedHide the object is deactivated inside hide(), and the wait there ends the
        // whole chain, so no increment is reached and the count stays 0. Without it the increment
        // just below still runs before the next wait, and the count ends at 1.
        if (nestedHide)
            co_await hide();
        else
            object().setActive(false);
        ++after;  // the code that hid the object runs on to its next wait
        co_await seconds(0.1);
        ++after;  // never: the routine ended with its object's deactivation
    }
    Routine hide() {
        object().setActive(false);
        co_await nextFrame();
        ++after;
    }
};

class StepsTest : public ::testing::Test {
protected:
    // The world is new for each test because it belongs to the fixture, but the log is global and
    // has to be emptied by hand.
    void SetUp() override {
        g_log.clear();
        Registry::add<Recorder>("Recorder");
        Registry::add<Killer>("Killer");
    }
    World world;
    // Sets the tag before attaching, so that any step run by the attach is logged under the right
    // name. The object takes ownership; the returned pointer is borrowed and dangles once the
    // object dies.
    Recorder* rec(SceneObject* o, std::string tag) {
        auto r = std::make_unique<Recorder>();
        r->tag = std::move(tag);
        return static_cast<Recorder*>(o->attach(std::move(r)));
    }
};

TEST_F(StepsTest, LoadRunsEveryCreationBeforeAnyStartAndStartBeforeFrames) {
    LoadErrors errors;
    Loader::build(world, R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "tag": "a"}],
         "children": [{"name": "A1", "components": [{"type": "Recorder", "tag": "a1"}]}]},
        {"name": "B", "components": [{"type": "Recorder", "tag": "b"}]}]})",
                  "test.json", nullptr, errors);
    ASSERT_TRUE(errors.ok()) << errors.joined();
    world.frame(0.016f);
    // Loading creates a root's whole subtree, then enables it, before moving to the next root.
    // Starts wait for the first frame, which then makes three passes over all objects: start,
    // frame, late. Within a pass a parent comes before its child, and A's subtree before B.
    std::vector<std::string> want = {"a.create", "a1.create", "a.enable", "a1.enable", "b.create",
                                     "b.enable", "a.start",   "a1.start", "b.start",   "a.frame",
                                     "a1.frame", "b.frame",   "a.late",   "a1.late",   "b.late"};
    EXPECT_EQ(g_log, want);
}

TEST_F(StepsTest, ActivationRunsCreateAndEnableInsideTheCallAndStartOnlyOnce) {
    SceneObject* o = world.create("o");
    // Deactivated before the Recorder is attached, so that creation is held back until the first
    // activation.
    o->setActive(false);
    rec(o, "o");
    EXPECT_TRUE(g_log.empty());
    o->setActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"o.create", "o.enable"}));
    world.frame(0.016f);
    o->setActive(false);
    o->setActive(true);
    world.frame(0.016f);
    // The second activation logs enable again but neither create nor start, although another frame
    // has run.
    std::vector<std::string> want = {"o.create",  "o.enable", "o.start", "o.frame", "o.late",
                                     "o.disable", "o.enable", "o.frame", "o.late"};
    EXPECT_EQ(g_log, want);
}

TEST_F(StepsTest, DestructionInTheMiddleOfAStep) {
    // Deferred: the victim still gets this frame's steps and dies at the frame's end.
    for (bool now : {false, true}) {
        g_log.clear();
        // Each case gets its own world, so the killer and victim of the first round cannot step in
        // the second.
        World w;
        SceneObject* killer = w.create("killer");
        auto k = killer->add<Killer>();  // steps before the victim
        SceneObject* victim = w.create("victim");
        auto r = std::make_unique<Recorder>();
        r->tag = "v";
        victim->attach(std::move(r));
        // Uses up the victim's create, enable and start while the killer still has no target;
        // clearing the log afterwards leaves just the steps of the frame under test.
        w.frame(0.016f);
        g_log.clear();
        k->victim = victim;
        k->now = now;
        Ref<SceneObject> ref(victim);
        w.frame(0.016f);
        EXPECT_FALSE(ref) << "now=" << now;
        // The killer steps first, so an immediate destruction takes away the victim's frame and
        // late steps. In both cases disable comes before destroy.
        if (now)
            EXPECT_EQ(g_log, (std::vector<std::string>{"v.disable", "v.destroy"}));
        else
            EXPECT_EQ(g_log, (std::vector<std::string>{"v.frame", "v.late", "v.disable", "v.destroy"}));
    }
}

TEST_F(StepsTest, RoutinesWaitOnGameTimeNestAndStopOnDeactivation) {
    SceneObject* o = world.create("o");
    auto* w = o->add<Waiter>();
    w->start(w->run());
    ASSERT_EQ(w->wakes.size(), 1u);  // ran to its first wait inside start()
    // Thirty frames of 0.02 make 0.6 s, enough for the 0.5 s wait and the one-frame wait in
    // nested().
    for (int i = 0; i < 30; ++i)
        world.frame(0.02f);
    ASSERT_EQ(w->wakes.size(), 4u);
    // The wait ends on a frame boundary, so the tolerance is just over one 0.02 s frame.
    EXPECT_NEAR(w->wakes[1], 0.5, 0.021);
    EXPECT_EQ(w->wakes[2], -1);

    auto* w2 = o->add<Waiter>();
    w2->start(w2->run());
    // The second routine is inside its 0.5 s wait here. Switching the object straight back on must
    // not revive it: the following 0.8 s would otherwise add more entries to the first one.
    o->setActive(false);
    o->setActive(true);
    for (int i = 0; i < 40; ++i)
        world.frame(0.02f);
    EXPECT_EQ(w2->wakes.size(), 1u);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(StepsTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    for (bool nested : {false, true}) {
        SceneObject* o = world.create("hint");
        auto* h = o->add<SelfHider>();
        h->nestedHide = nested;
        h->start(h->run());
        // Runs 0.6 s, well past the two 0.1 s waits, so a routine that wrongly lived on would have
        // raised the count further.
        for (int i = 0; i < 30; ++i)
            world.frame(0.02f);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(h->after, nested ? 0 : 1) << "nested " << nested;
        EXPECT_EQ(world.routineCount(), 0u);
        // The destruction is deferred, so one more frame is run to complete it before the next
        // round.
        world.destroy(o);
        world.frame(0.02f);
    }
}

/// A routine still waiting when its object is destroyed ends with it; the world forgets its
/// owner then, not a frame later when the owner is gone (found by the sanitizer).
TEST_F(StepsTest, DestroyingAnObjectEndsItsWaitingRoutinesWithoutTouchingItAfterwards) {
    for (bool deferred : {true, false}) {
        SceneObject* o = world.create("o");
        auto* w = o->add<Waiter>();
        w->start(w->run());
        // Leaves the routine suspended early in its 0.5 s wait when the object dies.
        world.frame(0.02f);
        deferred ? world.destroy(o) : world.destroyNow(o);
        // Later frames would resume the routine, or visit its dead owner, if the world still kept
        // an entry for it.
        for (int i = 0; i < 3; ++i)
            world.frame(0.02f);
        EXPECT_EQ(world.routineCount(), 0u);
    }
}

TEST_F(StepsTest, TimeScaleZeroFreezesWaitsCallsAndTweensButNotFrames) {
    SceneObject* o = world.create("o");
    auto* r = rec(o, "o");
    int calls = 0;
    // The first 0.1 is the delay and the last one the repeat interval; without the last argument
    // the call happens once.
    r->invoke(
        "Tick", 0.1f, [&] { ++calls; }, 0.1f);
    // Linear easing makes the expected position easy to work out: 10 units in 1 s gives 5 after
    // half a second.
    tween::localMoveX(o, 10, 1.0f).ease(Ease::Linear);
    world.setTimeScale(0);
    // Drops the steps logged while setting up, so that the count below covers the ten paused
    // frames alone.
    g_log.clear();
    for (int i = 0; i < 10; ++i)
        world.frame(0.05f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(o->localPosition().x, 0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "o.frame"), 10);
    world.setTimeScale(1);
    for (int i = 0; i < 10; ++i)
        world.frame(0.05f);
    EXPECT_EQ(calls, 5);  // at 0.1, 0.2, 0.3, 0.4 and 0.5
    // The tween covers 0.5 units in a 0.05 s frame, so 0.6 allows for being one frame early or
    // late.
    EXPECT_NEAR(o->localPosition().x, 5.0f, 0.6f);
}

TEST_F(StepsTest, DelayedCallsOutliveDeactivationAndDieWithTheComponent) {
    SceneObject* o = world.create("o");
    auto* r = rec(o, "o");
    int calls = 0;
    r->invoke("Once", 0.1f, [&] { ++calls; });
    // Unlike a routine, a pending call is kept when its object is switched off; 0.2 s of frames
    // takes it past its 0.1 s delay.
    o->setActive(false);
    for (int i = 0; i < 10; ++i)
        world.frame(0.02f);
    EXPECT_EQ(calls, 1);
    r->invoke("Again", 0.1f, [&] { ++calls; });
    // Destroyed with the second call still pending, so the count must stay at 1 although its delay
    // runs out.
    world.destroy(o);
    for (int i = 0; i < 10; ++i)
        world.frame(0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(StepsTest, ReferencesReadEmptyOnceTheTargetDies) {
    SceneObject* o = world.create("o");
    Ref<SceneObject> ref(o);
    Ref<Recorder> cref(rec(o, "x"));
    EXPECT_TRUE(ref);
    world.destroyNow(o);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    SceneObject* again = world.create("again");  // may reuse the slot
    // A new object must not bring an old reference back to life, even if it takes the dead one's
    // place in storage.
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.get(), again);
}

TEST_F(StepsTest, AMirroredChildKeepsItsPlaceAndMirrorWhenItChangesParentsKeepingTheWorld) {
    // A hero facing left rides a ledge: it is parented and unparented every physics step.
    SceneObject* ledge = world.create("ledge");
    ledge->setPosition({4, 2, 0});
    SceneObject* hero = world.create("hero");
    hero->setPosition({5, 3, 0});
    hero->setLocalScale({-1, 1, 1});
    // Repeated so that an error made by one change of parent would build up or flip back and
    // forth. With the ledge at (4, 2) and the hero at (5, 3), the local x is 1 in every round.
    for (int i = 0; i < 3; ++i) {
        hero->setParent(ledge, true);
        EXPECT_NEAR(hero->localPosition().x, 1, 1e-5);
        hero->setParent(nullptr, true);
    }
    EXPECT_NEAR(hero->position().x, 5, 1e-5);
    EXPECT_NEAR(hero->position().y, 3, 1e-5);
    EXPECT_NEAR(hero->localScale().x, -1, 1e-5);
    // Scale (-1, 1) without rotation draws the same as scale (1, -1) with a half turn about z.
    // Splitting a matrix into parts may yield either, and this insists on the first.
    EXPECT_NEAR(hero->localScale().y, 1, 1e-5) << "turned upside down";
    EXPECT_NEAR(hero->localEuler().z, 0, 1e-3);
    // A half turn about y with z mirrored is another equal form of the same matrix, which this
    // rules out.
    EXPECT_NEAR(std::abs(hero->localEuler().y), 0, 1e-3);
}

TEST_F(StepsTest, CloneCopiesFieldsAndRemapsInnerReferences) {
    LoadErrors errors;
    // The reference is written as an object's name and points to a child that is declared after
    // the component using it. The top level here is a single object rather than an "objects" list.
    auto roots = Loader::build(world, R"({"name": "Root", "components": [{"type": "Killer", "victim": "Kid"}],
        "children": [{"name": "Kid", "components": [{"type": "Recorder", "tag": "kid"}]}]})",
                               "t.json", nullptr, errors);
    ASSERT_TRUE(errors.ok()) << errors.joined();
    SceneObject* copy = world.instantiate(*roots[0]);
    auto* k = copy->get<Killer>();
    ASSERT_TRUE(k && k->victim);
    // The clone's reference must lead to the clone's own child, not to the child of the original.
    EXPECT_EQ(k->victim.get(), copy->find("Kid"));
    EXPECT_EQ(copy->find("Kid")->get<Recorder>()->tag, "kid");
}

TEST_F(StepsTest, BadDataNamesTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* expect;
    } cases[] = {
        {R"({"name": "A", "components": [{"type": "Recorder", "tagg": "x"}]})", "unknown field \"tagg\""},
        {R"({"name": "A", "components": [{"type": "Recorder", "tag": 5}]})", "field \"tag\" must be text"},
        {R"({"name": "A", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
        {R"({"name": "A", "components": [{"type": "Killer", "victim": "Missing"}]})",
         "refers to \"Missing\""},
        {R"({"template": "templates/does-not-exist"})", "missing template file"},
        {R"({"name": )", "not valid JSON"},
    };
    for (auto& c : cases) {
        // Fresh errors and a fresh world for each case, so a message from one cannot satisfy the
        // next.
        LoadErrors errors;
        World w;
        Loader::build(w, c.json, "bad.json", nullptr, errors);
        ASSERT_FALSE(errors.ok()) << c.json;
        EXPECT_NE(errors.joined().find(c.expect), std::string::npos) << errors.joined();
        // For a missing template the message may name the template's path instead of the file that
        // asked for it, so either is accepted.
        EXPECT_TRUE(errors.joined().find("bad.json") != std::string::npos ||
                    errors.joined().find("does-not-exist") != std::string::npos)
            << errors.joined();
    }
}

}  // namespace

namespace {

/// A condition's captures outlive the wait and are freed once.
class Poller : public eng::Component {
public:
    int checks = 0;
    bool woke = false;
    // The shared pointer is taken by value, so the suspended routine holds its own share and the
    // raw pointer captured by the condition stays valid throughout the wait.
    eng::Routine run(std::shared_ptr<int> box) {
        int* value = box.get();
        // The counter goes up on each check, and the value is read from the third check on,
        // because && stops at the first false operand.
        co_await eng::until([this, value] { return ++checks >= 3 && *value == 7; });
        woke = true;
    }
};

TEST(Routines, AConditionIsCheckedOnceAFrameUntilItHolds) {
    eng::World world;
    auto box = std::make_shared<int>(7);
    auto* p = world.create("p")->add<Poller>();
    p->start(p->run(box));
    // Two frames more than the condition needs, so a check made after it held would push the count
    // past 3.
    for (int i = 0; i < 5; ++i)
        world.frame(0.016f);
    EXPECT_TRUE(p->woke);
    EXPECT_EQ(p->checks, 3);
}

}  // namespace

/// An object mirrored by scale.x, carried a while by a slightly turned parent (a hero on a
/// wheel's platform) and let go, keeps its place and stays upright when it turns round.
TEST(SceneParenting, AMirroredChildLetGoByATurnedParentStaysUprightWhenItTurnsRound) {
    World world;
    // Covers a small tilt to either side, no tilt, and a platform almost upside down.
    for (float degrees : {-3.0f, 0.0f, 3.0f, 170.0f}) {
        SCOPED_TRACE(degrees);
        SceneObject* platform = world.create("Platform");
        platform->setPosition({4, 2, 0});
        platform->setLocalEuler({0, 0, degrees});
        SceneObject* hero = world.create("Hero");
        hero->setPosition({4.5f, 2.5f, 0});
        hero->setLocalScale({-1, 1, 1});
        const glm::vec3 at = hero->position();
        hero->setParent(platform, true);
        EXPECT_LT(glm::length(hero->position() - at), 1e-4f);
        hero->setParent(nullptr, true);
        EXPECT_LT(glm::length(hero->position() - at), 1e-4f);
        EXPECT_LT(hero->localScale().x, 0) << "still facing left";
        // Removing the mirror exposes a hidden rotation: had letting go stored the mirror as a
        // flipped y and a half turn, the hero would now stand on its head.
        hero->setLocalScale({1, 1, 1});
        // The rotated up vector has y equal to 1 when upright; 0.99 permits a lean of about 8
        // degrees.
        EXPECT_GT((hero->rotation() * glm::vec3(0, 1, 0)).y, 0.99f) << "upright after turning round";
    }
}
