#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"

/// A world with the animation system, and helpers that read clips and controllers from
/// JSON text written in the test.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() : system(world) { eng::registerAnimationTypes(); }
    ~AnimationTest() override { eng::log::setSink(nullptr); }

    static std::shared_ptr<eng::AnimationClip> clip(const std::string& json) {
        eng::LoadErrors errors;
        auto c = eng::AnimationClip::parse(json, "test clip", errors);
        EXPECT_TRUE(errors.ok()) << errors.joined();
        return c;
    }
    static std::shared_ptr<eng::AnimatorController> controller(const std::string& json) {
        eng::LoadErrors errors;
        auto c = eng::AnimatorController::parse(json, "test controller", errors);
        EXPECT_TRUE(errors.ok()) << errors.joined();
        return c;
    }
    /// Runs frames of `step` seconds until `seconds` have passed.
    void run(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += step)
            world.frame(step);
    }

    /// Collects warnings while alive.
    static std::vector<std::string>& warnings() {
        static std::vector<std::string> w;
        return w;
    }
    void captureWarnings() {
        warnings().clear();
        eng::log::setSink([](eng::LogLevel l, std::string_view text) {
            if (l >= eng::LogLevel::Warning) warnings().emplace_back(text);
        });
    }

    eng::World world;
    eng::AnimationSystem system;
};
