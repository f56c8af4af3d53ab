/*
 * Plays each boss's map up to the start of the fight and saves a short series of pictures; apart
 * from reaching the fight and saving them, nothing is checked.
 */
#include "gameplay/bosses/BossArenaFixture.h"

namespace boss_test {
namespace {

struct Arena {
    const char* map;
    int level;
    const char* name;
};

class BossPictures : public BossArenaFixture, public ::testing::WithParamInterface<Arena> {};

/// Pictures of each boss in its arena through its opening attacks, for looking at; the
/// fight itself is checked elsewhere.
TEST_P(BossPictures, TheFightOpens) {
    const Arena& a = GetParam();
    // The map has to be in place before play loads that level.
    install(a.map, {a.level});
    play(a.level);
    hold(eng::Key::Right, 1.3);
    ASSERT_TRUE(runUntil([&] { return arena().battleActive; }, 6)) << "the hero walks into the arena";
    // Six pictures, 0.5 to 3 s into the fight, named from poppy_0 to poppy_5 for the first arena.
    for (int i = 0; i < 6; ++i) {
        h->advance(0.5);
        shot(std::string(a.name) + "_" + std::to_string(i));
    }
}

// The name also ends each test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Bosses, BossPictures,
                         ::testing::Values(Arena{"Boss Poppy", 4, "poppy"}, Arena{"Boss Titan", 12, "titan"},
                                           Arena{"Boss Witch", 16, "witch"},
                                           Arena{"Boss Dragon", 20, "dragon"},
                                           Arena{"Boss Ghost", 24, "ghost"},
                                           Arena{"Boss Spider", 8, "spider"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boss_test
