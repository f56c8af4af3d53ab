#include "engine/Engine.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Loader.h"

namespace eng {
namespace {
Engine* g_engine = nullptr;
/// Roughly when the process started: static objects are made before main runs.
const auto g_processStart = std::chrono::steady_clock::now();

std::filesystem::path defaultDataDir() {
    if (const char* env = std::getenv("BM_DATA_DIR")) return env;
    char* p = SDL_GetPrefPath("lumvar", "brick-motion");
    if (!p) return std::filesystem::temp_directory_path() / "brick-motion";
    std::filesystem::path dir(p);
    SDL_free(p);
    return dir;
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)), clock_(std::make_unique<Clock>()) {
    g_engine = this;
    dataDir_ = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (options_.inMemoryPrefs)
        prefs_.openInMemory();
    else
        prefs_.open(dataDir_ / "prefs.db");
    world_ = std::make_unique<World>();
    uint64_t seed = options_.seed ? options_.seed : uint64_t(clock_->nowMillis());
    world_->random().setSeed(seed);
}

Engine::~Engine() {
    // The scene goes first (its destroy steps may still use services), then the services.
    world_->clear();
    // A service's destructor may still reach for another (even make one): take each out
    // of the list before it goes.
    while (!services_.empty()) {
        std::unique_ptr<Service> last = std::move(services_.back());
        services_.pop_back();
        last.reset();
    }
    world_.reset();
    Loader::clearCache();
    prefs_.close();
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::current() {
    return g_engine;
}

void Engine::frame(float realDelta) {
    for (auto& f : beforeFrame)
        f();
    world_->frame(realDelta);
    for (auto& f : afterFrame)
        f();
    prefs_.commit();
}

void Engine::run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    auto beat = last;  ///< when the current frame should end
    // Frame statistics for whoever tunes the game (BM_LOG=info): frames shown and the
    // time spent making them, without the pacing's wait, every few seconds.
    constexpr double kReportSeconds = 5;
    auto reportStart = last;
    int reportFrames = 0;
    double reportWork = 0;
    bool firstFrame = true;
    while (!quitting_) {
        auto frameStart = clock::now();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        frame(dt);
        if (std::exchange(firstFrame, false))
            log::info("first frame {:.0f} ms after the process started",
                      std::chrono::duration<double, std::milli>(clock::now() - g_processStart).count());
        ++reportFrames;
        reportWork += std::chrono::duration<double>(clock::now() - frameStart).count();
        if (double span = std::chrono::duration<double>(clock::now() - reportStart).count();
            span >= kReportSeconds) {
            log::info("frames: {:.1f} a second, {:.2f} ms of work a frame", reportFrames / span,
                      1000 * reportWork / reportFrames);
            reportStart = clock::now();
            reportFrames = 0;
            reportWork = 0;
        }
        // Pace to the target rate: some behaviour counts frames. Frames end on a steady
        // beat, each a period after the last one's end rather than after its own start, so
        // that waking a little late from one sleep is made up by the next (timed from
        // their starts, frames came at 59.7 a second for 60). Spinning would cost a core.
        const auto period = std::chrono::duration_cast<clock::duration>(
            std::chrono::duration<double>(1.0 / world_->targetFrameRate()));
        beat += period;
        const auto now = clock::now();
        if (beat + period < now) beat = now;  // fell well behind: keep the beat from here
        if (beat > now) std::this_thread::sleep_until(beat);
    }
}

}  // namespace eng
