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

/// A route played frame by frame, with the keys it holds down.
struct Driven {
    explicit Driven(const std::string& text) {
        std::string error;
        route = load(text, error);
        EXPECT_TRUE(error.empty()) << error;
    }
    /// One frame in which the hero is seen as `v` says.
    void frame(HeroView v) {
        v.present = true;
        route.drive(v, [&](eng::Key k, bool down) { keys[k] = down; });
    }
    Route route;
    std::map<eng::Key, bool> keys;
};

/// A repeat plays its steps in turn until its end holds; "toward" and "away" follow the
/// boss's side from one frame to the next.
TEST(Route, ARepeatRunsItsStepsInTurnTowardAndAwayFromTheBossUntilItEnds) {
    Driven d(R"({"steps": [
        {"repeat": [{"hold": ["toward"], "until": "boss < 2"}, {"hold": ["away"], "until": "boss > 5"}],
         "until": "boss > 50"},
        {"hold": ["right"], "until": "x > 10"}]})");
    ASSERT_FALSE(HasFailure());
    auto& keys = d.keys;
    auto frame = [&](float boss, int side) {
        HeroView v;
        v.boss = boss;
        v.bossSide = side;
        d.frame(v);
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
    EXPECT_NE(d.route.where().find("x > 10"), std::string::npos) << d.route.where();
}

/// Inside a fight's loop, the steps whose `if` fails as they come up are passed over: the
/// hero goes back for a weapon only while bare-handed.
TEST(Route, StepsWhoseIfFailsArePassedOver) {
    const char* const text = R"({"steps": [
        {"repeat": [{"if": "bare and x > 5", "hold": ["left"], "until": "x < 5"},
                    {"if": "armed", "hold": ["toward"], "until": "boss < 1"}],
         "until": "boss > 50"}]})";
    Driven d(text);
    ASSERT_FALSE(HasFailure());
    auto& keys = d.keys;
    auto frame = [&](bool armed, float x) {
        HeroView v;
        v.armed = armed;
        v.pos.x = x;
        v.boss = 6;
        v.bossSide = 1;
        d.frame(v);
    };
    frame(true, 8);  // armed: straight at the boss on the right
    EXPECT_TRUE(keys[eng::Key::Right] && !keys[eng::Key::Left]);
    frame(false, 8);  // a blow knocked the sword away: the toward step runs on to its end
    EXPECT_TRUE(keys[eng::Key::Right]);
    d.route = Driven(text).route;
    frame(false, 8);  // bare, right of the drop: back left for the weapon
    EXPECT_TRUE(keys[eng::Key::Left] && !keys[eng::Key::Right]);
    frame(false, 4);  // past it, still bare: no step applies, the keys are let go
    frame(false, 4);
    EXPECT_FALSE(keys[eng::Key::Left] || keys[eng::Key::Right]);
}

/// A hero waits out the charges and strikes only once the boss stands dazed.
TEST(Route, AStepWaitsForTheBossToStandDazed) {
    Driven d(R"({"steps": [{"hold": [], "until": "dazed and boss < 5"},
                           {"hold": ["toward"], "until": "boss < 0.2"}]})");
    ASSERT_FALSE(HasFailure());
    auto& keys = d.keys;
    auto frame = [&](bool dazed, float boss) {
        HeroView v;
        v.boss = boss;
        v.bossSide = 1;
        v.bossDazed = dazed;
        d.frame(v);
    };
    frame(false, 2);  // charging past: wait
    frame(true, 12);  // dazed across the arena: still wait
    frame(false, 2);
    EXPECT_FALSE(keys[eng::Key::Right] || keys[eng::Key::Left]);
    frame(true, 2);  // dazed near: the waiting step ends
    frame(true, 2);
    EXPECT_TRUE(keys[eng::Key::Right] && !keys[eng::Key::Left]);
}

TEST(Route, BadRoutesSayWhatIsWrong) {
    for (const char* text : {R"({"steps": [{"repeat": [], "until": "boss > 50"}]})",
                             R"({"steps": [{"repeat": [{"hold": ["left"], "until": "x < 1"}]}]})",
                             R"({"steps": [{"hold": ["sideways"], "until": "x > 1"}]})",
                             R"({"steps": [{"hold": ["left"], "until": "boss >"}]})",
                             R"({"steps": [{"if": "sword", "hold": ["left"], "until": "x < 1"}]})"}) {
        std::string error;
        load(text, error);
        EXPECT_NE(error.find("step 1"), std::string::npos) << text << ": " << error;
    }
}

}  // namespace
