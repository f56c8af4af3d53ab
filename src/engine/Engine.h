#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/PrefStore.h"

namespace eng {

/// A subsystem that lives as long as the engine: physics, drawing, audio, input, web
/// requests, the platform layer. Each one hooks itself into the frame.
class Service {
public:
    virtual ~Service() = default;
};

/// How to start the engine.
struct EngineOptions {
    bool window = true;  ///< open a window and draw; false for tests and the playtest tool
    bool audio = true;   ///< open the audio device (silence when there is none)
    int width = 1280, height = 720;
    std::string title = "Brick Motion";
    std::filesystem::path dataDir;  ///< empty: the platform's folder for the app's data
    bool inMemoryPrefs = false;     ///< a throw-away save
    uint64_t seed = 0;              ///< 0: from the wall clock
};

/// The running app: the world and every engine service. Game statics live and die with
/// it, so a test can quit and launch again.
class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine* current();

    World& world() { return *world_; }
    PrefStore& prefs() { return prefs_; }
    const Clock& clock() const { return *clock_; }
    void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    const EngineOptions& options() const { return options_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// Services are owned here and destroyed in reverse order of adding.
    template <class T, class... A>
    T& addService(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        services_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* service() const {
        for (auto& s : services_)
            if (auto p = dynamic_cast<T*>(s.get())) return p;
        return nullptr;
    }

    /// One frame of the given real seconds: input, the world's steps, drawing, saving.
    void frame(float realDelta);
    /// Runs frames at the target rate until quit() or the window closes.
    void run();
    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }

    /// Called once a frame before the world's steps (input polling) and after them
    /// (drawing); services register here.
    std::vector<std::function<void()>> beforeFrame, afterFrame;

private:
    EngineOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Clock> clock_;
    PrefStore prefs_;
    std::unique_ptr<World> world_;
    std::vector<std::unique_ptr<Service>> services_;
    bool quitting_ = false;
};

}  // namespace eng
