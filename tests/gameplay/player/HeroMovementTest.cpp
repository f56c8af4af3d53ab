#include <cmath>

#include "HeroFixture.h"

namespace hero_test {

TEST_F(HeroFixture, StandsOnTheFloorWithTheBareWeapon) {
    EXPECT_TRUE(move->isOnGround);
    EXPECT_NEAR(heroPos().y, 0, 0.05);
    ASSERT_TRUE(combat->currentWeapon);
    EXPECT_TRUE(combat->holdsPrimary());
    EXPECT_EQ(combat->currentWeapon->object().name(), "Hand");
}

// The hero's feel: one jump rises about 3 units, reaching the top in about 0.4 s.
TEST_F(HeroFixture, OneJumpRisesAboutThreeUnitsCrisply) {
    float startY = heroPos().y;
    keys().pressKey(eng::Key::Space);
    float top = startY;
    double start = world().time().time, apexAt = start;
    int groundedAgain = 0;
    for (int i = 0; i < 120; ++i) {
        frame();
        if (heroPos().y > top) {
            top = heroPos().y;
            apexAt = world().time().time;
        }
        if (i > 10 && move->isOnGround) ++groundedAgain;
    }
    keys().releaseKey(eng::Key::Space);
    float height = top - startY;
    double timeToApex = apexAt - start;
    std::printf("[feel] jump height %.3f u, time to apex %.3f s\n", height, timeToApex);
    EXPECT_NEAR(height, 3.0f, 0.2f);
    EXPECT_NEAR(timeToApex, 0.4, 0.06);
    // Holding the key for two seconds gave one jump: the hero came down and stayed.
    EXPECT_GT(groundedAgain, 30);
    EXPECT_NEAR(heroPos().y, startY, 0.05);
}

TEST_F(HeroFixture, NoJumpInTheAirAndTheNextNeedsTheGround) {
    tap(eng::Key::Space);
    advance(0.15f);
    float vy = body->velocity().y;
    tap(eng::Key::Space);  // mid-air: nothing
    frame();
    EXPECT_LT(body->velocity().y, vy);
    advance(1.5f);
    ASSERT_TRUE(move->isOnGround);
    tap(eng::Key::Space);
    frame();
    EXPECT_GT(body->velocity().y, 10);
}

TEST_F(HeroFixture, RunsAtItsSpeedAndFacesItsWay) {
    keys().pressKey(eng::Key::Right);
    advance(0.5f);
    float x0 = heroPos().x;
    advance(1.0f);
    float runSpeed = heroPos().x - x0;
    std::printf("[feel] run speed %.2f u/s\n", runSpeed);
    EXPECT_NEAR(runSpeed, 8, 0.2);
    EXPECT_EQ(move->direction, 1);
    keys().releaseKey(eng::Key::Right);
    keys().pressKey(eng::Key::Left);
    advance(0.2f);
    EXPECT_EQ(move->direction, -1);
    EXPECT_LT(hero->object().localScale().x, 0);
    keys().releaseKey(eng::Key::Left);
}

TEST_F(HeroFixture, DashesTenUnitsASecondForAFifthOfASecondThenWaitsHalfASecond) {
    body->setVelocity({0, 0});
    keys().pressKey(eng::Key::LeftShift);
    // Step until the dash begins, then watch it from physics step to physics step.
    double began = -1;
    float x = heroPos().x;
    std::vector<std::pair<double, glm::vec2>> during;
    for (int i = 0; i < 18; ++i) {
        frame();
        if (i == 0) keys().releaseKey(eng::Key::LeftShift);
        if (move->isDashing && began < 0) began = move->dashTimer - move->dashTime;
        if (began >= 0 && world().time().time < began + 0.19)
            during.emplace_back(world().time().time, body->velocity());
    }
    ASSERT_GE(began, 0);
    ASSERT_FALSE(during.empty());
    for (auto& [t, v] : during) {
        EXPECT_NEAR(v.x, 10, 1e-3) << "at " << t - began;
        EXPECT_NEAR(v.y, 0, 1e-3) << "at " << t - began;
    }
    EXPECT_FALSE(move->isDashing);
    EXPECT_GT(heroPos().x - x, 1.9f);
    EXPECT_NEAR(move->dashRecoveryTimer - began, 0.5, 1e-6);

    // A second press before +0.5 s is refused; after it, accepted.
    auto dashAt = [&](double when) {
        while (world().time().time < when)
            frame();
        double before = move->dashTimer;
        tap(eng::Key::LeftShift);
        frame();
        return move->dashTimer != before;
    };
    EXPECT_FALSE(dashAt(began + 0.4));
    EXPECT_TRUE(dashAt(began + 0.5));
}

TEST_F(HeroFixture, RidesAMovingPlatformAndLeavesItWhenSteppingOff) {
    eng::SceneObject* lift = terrain("Lift", {3, 1}, 3, 1, "Platform");
    auto* liftBody = lift->add<eng::Rigidbody2D>();
    liftBody->setBodyType(eng::BodyType::Kinematic);
    hero->ResetCharacter({4.5f, 2.1f, 0});
    advance(0.5f);
    ASSERT_TRUE(move->isOnGround);
    EXPECT_EQ(hero->object().parent(), lift);
    liftBody->setVelocity({2, 0});
    float rel0 = heroPos().x - lift->position().x;
    advance(1.0f);
    EXPECT_EQ(hero->object().parent(), lift);
    EXPECT_NEAR(heroPos().x - lift->position().x, rel0, 0.05);
    EXPECT_NEAR(lift->position().x, 5, 0.1);
    liftBody->setVelocity({0, 0});
    keys().pressKey(eng::Key::Right);
    advance(0.6f);
    keys().releaseKey(eng::Key::Right);
    EXPECT_GT(heroPos().x, lift->position().x + 3);
    EXPECT_EQ(hero->object().parent(), nullptr);
}

// A hero who has landed on an enemy's back (a heap of little spiders) stands on something
// solid, so he can jump off it as off the floor.
TEST_F(HeroFixture, JumpsOffTheEnemyHeStandsOn) {
    terrain("Back", {3, 0}, 2, 1, "Enemy");
    hero->ResetCharacter({4, 1.1f, 0});
    advance(0.5f);
    ASSERT_NEAR(heroPos().y, 1, 0.05);
    EXPECT_TRUE(move->isOnGround);
    tap(eng::Key::Space);
    frame();
    EXPECT_GT(body->velocity().y, 10);
}

TEST_F(HeroFixture, PauseFreezesTheBodyAndResetRestoresTheSavedVelocity) {
    keys().pressKey(eng::Key::Right);
    advance(0.3f);
    keys().releaseKey(eng::Key::Right);
    hero->OnPause();
    glm::vec2 saved = move->currentVelocity;
    EXPECT_NEAR(saved.x, 8, 0.1);
    EXPECT_TRUE(body->isKinematic());
    hero->ResetCharacter({0, 0.05f, 0});
    EXPECT_FALSE(body->isKinematic());
    EXPECT_NEAR(body->velocity().x, saved.x, 1e-4);
}

}  // namespace hero_test

namespace hero_test {

// While running, the foot on the ground keeps nearly still: the stride matches the speed.
// Each contact is measured from its first to its last frame, so that 50 Hz physics
// under 60 Hz frames does not read as slipping.
TEST_F(HeroFixture, TheStanceFootDoesNotSlideWhileRunning) {
    keys().pressKey(eng::Key::Right);
    advance(0.5f);
    eng::Skeleton& sk = *hero->character->skeletonKorvel;
    struct Contact {
        bool on = false;
        double t0 = 0, t1 = 0;
        float x0 = 0, x1 = 0;
    } contact[2];
    std::vector<float> slides;
    const char* shins[2] = {"shin_f", "shin_b"};
    for (int i = 0; i < 90; ++i) {
        frame();
        for (int k = 0; k < 2; ++k) {
            glm::vec3 sole = sk.bone(shins[k])->toWorld({0, -0.30f, 0});
            bool down = sole.y < heroPos().y + 0.06f;
            Contact& c = contact[k];
            double t = world().time().time;
            if (down && !c.on) c = {true, t, t, sole.x, sole.x};
            if (down) c.t1 = t, c.x1 = sole.x;
            if (!down && c.on) {
                c.on = false;
                if (c.t1 - c.t0 > 0.04) slides.push_back(std::abs(c.x1 - c.x0) / float(c.t1 - c.t0));
            }
        }
    }
    keys().releaseKey(eng::Key::Right);
    ASSERT_GE(slides.size(), 4u);
    float mean = 0;
    for (float s : slides)
        mean += s / float(slides.size());
    std::printf("[feel] stance foot slide: %.2f u/s over %zu contacts (run 8 u/s)\n", mean, slides.size());
    EXPECT_LT(mean, 2.0f);
}

}  // namespace hero_test
