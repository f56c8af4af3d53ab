#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Route.h"

namespace {

Route load(const std::string& text, std::string& error) {
    auto file = std::filesystem::temp_directory_path() / "bm-route-test.json";
    std::ofstream(file) << text;
    Route r;
    r.load(file, error);
    std::filesystem::remove(file);
    return r;
}

/// A repeat plays its steps in turn until its end holds; "toward" and "away" follow the
/// boss's side from one frame to the next.
TEST(Route, ARepeatRunsItsStepsInTurnTowardAndAwayFromTheBossUntilItEnds) {
    std::string error;
    Route route = load(R"({"steps": [
        {"repeat": [{"hold": ["toward"], "until": "boss < 2"}, {"hold": ["away"], "until": "boss > 5"}],
         "until": "boss > 50"},
        {"hold": ["right"], "until": "x > 10"}]})",
                       error);
    ASSERT_TRUE(error.empty()) << error;
    std::map<eng::Key, bool> keys;
    auto frame = [&](float boss, int side) {
        HeroView v;
        v.present = true;
        v.boss = boss;
        v.bossSide = side;
        route.drive(v, [&](eng::Key k, bool down) { keys[k] = down; });
    };
    frame(8, -1);  // closing in on a boss to the left
    EXPECT_TRUE(keys[eng::Key::Left] && !keys[eng::Key::Right]);
    frame(1, 1);  // it jumped over: now close on the right; the step ends
    frame(3, 1);  // backing away from it
    EXPECT_TRUE(keys[eng::Key::Left] && !keys[eng::Key::Right]);
    frame(6, 1);  // far enough: round again, toward it
    frame(6, 1);
    EXPECT_TRUE(keys[eng::Key::Right] && !keys[eng::Key::Left]);
    frame(99, 0);  // beaten: the next step runs right
    EXPECT_TRUE(keys[eng::Key::Right]);
    EXPECT_NE(route.where().find("x > 10"), std::string::npos) << route.where();
}

TEST(Route, BadRoutesSayWhatIsWrong) {
    for (const char* text : {R"({"steps": [{"repeat": [], "until": "boss > 50"}]})",
                             R"({"steps": [{"repeat": [{"hold": ["left"], "until": "x < 1"}]}]})",
                             R"({"steps": [{"hold": ["sideways"], "until": "x > 1"}]})",
                             R"({"steps": [{"hold": ["left"], "until": "boss >"}]})"}) {
        std::string error;
        load(text, error);
        EXPECT_NE(error.find("step 1"), std::string::npos) << text << ": " << error;
    }
}

}  // namespace
