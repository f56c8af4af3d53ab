// Starting levels again and again, every authored map in turn, leaves nothing behind:
// the counts of objects, physics bodies, tweens and routines, and the heap, are the same
// after the last round of starts as after the first ones. BM_LEVEL_STARTS sets how many.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <map>
#include <string>

#include "Route.h"
#include "app/GameHarness.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetPath.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/World.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"

namespace brick::test {
namespace {

using namespace Drevak;

struct Census {
    size_t objects = 0, bodies = 0, boxBodies = 0, colliders = 0, tweens = 0, routines = 0;

    static Census of(eng::World& w) {
        Census c;
        c.objects = w.objectCount();
        if (auto* p = eng::Physics2D::of(w)) {
            c.bodies = p->impl().bodies.size();
            c.boxBodies = size_t(p->impl().world.GetBodyCount());
            c.colliders = p->impl().colliders.size();
        }
        c.tweens = w.tweens().activeCount();
        c.routines = w.routineCount();
        return c;
    }
    /// What grew from `before` to this one beyond the margin, or "".
    std::string grownFrom(const Census& before, size_t margin) const {
        std::string out;
        auto check = [&](const char* what, size_t a, size_t b) {
            if (b > a + margin) out += fmt(what, a, b);
        };
        check("objects", before.objects, objects);
        check("rigid bodies", before.bodies, bodies);
        check("physics world bodies", before.boxBodies, boxBodies);
        check("colliders", before.colliders, colliders);
        check("tweens", before.tweens, tweens);
        check("routines", before.routines, routines);
        return out;
    }
    static std::string fmt(const char* what, size_t a, size_t b) {
        return std::string(" ") + what + " " + std::to_string(a) + " -> " + std::to_string(b) + ";";
    }
};

/// Bytes the heap holds for the program, small and large blocks alike.
size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

TEST(LevelStarts, FiveHundredStartsOfEveryMapInTurnLeaveObjectsBodiesTweensRoutinesAndMemoryLevel) {
    const char* env = std::getenv("BM_LEVEL_STARTS");
    const int starts = env && *env ? std::atoi(env) : 500;
    const std::vector<int> maps = Route::authoredMaps(eng::assetRoot() / "Level");
    ASSERT_GE(maps.size(), 2u);
    const int rounds = std::max(3, (starts + int(maps.size()) - 1) / int(maps.size()));

    GameHarness h;
    h.pastSplash();
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);

    // Each map's census after its start and a second of play, in the second round (the
    // first fills caches: templates, pictures, sounds) and in the last.
    std::map<int, Census> second, last;
    size_t heapSecond = 0;
    int done = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int map : maps) {
            ASSERT_TRUE(GameplayCtrl::Instance()->StartGame(map)) << "map " << map;
            h.advance(1.0);
            ++done;
            if (round == 1) second[map] = Census::of(h.world());
            if (round == rounds - 1) last[map] = Census::of(h.world());
        }
        // Between rounds the player goes back to the menu, as after a level.
        gm->BackMenu(false);
        h.advance(0.5);
        if (round == 1) heapSecond = heapInUse();
    }
    for (int map : maps)
        EXPECT_EQ(last[map].grownFrom(second[map], 2), "") << "map " << map << " after " << done << " starts";
    size_t heapLast = heapInUse();
    // A margin for the allocator's own bookkeeping and the log; a leak of one object per
    // start, a few hundred bytes each, over hundreds of starts goes well past it.
    EXPECT_LT(double(heapLast), double(heapSecond) * 1.05 + 2e6)
        << "the heap grew from " << heapSecond << " to " << heapLast << " bytes over " << done << " starts";
    std::printf("level starts: %d over %zu maps; heap %zu -> %zu bytes\n", done, maps.size(), heapSecond,
                heapLast);
}

}  // namespace
}  // namespace brick::test
