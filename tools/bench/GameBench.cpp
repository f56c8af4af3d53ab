// The game's own measures on its real maps, each map a benchmark of its own:
//
//   MapFrame/N        a frame of play on map N by its route, without drawing (the game's
//                     frame alone: the route's own reading of the map is not timed)
//   MapFrameX10/N     the same with ten times the enemies
//   DrawnFrame/N      drawing one frame of play at 1280x720 (draw calls, overdraw)
//   MapStart/N        starting map N: building it and its first frame
//
// The frame benchmarks step the real game at 60 frames a second for a fixed number of
// frames, so that each measures the same stretch of the route.
#include "GameBench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Headless.h"
#include "Route.h"
#include "engine/assets/AssetPath.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "gameplay/ai/AICharacter.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "platform/desktop/PretendAdScreen.h"

using namespace Drevak;

namespace {

constexpr float kStep = 1.0f / 60;

/// A map being played by its route, as a player would (closing adverts as they offer it).
struct Playing {
    HeadlessGame headless{1};
    Route route;
    eng::Renderer* renderer = nullptr;

    Playing(int map, bool drawing) {
        renderer = headless.game().engine().service<eng::Renderer>();
        if (renderer) renderer->setDrawEveryFrame(drawing);
        std::string error;
        route.load(eng::assetRoot() / "Level" / "routes" / ("Level " + std::to_string(map) + ".route.json"),
                   error);
        headless.play(map);
    }
    /// The player's part of a frame: what the route's fingers press, and an advert's Close.
    void press() {
        eng::World& world = headless.game().world();
        auto* link = GameplayLinks::get().hero;
        route.drive(HeroView::of(link ? link->hero() : nullptr, world),
                    *headless.game().engine().service<eng::Input>());
        if (auto* ad = world.findObjectOfType<plat::PretendAdScreen>())
            if (ad->fullScreenShowing() && ad->countdownLeft() <= 0) ad->pressClose();
    }
    void step() {
        press();
        headless.game().frame(kStep);
    }
    /// Adds `factor - 1` copies of every enemy in the level beside it.
    int multiplyEnemies(int factor) {
        eng::World& world = headless.game().world();
        std::vector<AICharacter*> enemies;
        for (auto& root : world.roots())
            root->getAllInChildren(enemies);
        int live = 0;
        for (auto* e : enemies) {
            if (!e->object().activeInHierarchy()) continue;
            ++live;
            for (int i = 1; i < factor; ++i) {
                eng::SceneObject* copy = world.instantiate(e->object(), e->object().parent());
                copy->setPosition(e->object().position() + glm::vec3(0.3f * float(i % 5), 0, 0));
            }
        }
        return live * factor;
    }
};

void mapFrame(benchmark::State& state, int map, int factor) {
    Playing p(map, false);
    for (int i = 0; i < 60; ++i)
        p.step();  // into the level, past its first second
    int enemies = p.multiplyEnemies(factor);
    // Timed: the game's frame alone. The route stands in for a player's fingers, and
    // reading what it waits on (scanning the map for harm) is no cost of the game's.
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        p.press();
        const auto start = clock::now();
        p.headless.game().frame(kStep);
        state.SetIterationTime(std::chrono::duration<double>(clock::now() - start).count());
    }
    state.counters["enemies"] = enemies;
}

void drawnFrame(benchmark::State& state, int map) {
    Playing p(map, false);
    if (!p.renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    p.renderer->resize(1280, 720);
    for (int i = 0; i < 120; ++i)
        p.step();
    for (auto _ : state) {
        state.PauseTiming();
        p.step();
        state.ResumeTiming();
        p.renderer->drawFrame();
    }
    state.counters["drawCalls"] = p.renderer->stats().drawCalls;
    state.counters["overdraw"] = p.renderer->stats().overdraw;
}

void mapStart(benchmark::State& state, int map) {
    Playing p(map, false);
    p.step();
    for (auto _ : state) {
        GameplayCtrl::Instance()->StartGame(map);
        p.headless.game().frame(kStep);
    }
}

}  // namespace

void registerGameBenchmarks() {
    for (int n : Route::authoredMaps(eng::assetRoot() / "Level")) {
        const std::string m = std::to_string(n);
        benchmark::RegisterBenchmark(("MapFrame/" + m).c_str(),
                                     [n](benchmark::State& s) { mapFrame(s, n, 1); })
            ->Iterations(600)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("MapFrameX10/" + m).c_str(),
                                     [n](benchmark::State& s) { mapFrame(s, n, 10); })
            ->Iterations(600)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("DrawnFrame/" + m).c_str(),
                                     [n](benchmark::State& s) { drawnFrame(s, n); })
            ->Iterations(120)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("MapStart/" + m).c_str(), [n](benchmark::State& s) { mapStart(s, n); })
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    }
}
