/*
 * Plays map 6 and checks its two ropes, one as a hanging chain and one whose links break above a
 * rider. The `link` helper turns an index into a scene object, or null once the rope's table has
 * lost it, so a broken link shows up as a null. The breaking test writes the rider's state
 * straight into the rope instead of moving the hero, and its steps build on the waits and breaks
 * left by the earlier ones.
 */
#include "LevelObjectsFixture.h"
#include "engine/physics/Joint2D.h"
#include "gameplay/objects/Rope.h"

namespace objects_test {
namespace {

using Tavrin::Rope;

eng::SceneObject* link(Rope* rope, int i) {
    auto it = rope->partReferences.find(i);
    return it == rope->partReferences.end() ? nullptr : it->second.get();
}

TEST_F(LevelObjects, AMapRopeIsBuiltAsTheMapStartsAndHangsAsAChainWithAHeavyEnd) {
    play(6);
    auto* rope = component<Rope>("Rope");
    ASSERT_NE(rope, nullptr);
    ASSERT_TRUE(rope->isGenerated);
    ASSERT_EQ(rope->partReferences.size(), 7u);
    const glm::vec3 hook = rope->hook->object().position();
    EXPECT_NEAR(hook.y - link(rope, 0)->position().y, 0.5f, 0.05f);
    // Link 0 hangs 0.5 below the hook, so link 6, the seventh, hangs 7 * 0.5 = 3.5 below it.
    EXPECT_NEAR(hook.y - link(rope, 6)->position().y, 3.5f, 0.1f);
    auto* end = link(rope, 6)->get<eng::Rigidbody2D>();
    EXPECT_FLOAT_EQ(end->mass(), 5);
    EXPECT_FLOAT_EQ(end->gravityScale(), 3);
    EXPECT_EQ(link(rope, 6)->name(), "RopeEnd");
    EXPECT_EQ(link(rope, 3)->get<Tavrin::RopeSegment>()->SegmentIndex(), 3);
    advance(2);
    EXPECT_NEAR(hook.y - link(rope, 6)->position().y, 3.5f, 0.15f) << "the joints hold it together";
    // The hero walking through it sets it swinging.
    putHero({4, 1});
    hold(eng::Key::Right, 0.6);
    advance(0.2);
    EXPECT_GT(std::abs(link(rope, 6)->position().x - hook.x), 0.1f);
    picture("rope_swing");
}

TEST_F(LevelObjects, LinksAboveTheRiderBreakOneAtATimeEachAfterItsOwnWait) {
    play(6);
    auto* rope = component<Rope>("BreakingRope");
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(link(rope, 8)->name(), "RopeEnd") << "a breakable last link keeps the ending piece";
    EXPECT_EQ(link(rope, 2)->name(), "RopeFrayed");
    EXPECT_EQ(rope->breakableParts.front().index, 8) << "sorted highest first";
    picture("rope_frayed");

    rope->isCharacterInRope = true;
    rope->currentSegment = 0;
    advance(2);
    EXPECT_EQ(rope->partReferences.size(), 9u) << "nothing breaks above a rider on the top link";

    rope->isCharacterInRope = false;  // off and on again: the wait starts afresh
    advance(1.0 / 60);
    rope->isCharacterInRope = true;
    rope->currentSegment = 7;
    advance(0.95);
    // The restarted wait lasts a second: 0.95 s falls short of it and the next 0.1 s passes it.
    EXPECT_TRUE(link(rope, 5));
    advance(0.1);
    EXPECT_FALSE(link(rope, 5)) << "the link above the rider gives way after its wait";
    EXPECT_FALSE(link(rope, 6)->get<eng::DistanceJoint2D>()->enabled());
    EXPECT_TRUE(link(rope, 2)) << "the other, due as soon, waits its own second";
    advance(0.9);
    EXPECT_TRUE(link(rope, 2));
    advance(0.2);
    EXPECT_FALSE(link(rope, 2));
    // The entry left is link 8, which lies below a rider on link 7.
    EXPECT_EQ(rope->breakableParts.size(), 1u);

    // The last link breaking has no neighbour below, and a link already gone is left alone.
    rope->currentSegment = 20;
    rope->breakableParts.push_back({0.1f, 2});
    // With the rider at 20, past the last index of 8, both entries count as above him. Link 2 is
    // already gone, so its entry must be used up without touching a neighbour.
    advance(1);
    EXPECT_FALSE(link(rope, 8));
    EXPECT_TRUE(rope->breakableParts.empty());
    EXPECT_TRUE(link(rope, 7));
}

}  // namespace
}  // namespace objects_test
