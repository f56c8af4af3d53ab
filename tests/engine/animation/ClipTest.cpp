/*
 * Checks how animation clips written as JSON are read, sampled and played on scene objects. Clips
 * are first sampled directly, without a scene, then given to a ClipPlayer, which finds its targets
 * by a path relative to the object it sits on; the empty path is that object itself. Playback
 * advances with world frames, so the tests call play(), run some time and read the targets back.
 * The last test feeds parse() broken clips and looks only at the errors it collects.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/animation/AnimationFixture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

using namespace eng;

namespace {

/// A component with a colour and a float that clips may animate.
class Tinted final : public Component, public Animatable {
public:
    Color color;
    float glow = 0;
    bool setAnimatedColor(std::string_view p, const Color& v) override {
        // The comma expression assigns only when the name matches, then yields true; for another
        // name the value stays as it was and the result is false.
        return p == "color" && (color = v, true);
    }
    bool getAnimatedColor(std::string_view p, Color& v) const override {
        // On an unknown name v is left untouched, so a caller must look at the result before using
        // it.
        return p == "color" && (v = color, true);
    }
    bool setAnimatedFloat(std::string_view p, float v) override { return p == "glow" && (glow = v, true); }
    bool getAnimatedFloat(std::string_view p, float& v) const override {
        return p == "glow" && (v = glow, true);
    }
};

}  // namespace

TEST_F(AnimationTest, CurvesSampleLinearStepAndSmoothKeys) {
    auto c = clip(R"({"length": 2, "curves": [
        {"path": "", "property": "position.x", "keys": [[0, 0], [1, 10], [2, 0]]},
        {"path": "", "property": "scale.y", "interpolation": "step", "keys": [[0, 1], [0.5, 2], [1.5, 3]]},
        {"path": "", "property": "rotation.z", "keys": [[0, 0, "smooth"], [2, 90]]}]})");
    ASSERT_TRUE(c);
    struct Case {
        // At t = 0.5 the linear curve is halfway from 0 to 10, and the step curve already has the
        // value of the key at that very time, 2. The smooth curve is at s = 0.5 / 2 = 0.25, and
        // 3s² - 2s³ = 0.15625 of 90 is 14.0625. At t = 3, past the last keys, each curve keeps its
        // final value.
        float t, x, sy, rz;
    };
    // Smooth keys with flat tangents ease in and out: a quarter of the time is 15.6% of the way.
    Case cases[] = {{0, 0, 1, 0},           {0.5f, 5, 2, 14.0625f}, {1, 10, 2, 45},
                    {1.5f, 5, 3, 75.9375f}, {2, 0, 3, 90},          {3, 0, 3, 90}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.t);
        EXPECT_NEAR(c->curves[0].sample(k.t), k.x, 1e-4);
        EXPECT_NEAR(c->curves[1].sample(k.t), k.sy, 1e-4);
        EXPECT_NEAR(c->curves[2].sample(k.t), k.rz, 1e-3);
    }
}

TEST_F(AnimationTest, ClipPlayerMovesChildrenByPathAndHoldsTheLastFrame) {
    SceneObject* root = world.create("Popup");
    SceneObject* panel = world.create("Panel", root);
    auto* player = root->add<ClipPlayer>();
    player->addClip(clip(R"({"length": 0.5, "curves": [
        {"path": "Panel", "property": "position.y", "keys": [[0, -4], [0.5, 0]]},
        {"path": "Panel", "property": "scale.x", "keys": [[0, 0.5], [0.5, 1]]},
        {"path": "Panel", "property": "scale.y", "keys": [[0, 0.5], [0.5, 1]]}]})"),
                    "Show");
    ASSERT_TRUE(player->play("Show"));
    world.frame(0.05f);  // the first frame shows the start
    EXPECT_FLOAT_EQ(panel->localPosition().y, -4);
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.5f);
    // The start frame used up no clip time, so this lands at 0.25 of 0.5 s: halfway from -4 to 0,
    // and from 0.5 to 1.
    run(0.25f);
    EXPECT_NEAR(panel->localPosition().y, -2, 1e-4);
    EXPECT_NEAR(panel->localScale().y, 0.75f, 1e-4);
    EXPECT_TRUE(player->isPlaying("Show"));
    // 0.75 s in total is past the clip's 0.5 s; without a loop the player stops by itself and the
    // last key values remain.
    run(0.5f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(panel->localPosition().y, 0);
    EXPECT_FLOAT_EQ(player->clip("Show")->length, 0.5f);
    EXPECT_FALSE(player->play("Hide"));
}

TEST_F(AnimationTest, ComponentPropertiesAndActiveFlagAreAnimated) {
    // The glow curve below refers to its component by this registered name.
    Registry::add<Tinted>("Tinted");
    SceneObject* root = world.create("Coin");
    SceneObject* sparkle = world.create("Sparkle", root);
    auto* tint = root->add<Tinted>();
    tint->color = Color{0.2f, 0.4f, 0.6f, 1};
    auto* player = root->add<ClipPlayer>();
    player->addClip(clip(R"({"length": 1, "curves": [
        {"path": "", "property": "color.a", "keys": [[0, 1], [1, 0]]},
        {"path": "", "property": "glow", "component": "Tinted", "keys": [[0, 0], [1, 2]]},
        {"path": "Sparkle", "property": "active", "interpolation": "step", "keys": [[0, 0], [0.5, 1]]}]})"),
                    "CoinOn");
    player->play("CoinOn");
    // Of the 0.3 s, 0.25 s count as clip time: alpha falls from 1 to 0.75 and glow rises to 2 *
    // 0.25 = 0.5. The step curve for "active" is still before its key at 0.5.
    run(0.3f);
    EXPECT_NEAR(tint->color.a, 0.75f, 1e-4);  // the frame after play() shows the start
    EXPECT_FLOAT_EQ(tint->color.r, 0.2f);     // parts the clip leaves alone stay
    EXPECT_NEAR(tint->glow, 0.5f, 1e-4);
    EXPECT_FALSE(sparkle->activeSelf());
    // The clip is now at 0.75 s, past the step key, so the curve must switch on an object that it
    // had itself made inactive.
    run(0.5f);
    EXPECT_TRUE(sparkle->activeSelf());
}

TEST_F(AnimationTest, BadClipsNameTheFieldThatIsWrong) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each text holds one fault, and the expected part is a fragment of the message. In the
    // second, time runs back from 1 to 0, so the blame falls on the later key, index 1.
    Case cases[] = {
        {R"({"curves": [{"path": "", "property": "position.w", "keys": [[0, 1]]}]})",
         "unknown property \"position.w\""},
        {R"({"curves": [{"path": "", "property": "scale.x", "keys": [[1, 1], [0, 2]]}]})",
         "curves[0].keys[1]"},
        {R"({"curves": [{"path": "", "property": "scale.x", "keys": []}]})", "curves[0]"},
        {R"({"events": [{"time": 1}]})", "events[0]"},
        {R"({"lenght": 1})", "unknown field \"lenght\""},
    };
    for (auto& k : cases) {
        // Fresh for each case, so that a message left by an earlier clip cannot satisfy this one.
        LoadErrors errors;
        EXPECT_FALSE(AnimationClip::parse(k.json, "anim/bad.json", errors));
        ASSERT_FALSE(errors.ok()) << k.json;
        EXPECT_NE(errors.joined().find("anim/bad.json"), std::string::npos);
        EXPECT_NE(errors.joined().find(k.expected), std::string::npos) << errors.joined();
    }
}
