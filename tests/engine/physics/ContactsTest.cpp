#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, TriggersReportEnterStayAndExitForKinematicAndStaticPairs) {
    SceneObject* probe = object("Probe", {-3, 0});
    body(probe, BodyType::Kinematic);
    box(probe, {1, 1}, true);
    listen(probe);
    box(object("Rock", {0, 0}), {1, 1});  // static: no body of its own
    SceneObject* lift = object("Lift", {6, 0});
    body(lift, BodyType::Kinematic);
    box(lift, {1, 1});
    // Two static shapes that overlap from the start.
    SceneObject* sign = object("Sign", {0, 5});
    box(sign, {1, 1}, true);
    listen(sign);
    box(object("Post", {0, 5.5f}), {1, 1});

    // The probe is moved by its transform a quarter unit a step, across the rock and the lift.
    for (int i = 0; i < 48; ++i) {
        probe->translate({0.25f, 0, 0});
        steps(1);
    }
    for (const char* other : {"Rock", "Lift"}) {
        std::vector<std::string> seen;
        for (auto& l : log)
            if (l.starts_with("Probe") && l.ends_with(other)) seen.push_back(l);
        ASSERT_GE(seen.size(), 3u) << other;
        EXPECT_EQ(seen.front(), std::string("Probe trigger-enter ") + other);
        EXPECT_EQ(seen.back(), std::string("Probe trigger-exit ") + other);
        // Overlapping while the centres are less than a unit apart: about 8 steps of stay.
        EXPECT_NEAR(double(seen.size() - 2), 8.0, 1.0) << other;
        for (size_t i = 1; i + 1 < seen.size(); ++i)
            EXPECT_EQ(seen[i], std::string("Probe trigger-stay ") + other);
    }
    EXPECT_EQ(count("Sign trigger-enter Post"), 1u);
    EXPECT_EQ(count("Sign trigger-stay Post"), 47u);  // every step after the first
}

TEST_F(PhysicsTest, SwitchingAColliderOffEndsItsPairsAndOnAgainStartsThem) {
    SceneObject* zone = object("Zone", {0, 0});
    auto* zoneShape = box(zone, {2, 2}, true);
    listen(zone);
    SceneObject* crate = object("Crate", {0.5f, 0});
    auto* crateShape = box(crate, {1, 1});
    steps(2);
    ASSERT_EQ(log, (std::vector<std::string>{"Zone trigger-enter Crate", "Zone trigger-stay Crate"}));

    log.clear();
    crateShape->setEnabled(false);  // the exit comes at once: the collider may be gone next step
    EXPECT_EQ(log, std::vector<std::string>{"Zone trigger-exit Crate"});
    steps(2);
    EXPECT_EQ(log.size(), 1u);

    log.clear();
    crateShape->setEnabled(true);
    steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"Zone trigger-enter Crate"});

    // A trigger switched on where it already overlaps reports an enter too.
    log.clear();
    zoneShape->setEnabled(false);
    zoneShape->setEnabled(true);
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone trigger-exit Crate", "Zone trigger-enter Crate"}));

    log.clear();
    crate->setActive(false);
    EXPECT_EQ(log, std::vector<std::string>{"Zone trigger-exit Crate"});
}

/// Destroys whatever body lands on its object, at once, from inside the contact step.
class Crusher final : public Component {
public:
    int crushed = 0;
    void onCollisionEnter(const Collision2D& c) override {
        if (!c.rigidbody) return;
        world().destroyNow(&c.rigidbody->object());
        ++crushed;
    }
};

TEST_F(PhysicsTest, CollisionsReachTheColliderAndTheObjectHoldingItsBody) {
    SceneObject* ground = object("Ground", {0, 0});
    box(ground, {20, 1});
    listen(ground);
    // A stone whose collider sits on a child: its body's object hears about the contact too.
    SceneObject* stone = object("Stone", {-4, 3});
    body(stone);
    listen(stone);
    SceneObject* shell = object("Shell", {-4, 3}, stone);
    box(shell, {1, 1});
    listen(shell);

    steps(60);
    for (const char* who : {"Stone", "Shell"}) {
        EXPECT_EQ(count(std::string(who) + " enter Ground"), 1u) << who;
        EXPECT_GT(count(std::string(who) + " stay Ground"), 10u) << who;
    }
    EXPECT_EQ(count("Ground enter Shell"), 1u);

    auto* stoneLog = stone->get<ContactLog>();
    ASSERT_FALSE(stoneLog->collisions.empty());
    const Collision2D& hit = stoneLog->collisions.front();
    EXPECT_EQ(hit.collider->name(), "Ground");
    EXPECT_EQ(hit.otherCollider->name(), "Shell");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3);     // from the ground toward the stone
    EXPECT_LT(hit.relativeVelocity.y, -5);  // still falling when they met
    EXPECT_FALSE(hit.points.empty());
    for (auto p : hit.points)
        EXPECT_NEAR(p.y, 0.5, 0.05);
}

TEST_F(PhysicsTest, AHandlerMayDestroyTheOtherBodyAtOnce) {
    SceneObject* ground = object("Ground", {0, 0});
    box(ground, {20, 1});
    auto* crusher = ground->add<Crusher>();
    SceneObject* crate = object("Crate", {0, 2});
    body(crate);
    box(crate, {1, 1});
    ContactLog* crateLog = listen(crate);
    Ref<SceneObject> crateRef(crate);

    steps(60);
    EXPECT_EQ(crusher->crushed, 1);
    EXPECT_FALSE(crateRef);
    (void)crateLog;
    EXPECT_TRUE(log.empty());  // the crate went before its own side was told
    // The physics world holds nothing of it.
    auto hits = physics.raycastAll({0, 5}, {0, -1}, 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->name(), "Ground");
}

/// Switches the landing body to kinematic and turns itself off in the middle of delivery.
class Freezer final : public Component {
public:
    void onCollisionEnter(const Collision2D& c) override {
        if (c.rigidbody) {
            c.rigidbody->setBodyType(BodyType::Kinematic);
            c.rigidbody->setVelocity({0, 0});
        }
        if (auto* col = object().get<Collider2D>()) col->setEnabled(false);
    }
};

TEST_F(PhysicsTest, AHandlerMayChangeBodiesAndCollidersMidDelivery) {
    SceneObject* pad = object("Pad", {0, 0});
    box(pad, {4, 1});
    pad->add<Freezer>();
    SceneObject* ball = object("Ball", {0, 2});
    auto* rb = body(ball);
    ball->add<CircleCollider2D>();
    listen(ball);
    steps(40);
    // The pad switched itself off before the ball was told: the ball hears neither the start
    // nor the end of a contact that no longer exists.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(rb->bodyType(), BodyType::Kinematic);
    float y = rb->position().y;
    steps(10);
    EXPECT_FLOAT_EQ(rb->position().y, y);
}

TEST_F(PhysicsTest, LayersThatDoNotCollideNeitherTouchNorTrigger) {
    Layers::set(8, "Ghost");
    Layers::setCollide(0, 8, false);
    box(object("Floor", {0, 0}), {20, 1});
    box(object("Zone", {0, 0}), {20, 1}, true);
    SceneObject* ghost = object("Ghost", {0, 2});
    ghost->setLayer(8);
    auto* rb = body(ghost);
    box(ghost, {1, 1});
    listen(ghost);
    steps(60);
    EXPECT_LT(rb->position().y, -3);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, CharactersSlideDownWallsButFloorsKeepTheirGrip) {
    box(object("Wall", {0, 0}), {1, 40});
    SceneObject* hero = object("Hero", {1.0f, 10});
    auto* rb = body(hero);
    rb->setFreezeRotation(true);
    box(hero, {1, 1})->setFriction(1);
    for (int i = 0; i < 50; ++i) {
        rb->addForce({-200, 0});  // pressed hard against the wall
        steps(1);
    }
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.5f);  // one second of free fall
    EXPECT_NEAR(rb->position().x, 1.0f, 0.05f);

    // On a floor the same friction stops a sliding box.
    box(object("Floor", {20, 0}), {20, 1});
    SceneObject* crate = object("Crate", {15, 1.0f});
    auto* crateBody = body(crate);
    crateBody->setFreezeRotation(true);
    box(crate, {1, 1})->setFriction(1);
    crateBody->setVelocity({5, 0});
    steps(50);
    EXPECT_NEAR(crateBody->velocity().x, 0, 1e-3);
}

}  // namespace
}  // namespace physics_test
