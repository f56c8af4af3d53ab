/*
 * Checks the game without playing a level: a launch, a picture and a saved value that survives a
 * relaunch, then the limits on frame time and frame rate.
 */
#include <gtest/gtest.h>

#include "app/GameHarness.h"
#include "engine/scene/World.h"

namespace brick::test {
namespace {

TEST(Game, StartsWithoutAWindowDrawsOnRequestAndKeepsItsSaveAcrossALaunch) {
    GameHarness h;
    h.advance(0.5);
    EXPECT_GT(h.world().objectCount(), 0u);
    auto shot = h.dataDir() / "shot.png";
    ASSERT_TRUE(h.picture(shot.string()));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);

    h.engine().prefs().setInt("game_res_level", 3);
    h.advance(0.1);  // the frame's end writes it
    h.relaunch();
    // The fallback of 1 differs from the stored 3, so a lost save shows up.
    EXPECT_EQ(h.engine().prefs().getInt("game_res_level", 1), 3);
}

TEST(Game, AStallIsNotFollowedByFastForwardAndZeroFrameRateMeansSixty) {
    GameHarness h;
    double before = h.world().time().time;
    // Calls the game directly, since advance() would split the time into 1/60 s frames.
    h.game().frame(5.0f);  // the process was stopped for five seconds
    EXPECT_LE(h.world().time().time - before, 0.1 + 1e-6);
    h.world().setTargetFrameRate(0);
    EXPECT_EQ(h.world().targetFrameRate(), 60);
    h.world().setTargetFrameRate(-5);
    EXPECT_EQ(h.world().targetFrameRate(), 60);
}

}  // namespace
}  // namespace brick::test
