#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace brick {

/// How to start the game: the real one opens a window; tests and the playtest tool run
/// it without one, on a throw-away save, with their own clock and seed.
struct GameOptions {
    bool window = true;
    bool audio = true;
    std::filesystem::path dataDir;  ///< empty: the platform's data folder
    bool inMemoryPrefs = false;
    uint64_t seed = 0;
    int width = 1280, height = 720;
    /// A scene loaded over the main one before the parts are connected (a test's stand-ins
    /// for services); an asset path, or an absolute file. Empty: none.
    std::string extraScene;
};

/// The whole app: the engine with every service, the game's types, and the scene.
class Game {
public:
    explicit Game(GameOptions options);
    ~Game();

    /// False when the window could not open or the scene did not load.
    bool ok() const { return ok_; }
    eng::Engine& engine() { return *engine_; }
    eng::World& world() { return engine_->world(); }
    void frame(float seconds = 1.0f / 60);
    void run() { engine_->run(); }

private:
    std::unique_ptr<eng::Engine> engine_;
    bool ok_ = false;
};

/// Names the project's layers: the names gameplay looks objects up by.
void defineLayers();

/// Registers every type of the engine and the game that data may name (the layers too).
void registerAllTypes();

/// Opens the window and plays until it closes; returns the process exit code.
int runGame();

}  // namespace brick
