/*
 * Checks rays, overlaps, shape casts and the outlines of tile terrain against scenes whose
 * distances can be worked out by hand. Helpers turn results into collider names, so a failed
 * comparison prints what came back and in what order. Queries are made straight after the scene is
 * built, with no step in between; steps run only where motion or contact callbacks are the
 * subject.
 */
#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

// Null becomes a word, so a query that found nothing shows up as a text mismatch instead of a
// crash.
std::string nameOf(const Collider2D* c) {
    return c ? c->name() : "nothing";
}
std::string nameOf(const RaycastHit2D& h) {
    return nameOf(h.collider);
}

std::vector<std::string> names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits)
        out.push_back(h.collider->name());
    return out;
}
std::vector<std::string> names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs)
        out.push_back(c->name());
    return out;
}

TEST_F(PhysicsTest, RaysStartingInsideAColliderHitItFirstAndSeeTriggers) {
    Layers::set(3, "Ground");
    SceneObject* ground = object("Ground", {0, -0.5f});
    ground->setLayer(3);
    box(ground, {20, 1});
    // Spans y 0 to 6, so the rays from y 2 start inside it. The ground's top lies at 0 and the
    // lamp's underside at 7.5.
    box(object("Updraft", {0, 3}), {2, 6}, true);
    box(object("Lamp", {0, 8}), {1, 1});

    // The hero's ground probe, from inside the updraft column.
    RaycastHit2D hit = physics.raycast({0, 2}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "Updraft");
    // A ray that starts inside a collider crosses no surface on the way in: it reports its own
    // origin as the point, and a normal that points back against the ray.
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, glm::vec2(0, 2));
    EXPECT_EQ(hit.normal, glm::vec2(0, 1));

    EXPECT_EQ(names(physics.raycastAll({0, 2}, {0, -1}, 10)),
              (std::vector<std::string>{"Updraft", "Ground"}));
    auto down = physics.raycastAll({0, 2}, {0, -1}, 10);
    EXPECT_NEAR(down[1].distance, 2, 1e-4);
    // The ground is 2 below the start, and the fraction is that distance over the ray's length: 2
    // / 10.
    EXPECT_NEAR(down[1].fraction, 0.2, 1e-4);
    EXPECT_NEAR(down[1].normal.y, 1, 1e-4);
    EXPECT_EQ(names(physics.raycastAll({0, 2}, {0, 1})), (std::vector<std::string>{"Updraft", "Lamp"}));
    EXPECT_EQ(names(physics.raycastAll({0, 2}, {0, -1}, 10, Layers::mask({"Ground"}))),
              std::vector<std::string>{"Ground"});
    // The ground is 2 away, so a ray of length 1.5 stops short of it.
    EXPECT_FALSE(physics.raycast({0, 2}, {0, -1}, 1.5f, Layers::mask({"Ground"})));

    physics.queriesHitTriggers = false;
    EXPECT_EQ(nameOf(physics.raycast({0, 2}, {0, -1}, 10)), "Ground");
    physics.queriesHitTriggers = true;
    physics.queriesStartInColliders = false;
    EXPECT_NEAR(physics.raycast({0, 7}, {0, 1}, 10).distance, 0.5f, 1e-4);  // the lamp, not the updraft
}

TEST_F(PhysicsTest, QueriesComeNearestFirstAndTiesInCreationOrder) {
    box(object("Far", {4, 0}), {1, 1});
    box(object("Near", {1.5f, 0}), {1, 1}, true);
    box(object("TwinB", {-3, 0}), {1, 1});
    box(object("TwinA", {-3, 0}), {1, 1});

    // Gaps from the circle's centre to the nearest edges are 1 for Near, 2.5 for the twins and 3.5
    // for Far. The twins tie, so TwinB leads because it was created first, although its name sorts
    // later.
    EXPECT_EQ(names(physics.overlapCircleAll({0, 0}, 5)),
              (std::vector<std::string>{"Near", "TwinB", "TwinA", "Far"}));
    EXPECT_EQ(nameOf(physics.overlapCircle({0, 0}, 5)), "Near");
    EXPECT_EQ(names(physics.overlapPointAll({-3, 0.2f})), (std::vector<std::string>{"TwinB", "TwinA"}));
    EXPECT_EQ(nameOf(physics.overlapPoint({-3, 0.2f})), "TwinB");
    EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
    // Here the order follows the distance along the ray: 6.5 to both twins, 11 to Near, 13.5 to
    // Far.
    EXPECT_EQ(names(physics.raycastAll({-10, 0}, {1, 0}, 20)),
              (std::vector<std::string>{"TwinB", "TwinA", "Near", "Far"}));

    // A box turned by 45 degrees reaches further along its diagonal.
    EXPECT_EQ(physics.overlapBox({2.5f, 0}, {0.8f, 0.8f}, 0), nullptr);
    // Near's right edge is at x 2. Unturned, the box's left side stands at 2.5 - 0.4 = 2.1 and
    // misses; turned, its corner reaches 2.5 - 0.57 = 1.93.
    EXPECT_EQ(nameOf(physics.overlapBox({2.5f, 0}, {0.8f, 0.8f}, 45)), "Near");
    EXPECT_EQ(names(physics.overlapBoxAll({0, 0}, {9, 1}, 0)),
              (std::vector<std::string>{"Near", "TwinB", "TwinA", "Far"}));

    // The cast box's front edge starts at -6 + 0.25 = -5.75 and the twins begin at -3.5, which
    // leaves 2.25 to travel.
    auto casts = physics.boxCastAll({-6, 0}, {0.5f, 0.5f}, 0, {1, 0}, 20);
    ASSERT_EQ(names(casts), (std::vector<std::string>{"TwinB", "TwinA", "Near", "Far"}));
    EXPECT_NEAR(casts[0].distance, 2.25f, 0.02f);  // the cast box's edge meets the twins' edge
    EXPECT_NEAR(casts[0].normal.x, -1, 1e-3);
    auto circle = physics.circleCast({1.5f, 5}, 0.25f, {0, -1}, 10);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle.collider->name(), "Near");
    // The distance is how far the circle's centre travels. It stops one radius above the box's
    // top, at 0.5 + 0.25, so 5 - 0.75 = 4.25, while the hit point lies on the box itself.
    EXPECT_NEAR(circle.distance, 4.25f, 0.02f);
    EXPECT_NEAR(circle.point.y, 0.5f, 0.02f);
    // Starting inside counts as a hit at once.
    auto inside = physics.circleCast({4, 0}, 0.25f, {0, -1}, 10);
    EXPECT_EQ(inside.collider->name(), "Far");
    EXPECT_EQ(inside.distance, 0);
}

TEST_F(PhysicsTest, TerrainIsSolidForQueriesAndTriggersEvenDeepInside) {
    // Cells are one unit wide and start at the object's position, so the rock fills x 0 to 10 and
    // y 0 to 4.
    terrain("Rock", {0, 0}, {"##########", "##########", "##########", "##########"});
    // A ray from deep inside, far from any edge.
    RaycastHit2D inside = physics.raycast({5, 2}, {1, 0}, 3);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->name(), "Rock");
    EXPECT_EQ(inside.distance, 0);
    RaycastHit2D onTop = physics.raycast({5, 7}, {0, -1}, 10);
    ASSERT_TRUE(onTop);
    EXPECT_NEAR(onTop.distance, 3, 1e-4);
    EXPECT_NEAR(onTop.normal.y, 1, 1e-4);
    EXPECT_NEAR(physics.raycast({-3, 1}, {1, 0}).distance, 3, 1e-4);
    EXPECT_EQ(nameOf(physics.overlapPoint({5, 2})), "Rock");
    EXPECT_EQ(physics.overlapPoint({5, 4.5f}), nullptr);
    EXPECT_EQ(nameOf(physics.overlapCircle({5, 2}, 0.1f)), "Rock");
    // This box's underside is at 3.9, just below the rock's top at 4; with its centre at 5.1 the
    // next one's is at 4.6 and clears it.
    EXPECT_EQ(nameOf(physics.overlapBox({5, 4.4f}, {1, 1}, 0)), "Rock");
    EXPECT_EQ(physics.overlapBox({5, 5.1f}, {1, 1}, 0), nullptr);
    EXPECT_NEAR(physics.boxCast({5, 8}, {1, 1}, 0, {0, -1}, 10).distance, 3.5f, 0.02f);
    EXPECT_EQ(physics.circleCast({5, 2}, 0.2f, {0, 1}, 10).distance, 0);

    // A fast shot teleported deep into the rock still triggers.
    SceneObject* shot = object("Shot", {-5, 2});
    body(shot, BodyType::Kinematic);
    box(shot, {0.2f, 0.2f}, true);
    listen(shot);
    // One step in the open comes first, so the logged entry can only stem from the jump. At (5, 2)
    // the shot is 1.9 away from the nearest edge, where a test against the outline alone would
    // find no contact.
    steps(1);
    shot->setPosition({5, 2, 0});
    steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"Shot trigger-enter Rock"});
}

TEST_F(PhysicsTest, TerrainOutlinesAreClosedLoopsWithoutSeams) {
    auto outlines = [](const std::vector<std::string>& rows) {
        Tilemap map;
        map.height = int(rows.size());
        map.width = int(rows.front().size());
        map.cells.assign(size_t(map.width * map.height), 0);
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x)
                map.cells[size_t(y * map.width + x)] = rows[size_t(map.height - 1 - y)][size_t(x)] == '#';
        return TilemapCollider2D::outlines(map);
    };
    // One long floor is one rectangle, however many tiles it has.
    auto floor = outlines({"########################################"});
    ASSERT_EQ(floor.size(), 1u);
    // Corners run counter-clockwise from the lower left, and the comparison fixes that starting
    // point too. Cell borders along a straight edge add no points.
    EXPECT_EQ(floor[0], (std::vector<glm::vec2>{{0, 0}, {40, 0}, {40, 1}, {0, 1}}));
    // A ring around a hole: the outside and the hole; two cells meeting at a corner stay apart.
    EXPECT_EQ(outlines({"###", "#.#", "###"}).size(), 2u);
    EXPECT_EQ(outlines({"#.", ".#"}).size(), 2u);
    auto step = outlines({".#", "##"});
    ASSERT_EQ(step.size(), 1u);
    // Three cells in an L have the corners (0,0), (2,0), (2,2), (1,2), (1,1) and (0,1).
    EXPECT_EQ(step[0].size(), 6u);
}

TEST_F(PhysicsTest, ABoxSlidesAlongATiledFloorWithoutSnagging) {
    terrain("Floor", {0, 0}, {"########################################"});
    // The floor's top is at y 1, so a crate 1 high with its centre at 1.5 starts out resting on
    // it.
    SceneObject* crate = object("Crate", {2, 1.5f});
    auto* rb = body(crate);
    box(crate, {1, 1})->setFriction(0.05f);
    steps(20);  // settle
    rb->setVelocity({8, 0});
    float lastX = rb->velocity().x;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        glm::vec2 v = rb->velocity();
        // Friction slows it a little each step; a snag on a seam would stop it or bounce it.
        EXPECT_LE(v.x, lastX + 1e-4f) << "step " << i;
        EXPECT_GT(v.x, lastX - 0.1f) << "step " << i;
        EXPECT_NEAR(v.y, 0, 0.05f) << "step " << i;
        lastX = v.x;
    }
    // Starting from x 2, this means more than 17 cell widths crossed, with as many seams passed.
    EXPECT_GT(rb->position().x, 19);
    EXPECT_NEAR(crate->euler().z, 0, 0.5f);  // never tipped over an edge
}

}  // namespace
}  // namespace physics_test
