#include "engine/Engine.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/Loader.h"

namespace eng {
namespace {
Engine* g_engine = nullptr;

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
    while (!quitting_) {
        auto frameStart = clock::now();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        frame(dt);
        // Pace to the target rate: some behaviour counts frames.
        auto target = std::chrono::duration<double>(1.0 / world_->targetFrameRate());
        auto end = frameStart + std::chrono::duration_cast<clock::duration>(target);
        auto now = clock::now();
        if (end > now) {
            if (end - now > std::chrono::milliseconds(2))
                std::this_thread::sleep_until(end - std::chrono::milliseconds(1));
            while (clock::now() < end)
                std::this_thread::yield();
        }
    }
}

}  // namespace eng
