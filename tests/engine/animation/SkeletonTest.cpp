/*
 * Builds a small figure from a JSON rig and checks its bones, slots, skins, facing and animations.
 * The fixture puts a Skeleton on a model object and gives it the rig, after which bones and slots
 * exist as child objects that can be found by path or by name. Both an Animator and a
 * SkeletonAnimation then move those same objects: the first through a controller with its own
 * clips, the second through the animations named in the rig. Rigs with faults are parsed on their
 * own and judged by their error text.
 */
#include "engine/animation/Skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/AnimationFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/scene/Clone.h"

using namespace eng;

namespace {

// The tests lean on details of this rig. The default skin leaves "hat" empty and the pirate skin
// omits "body", which shows the fallback for each slot. "wave" loops and turns only the arm, while
// "nod" plays once and bends only the torso, so a switch between them shows what happens to a bone
// that the new animation leaves alone.
const char* kRig = R"({
  "rightYaw": 90,
  "bones": [{"name": "hip", "position": [0, 0.9]},
            {"name": "torso", "parent": "hip", "position": [0, 0.2], "length": 0.5},
            {"name": "arm", "parent": "torso", "position": [0.15, 0.4], "rotation": -10}],
  "slots": [{"name": "body", "bone": "torso", "order": 1}, {"name": "hat", "bone": "torso", "order": 3},
            {"name": "hand", "bone": "arm", "order": 2}],
  "skins": {"default": {"body": {"sprite": "art/hero/body"}, "hat": null, "hand": "art/hero/hand"},
            "pirate": {"hat": {"sprite": "art/hero/tricorn", "offset": [0, 0.6], "tint": "#ff000080"},
                       "hand": "art/hero/hook"}},
  "animations": {
    "wave": {"length": 1, "loop": true, "curves": [{"path": "hip/torso/arm", "property": "rotation.z", "keys": [[0, 0], [0.5, 60], [1, 0]]}]},
    "nod": {"length": 0.5, "curves": [{"path": "hip/torso", "property": "rotation.z", "keys": [[0, 0], [0.5, 20]]}]}}})";

// Parses anew on each call, so no two tests share a Rig. A parse error marks the test as failed
// but does not stop it here.
std::shared_ptr<Rig> rig() {
    LoadErrors errors;
    auto r = Rig::parse(kRig, "rigs/test.json", errors);
    EXPECT_TRUE(errors.ok()) << errors.joined();
    return r;
}

}  // namespace

// GoogleTest makes a new fixture for each test, and the base class with its world is built before
// this constructor runs. Bones and slots can be used as soon as setRig() returns; no frame has to
// pass first.
class SkeletonTest : public AnimationTest {
protected:
    SkeletonTest() {
        model = world.create("Hero");
        skeleton = model->add<Skeleton>();
        skeleton->setRig(rig());
    }
    SceneObject* model;
    Skeleton* skeleton;
};

TEST_F(SkeletonTest, BuildsBonesAsObjectsAndSlotsBelowThem) {
    SceneObject* arm = model->find("hip/torso/arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm, skeleton->bone("arm"));
    EXPECT_NEAR(arm->localEuler().z, -10, 1e-4);
    // Plain addition works because neither hip nor torso is rotated, and the arm's own -10 degrees
    // do not move its origin.
    EXPECT_NEAR(arm->position().y, 0.9f + 0.2f + 0.4f, 1e-5);
    SkinSlot* hand = skeleton->slot("hand");
    ASSERT_TRUE(hand);
    EXPECT_EQ(&hand->object(), model->find("hip/torso/arm/hand"));
    EXPECT_EQ(hand->drawOrder, 0);  // until set to the set-up pose
    skeleton->setSlotsToSetupPose();
    EXPECT_EQ(hand->drawOrder, 2);

    // A copy of a built skeleton adopts the copied objects instead of building twice.
    SceneObject* copy = world.instantiate(*model);
    // A second build would leave two hips here.
    EXPECT_EQ(copy->childCount(), 1u);
    EXPECT_EQ(copy->find("hip/torso")->childCount(), 3u);  // arm, body, hat
    // The copy must look up its own slot objects; a pointer kept from the original would pose the
    // wrong figure.
    EXPECT_EQ(copy->get<Skeleton>()->slot("hand"), copy->find("hip/torso/arm/hand")->get<SkinSlot>());
}

TEST_F(SkeletonTest, SkinsFillEachSlotAndUnknownNamesFallBackToTheDefault) {
    // Must come before the first skin change, since the checks below count the warnings exactly.
    captureWarnings();
    EXPECT_EQ(skeleton->skinName(), "default");
    EXPECT_EQ(skeleton->skinNames(), (std::vector<std::string>{"default", "pirate"}));
    EXPECT_FALSE(skeleton->slot("hat")->drawable());

    EXPECT_TRUE(skeleton->setSkin("pirate"));
    EXPECT_EQ(skeleton->skinName(), "pirate");
    const SlotAttachment& hat = skeleton->slot("hat")->attachment;
    EXPECT_EQ(hat.sprite, "art/hero/tricorn");
    EXPECT_EQ(hat.offset, glm::vec2(0, 0.6f));
    // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(hat.tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(skeleton->slot("hand")->attachment.sprite, "art/hero/hook");
    EXPECT_EQ(skeleton->slot("body")->attachment.sprite, "art/hero/body");  // not in the skin: the default's
    EXPECT_TRUE(warnings().empty());

    // Both names end at the default skin, but only the unknown one returns false and warns, hence
    // a single warning after two passes.
    for (const char* name : {"", "ninja"}) {
        // Back to the pirate first, or the second pass would start from the default and prove
        // nothing about the fallback.
        skeleton->setSkin("pirate");
        EXPECT_EQ(skeleton->setSkin(name), name[0] == 0);
        EXPECT_EQ(skeleton->skinName(), "default");
        EXPECT_EQ(skeleton->slot("hand")->attachment.sprite, "art/hero/hand");
        EXPECT_FALSE(skeleton->slot("hat")->drawable());
    }
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("ninja"), std::string::npos);
}

TEST_F(SkeletonTest, ModelsFaceTheirSideByMirroringNeverEdgeOn) {
    struct Case {
        float yaw, facing;
    };
    SkinSlot* hand = skeleton->slot("hand");
    glm::vec3 handAtRight;
    // Yaw 90 has to come first: it is the rig's rightYaw and fills in handAtRight, against which
    // the later cases are measured. 100 is ten degrees off and still faces right; 250 is nearer to
    // 270 and so faces left.
    for (Case k : {Case{90, 1}, Case{100, 1}, Case{250, -1}, Case{270, -1}}) {
        model->setLocalEuler({0, k.yaw, 0});
        EXPECT_EQ(skeleton->facing(), k.facing) << "yaw " << k.yaw;
        // In a glm matrix the fourth column holds the translation, here the point where the hand
        // is drawn.
        glm::vec3 p(hand->drawMatrix()[3]);
        EXPECT_NEAR(p.z, 0, 1e-5);  // drawn flat, in the screen plane
        if (k.yaw == 90) handAtRight = p;
        EXPECT_NEAR(p.x, k.facing * handAtRight.x, 1e-5) << "yaw " << k.yaw;
        EXPECT_NEAR(p.y, handAtRight.y, 1e-5);
    }
    // With the hand at x = 0 the mirror check would pass whatever the facing, as -1 * 0 is still
    // 0.
    EXPECT_GT(handAtRight.x, 0.1f);
}

TEST_F(SkeletonTest, AnAnimatorMovesBonesAndSetupPoseRestoresThem) {
    auto* a = model->add<Animator>();
    a->setController(controller(R"({"layers": [{"entry": "Idle", "states": [{"name": "Idle", "loop": true,
        "clip": {"length": 1, "curves": [{"path": "hip/torso/arm", "property": "rotation.z", "keys": [[0, 45]]},
                                          {"path": "hip", "property": "position.y", "keys": [[0, 1.5]]}]}}]}]})"));
    // A curve with a single key is constant, so any moment will do. Its value replaces the set-up
    // pose rather than adding to it: the arm reads 45, not 35.
    run(0.1f);
    EXPECT_NEAR(skeleton->bone("arm")->localEuler().z, 45, 1e-3);
    EXPECT_NEAR(skeleton->bone("hip")->localPosition().y, 1.5f, 1e-5);
    a->speed = 0;
    // Takes effect at once; the values are read without another frame.
    skeleton->setBonesToSetupPose();
    EXPECT_NEAR(skeleton->bone("arm")->localEuler().z, -10, 1e-3);
    EXPECT_NEAR(skeleton->bone("hip")->localPosition().y, 0.9f, 1e-5);
}

TEST_F(SkeletonTest, TracksPlayNamedAnimationsQueueAndReportCompletion) {
    auto* anim = model->add<SkeletonAnimation>();
    std::vector<std::string> completed;
    anim->onComplete = [&](int track, const std::string& name) {
        completed.push_back(fmt::format("{}:{}", track, name));
    };
    // A name that the rig lacks is refused with false.
    EXPECT_FALSE(anim->setAnimation(0, "dance", true));
    ASSERT_TRUE(anim->setAnimation(0, "wave", true));
    anim->timeScale = 2;  // the captive's double speed
    // 0.25 s at double speed is 0.5 s of animation, the middle key of "wave" with its peak of 60.
    run(0.25f);
    EXPECT_NEAR(skeleton->bone("arm")->localEuler().z, 60, 1e-3);
    run(0.75f);  // 2 s of animation: two loops
    EXPECT_EQ(completed, (std::vector<std::string>{"0:wave", "0:wave"}));

    completed.clear();
    anim->timeScale = 1;
    // Replaces the looping wave straight away. The cut-off wave reports no completion, so only
    // nod's appears in the list below.
    anim->setAnimation(0, "nod", false);
    anim->addAnimation(0, "wave", true);
    // Nod lasts 0.5 s: at 0.45 s it is still current, and at 0.55 s the queued wave has taken its
    // place.
    run(0.45f);
    EXPECT_EQ(anim->currentAnimation(0), "nod");
    run(0.1f);
    EXPECT_EQ(anim->currentAnimation(0), "wave");
    EXPECT_EQ(completed, (std::vector<std::string>{"0:nod"}));
    // Nod left the torso bent at its last key; the wave does not animate it: back to rest.
    EXPECT_NEAR(skeleton->bone("torso")->localEuler().z, 0, 1e-3);
}

TEST_F(SkeletonTest, BadRigsNameTheirFaults) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // In order: a parent that is not declared, a slot with the name of a bone (the two share one
    // set of names), a skin entry for a slot that does not exist, and a tint that is not a hex
    // colour.
    Case cases[] = {
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "bones[0]"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "a", "bone": "a"}]})", "used twice"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"x": {"t": "p"}}})",
         "skins.x.t"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"x": {"s": {"tint": "red"}}}})",
         "tint"},
    };
    for (auto& k : cases) {
        LoadErrors errors;
        EXPECT_FALSE(Rig::parse(k.json, "rigs/bad.json", errors));
        EXPECT_NE(errors.joined().find(k.expected), std::string::npos) << errors.joined();
    }
}
