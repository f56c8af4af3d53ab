// The engine's frame cost with many live objects (each has a frame step, a running tween
// and a sprite), and the game's own measures on its maps (GameBench.cpp).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "GameBench.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace {

/// A frame step that does a little work, as game behaviours do.
class Spinner final : public eng::Component {
public:
    // Turns by 90 degrees a second, which is 1.5 degrees at a step of 1/60. The angle adds up over
    // frames, so the transform changes at each step.
    void onFrame() override { object().setLocalEuler({0, 0, angle += 90 * time().delta}); }
    float angle = 0;
};

// Finds the picture beside the asset directory set at build time and throws if it does not load,
// so a benchmark cannot run with missing sprites.
std::shared_ptr<eng::Sprite> blob() {
    std::string err;
    auto path = std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/render/blob.svg";
    auto s = eng::Sprite::load(path.string(), err);
    if (!s) throw std::runtime_error(err);
    return s;
}

// Builds n moving objects in an engine without window or audio, with prefs in memory and a fixed
// seed to keep runs alike.
struct Scene {
    eng::Engine engine{[] {
        eng::EngineOptions o;
        o.window = false;
        o.audio = false;
        o.inMemoryPrefs = true;
        o.seed = 1;
        return o;
    }()};
    eng::Renderer* renderer;
    explicit Scene(int n) {
        eng::registerRenderTypes();
        renderer = &eng::installRenderer(engine, false);
        auto& w = engine.world();
        w.create("Camera")->add<eng::Camera2D>()->orthographicSize = 12;
        auto sprite = blob();
        for (int i = 0; i < n; ++i) {
            auto* o = w.create("Thing");
            // Fills a grid 40 wide and 24 high, then starts over on top of it after 960 objects.
            // Object 1000 lands at x = -20, y = -11, so large scenes also overlap heavily.
            o->setPosition({float(i % 40) - 20, float((i / 40) % 24) - 12, 0});
            o->add<Spinner>();
            o->add<eng::SpriteRenderer>()->setSprite(sprite);
            // Loops without end, so the tween is still running however many iterations are timed.
            eng::tween::moveY(o, o->position().y + 0.5f, 1.0f).loops(-1, eng::LoopType::Yoyo);
        }
        engine.frame(1.0f / 60);  // starts, first raster
    }
};

// Steps the world alone, not the whole engine; building the scene stays outside the timed loop.
void BM_FrameBeforeDrawing(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state)
        scene.engine.world().frame(1.0f / 60);
    state.counters["objects"] = double(state.range(0));
}
BENCHMARK(BM_FrameBeforeDrawing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Draws without stepping in between, so each iteration draws the same scene state.
void BM_Drawing(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state)
        scene.renderer->drawFrame();
    state.counters["drawCalls"] = scene.renderer->stats().drawCalls;
    state.counters["pieces"] = scene.renderer->stats().pieces;
}
BENCHMARK(BM_Drawing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// The game's benchmarks must be registered before the run starts. Initialize takes out the flags
// it knows, and whatever is left over ends the program with 1 before anything is measured.
int main(int argc, char** argv) {
    registerGameBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
