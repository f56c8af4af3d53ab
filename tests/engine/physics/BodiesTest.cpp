#include <cmath>
#include <functional>

#include "PhysicsTestKit.h"
#include "engine/physics/Joint2D.h"

namespace physics_test {
namespace {

/// Moves its object along a loop in its frame step, as a tween or game code would.
class Mover final : public Component {
public:
    glm::vec2 origin{0}, reach{3, 1.5f};
    void onStart() override { start_ = float(time().time); }
    void onFrame() override {
        float t = float(time().time) - start_;
        object().setPosition(
            {origin.x + reach.x * std::sin(t * 1.3f), origin.y + reach.y * std::sin(t * 0.9f), 0});
    }

private:
    float start_ = 0;
};

TEST_F(PhysicsTest, BodiesFollowTransformsMovedByCode) {
    SceneObject* crate = object("Crate", {0, 0});
    auto* rb = body(crate);
    rb->setGravityScale(0);
    box(crate, {1, 1});
    rb->setVelocity({1, 0});
    steps(1);
    crate->setPosition({10, 5, 0});  // a teleport keeps the body's velocity
    steps(1);
    EXPECT_NEAR(rb->position().x, 10.02f, 1e-4);
    EXPECT_NEAR(crate->position().y, 5, 1e-4);
    EXPECT_EQ(rb->velocity(), glm::vec2(1, 0));

    // A static shape moved by code is found at its new place.
    SceneObject* post = object("Post", {0, -10});
    box(post, {1, 1});
    steps(1);
    post->setPosition({30, -10, 0});
    steps(1);
    EXPECT_EQ(physics.overlapPoint({0, -10}), nullptr);
    EXPECT_NE(physics.overlapPoint({30, -10}), nullptr);
}

TEST_F(PhysicsTest, AKinematicPlatformMovedByItsTransformCarriesWhatStandsOnIt) {
    SceneObject* platform = object("Platform", {0, 0});
    body(platform, BodyType::Kinematic);
    box(platform, {6, 0.5f});
    SceneObject* crate = object("Crate", {0, 0.75f});
    auto* rb = body(crate);
    rb->setFreezeRotation(true);
    box(crate, {1, 1})->setFriction(1);
    steps(10);
    // The platform slides right at 2 units a second, moved only by its transform.
    for (int i = 0; i < 50; ++i) {
        platform->translate({0.04f, 0, 0});
        steps(1);
    }
    EXPECT_NEAR(platform->position().x, 2, 1e-4);
    EXPECT_NEAR(rb->velocity().x, 2, 0.05f);  // friction has brought it up to speed
    EXPECT_NEAR(crate->position().x, 1.7f, 0.1f);
    EXPECT_NEAR(crate->position().y, 0.75f, 0.02f);
}

TEST_F(PhysicsTest, AHeroParentedToAMovingPlatformRidesItWithoutDriftOrJitter) {
    SceneObject* platform = object("Platform", {0, 0});
    body(platform, BodyType::Kinematic);
    box(platform, {4, 0.5f});
    SceneObject* hero = object("Hero", {0.5f, 0.76f}, platform);
    auto* rb = body(hero);
    rb->setFreezeRotation(true);
    box(hero, {1, 1});
    steps(30);  // settle on the platform
    glm::vec2 rest = glm::vec2(hero->localPosition());
    ASSERT_NEAR(rest.y, 0.75f, 0.02f);

    platform->add<Mover>();
    float worst = 0, worstDrawn = 0;
    for (int i = 0; i < 600; ++i) {
        world.frame(1.0f / 60);  // 50 Hz physics under 60 Hz frames
        worst = std::max(worst, glm::length(glm::vec2(hero->localPosition()) - rest));
        // What is drawn keeps its place on the platform as drawn.
        glm::vec2 drawn = rb->drawPosition() - glm::vec2(platform->position());
        worstDrawn = std::max(worstDrawn, glm::length(drawn - rest));
    }
    EXPECT_LT(worst, 0.01f);
    EXPECT_LT(worstDrawn, 0.01f);
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);  // its own velocity, not the platform's

    // The same when the platform moves by its own velocity instead of its transform.
    world.destroyNow(platform->get<Mover>());
    platform->get<Rigidbody2D>()->setVelocity({2, 1});
    worst = 0;
    for (int i = 0; i < 120; ++i) {
        world.frame(1.0f / 60);
        worst = std::max(worst, glm::length(glm::vec2(hero->localPosition()) - rest));
    }
    EXPECT_LT(worst, 0.01f);
    EXPECT_GT(platform->position().x, 3.5f);
}

TEST_F(PhysicsTest, SwitchingBodyTypesKeepsTheVelocityTheGameRestores) {
    SceneObject* hero = object("Hero", {0, 10});
    auto* rb = body(hero);
    box(hero, {1, 1});
    rb->setVelocity({3, 4});
    steps(10);
    glm::vec2 saved = rb->velocity();
    glm::vec2 at = rb->position();

    // Pause: kinematic and still; gravity no longer pulls.
    rb->setBodyType(BodyType::Kinematic);
    rb->setVelocity({0, 0});
    steps(25);
    EXPECT_EQ(rb->position(), at);
    // Resume where it left off.
    rb->setBodyType(BodyType::Dynamic);
    rb->setVelocity(saved);
    steps(1);
    EXPECT_NEAR(rb->velocity().y, saved.y - 9.81f * 0.02f, 1e-3);
    EXPECT_NEAR(rb->position().x, at.x + saved.x * 0.02f, 1e-3);

    // Static stops it; dynamic again falls from rest.
    rb->setBodyType(BodyType::Static);
    EXPECT_EQ(rb->velocity(), glm::vec2(0));
    rb->setBodyType(BodyType::Dynamic);
    steps(5);
    EXPECT_LT(rb->velocity().y, -0.5f);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-4);
}

TEST_F(PhysicsTest, DeactivatingRemovesBodiesAndReactivatingRestoresThem) {
    SceneObject* crate = object("Crate", {0, 5});
    auto* rb = body(crate);
    rb->setGravityScale(0);
    rb->setVelocity({0, -1});
    box(crate, {1, 1});
    steps(1);
    ASSERT_NE(physics.overlapPoint({0, 4.98f}), nullptr);

    crate->setActive(false);
    EXPECT_EQ(physics.overlapPoint({0, 4.98f}), nullptr);
    steps(20);
    EXPECT_NEAR(crate->position().y, 4.98f, 1e-4);  // stood still while away

    crate->setActive(true);
    EXPECT_NE(physics.overlapPoint({0, 4.98f}), nullptr);
    steps(10);
    EXPECT_NEAR(crate->position().y, 4.78f, 1e-3);  // and moves on as it was

    world.destroyNow(crate);
    EXPECT_EQ(physics.overlapPoint({0, 4.78f}), nullptr);
    steps(1);
}

struct Facing {
    const char* name;
    glm::vec3 scale;
    float yaw;  ///< degrees about the vertical axis
    bool mirrored;
};

TEST_F(PhysicsTest, MirroringFlipsChildShapesAndTurningNeverSquashesThem) {
    const Facing cases[] = {
        {"plain", {1, 1, 1}, 0, false},
        {"negative x scale", {-1, 1, 1}, 0, true},
        {"turned to face left", {1, 1, 1}, 180, true},
        {"turned 100 degrees", {1, 1, 1}, 100, true},
        {"turned 80 degrees", {1, 1, 1}, 80, false},
        {"turned and flipped", {-1, 1, 1}, 180, false},
    };
    for (const Facing& c : cases) {
        SceneObject* enemy = object(c.name, {0, 0});
        body(enemy, BodyType::Kinematic);
        enemy->setLocalScale(c.scale);
        enemy->setLocalEuler({0, c.yaw, 0});
        SceneObject* fist = object("Fist", {0, 0}, enemy);
        fist->setLocalPosition({1, 0, 0});
        auto* shape = box(fist, {1, 2});
        shape->setOffset({0.5f, 0});
        auto* poly = fist->add<PolygonCollider2D>();
        poly->setPoints({{0, 0}, {1, 0}, {0, 1}});
        steps(1);

        float fistX = fist->position().x;
        Bounds2D b = shape->bounds();
        EXPECT_NEAR(b.center().x, fistX + (c.mirrored ? -0.5f : 0.5f), 1e-3) << c.name;
        EXPECT_NEAR(b.size().x, 1, 1e-3) << c.name;
        EXPECT_NEAR(b.size().y, 2, 1e-3) << c.name;
        Bounds2D pb = poly->bounds();
        EXPECT_NEAR(c.mirrored ? -pb.min.x : pb.max.x, (c.mirrored ? -fistX : fistX) + 1, 0.02f) << c.name;
        world.destroyNow(enemy);
    }
}

TEST_F(PhysicsTest, ChangingAShapeAtRunTimeRebuildsIt) {
    SceneObject* wind = object("Wind", {0, 0});
    auto* zone = box(wind, {1, 1}, true);
    steps(1);
    EXPECT_EQ(physics.overlapPoint({0, 3}), nullptr);
    zone->setSize({1, 8});
    zone->setOffset({0, 4});
    EXPECT_EQ(physics.overlapPoint({0, 7.5f}), zone);
    EXPECT_EQ(physics.overlapPoint({0, -0.4f}), nullptr);
    Bounds2D b = zone->bounds();
    EXPECT_NEAR(b.min.y, 0, 1e-4);
    EXPECT_NEAR(b.max.y, 8, 1e-4);
}

TEST_F(PhysicsTest, JointsHoldBodiesTogether) {
    // A pendulum on a hinge fixed in the world.
    SceneObject* bob = object("Bob", {2, 5});
    auto* bobBody = body(bob);
    bob->add<CircleCollider2D>()->setRadius(0.2f);
    auto* hinge = bob->add<HingeJoint2D>();
    hinge->setAnchor({-2, 0});
    // A chain link hanging from the bob at a fixed distance.
    SceneObject* link = object("Link", {2, 3.5f});
    body(link);
    link->add<CircleCollider2D>()->setRadius(0.2f);
    auto* rope = link->add<DistanceJoint2D>();
    rope->setConnectedBody(bobBody);

    float lowest = 5;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        EXPECT_NEAR(glm::distance(glm::vec2(bob->position()), glm::vec2(0, 5)), 2, 0.05f);
        EXPECT_NEAR(glm::distance(glm::vec2(bob->position()), glm::vec2(link->position())), 1.5f, 0.05f);
        lowest = std::min(lowest, bob->position().y);
    }
    EXPECT_TRUE(hinge->inSimulation());
    EXPECT_NEAR(rope->distance(), 1.5f, 1e-4);
    EXPECT_LT(lowest, 3.5f);  // it swung down
    // Without its connected body the joint waits; when that body is destroyed it stays broken
    // rather than tying the link to the world.
    bob->setActive(false);
    EXPECT_FALSE(rope->inSimulation());
    bob->setActive(true);
    steps(1);
    EXPECT_TRUE(rope->inSimulation());
    world.destroyNow(bob);
    float before = link->position().y;
    steps(30);
    EXPECT_FALSE(rope->inSimulation());
    EXPECT_LT(link->position().y, before - 1.5f);  // falling freely: 1.77 units in 0.6 s
}

TEST_F(PhysicsTest, BodiesAreDrawnBetweenTheirPhysicsPoses) {
    SceneObject* shot = object("Shot", {0, 0});
    auto* rb = body(shot);
    rb->setGravityScale(0);
    box(shot, {0.2f, 0.2f});
    rb->setVelocity({3, 0});
    for (int i = 0; i < 3; ++i)
        world.frame(1.0f / 60);  // drawing starts one step behind
    float lastDrawn = rb->drawPosition().x, lastPos = shot->position().x;
    float minStep = 1, maxStep = 0, maxPosStep = 0, minPosStep = 1;
    for (int i = 0; i < 60; ++i) {
        world.frame(1.0f / 60);
        float d = rb->drawPosition().x - lastDrawn, p = shot->position().x - lastPos;
        minStep = std::min(minStep, d);
        maxStep = std::max(maxStep, d);
        minPosStep = std::min(minPosStep, p);
        maxPosStep = std::max(maxPosStep, p);
        lastDrawn = rb->drawPosition().x;
        lastPos = shot->position().x;
    }
    // The transform moves in steps of 0 or 0.06; the drawing by 0.05 every frame.
    EXPECT_NEAR(minPosStep, 0, 1e-4);
    EXPECT_NEAR(maxPosStep, 0.06f, 1e-3);
    EXPECT_NEAR(minStep, 0.05f, 2e-3);
    EXPECT_NEAR(maxStep, 0.05f, 2e-3);
    // Moved by code, it is drawn where the code put it.
    shot->setPosition({-7, 0, 0});
    EXPECT_EQ(rb->drawPosition(), glm::vec2(-7, 0));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsTest, EveryShapeKindIsSolidWhereItIsDrawn) {
    struct Case {
        const char* kind;
        float surface;  ///< the height of the shape's top at x = 0.4
        std::function<void(SceneObject*)> add;
    };
    const Case cases[] = {
        {"box", 0.5f,
         [](SceneObject* o) {
             o->add<BoxCollider2D>()->setSize({2, 1});
         }},
        {"circle", std::sqrt(0.75f * 0.75f - 0.16f),
         [](SceneObject* o) { o->add<CircleCollider2D>()->setRadius(0.75f); }},
        {"capsule", 0.8f,
         [](SceneObject* o) {
             o->add<CapsuleCollider2D>()->setSize({1, 2});
         }},
        {"lying capsule", 0.5f,
         [](SceneObject* o) {
             auto* c = o->add<CapsuleCollider2D>();
             c->setSize({3, 1});
             c->setVertical(false);
         }},
        {"concave polygon", 0.58f,
         [](SceneObject* o) {
             o->add<PolygonCollider2D>()->setPoints({{-1, 0}, {1, 0}, {1, 1}, {0, 0.3f}, {-1, 1}});
         }},
        {"edge", 0.25f,
         [](SceneObject* o) {
             o->add<EdgeCollider2D>()->setPoints({{-1, 0.25f}, {1, 0.25f}});
         }},
    };
    for (const Case& c : cases) {
        SceneObject* o = object(c.kind, {0, 0});
        c.add(o);
        RaycastHit2D hit = physics.raycast({0.4f, 5}, {0, -1}, 10);
        ASSERT_TRUE(hit) << c.kind;
        EXPECT_NEAR(5 - hit.distance, c.surface, 0.02f) << c.kind;
        // A ball dropped on it comes to rest on it, not inside or below.
        SceneObject* ball = object("Ball", {0, 3});  // dead centre: round tops do not shed it
        body(ball);
        ball->add<CircleCollider2D>()->setRadius(0.2f);
        steps(60);
        EXPECT_GT(ball->position().y, 0.2f) << c.kind;
        world.destroyNow(ball);
        world.destroyNow(o);
    }
}

TEST_F(PhysicsTest, MassAndConstraintsShapeHowBodiesMove) {
    SceneObject* cart = object("Cart", {0, 0});
    auto* rb = body(cart);
    rb->setGravityScale(0);
    box(cart, {2, 1});
    rb->setMass(5);
    rb->addForce({10, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4);  // 10 N s on 5 kg
    rb->setVelocity({0, 0});
    for (int i = 0; i < 50; ++i) {
        rb->addForce({5, 0});  // one second of 5 N
        steps(1);
    }
    EXPECT_NEAR(rb->velocity().x, 1, 1e-3);

    SceneObject* slider = object("Slider", {10, 5});
    auto* s = body(slider);
    box(slider, {1, 1});
    s->setFreezePosition(true, false);
    s->setVelocity({4, 0});
    steps(25);
    EXPECT_FLOAT_EQ(slider->position().x, 10);
    EXPECT_LT(slider->position().y, 4);  // still falls
}

}  // namespace
}  // namespace physics_test
