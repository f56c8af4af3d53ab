#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "foundation/FoundationSetup.h"

namespace foundation_test {

/// Launches the app with no window and a manual clock, drives its frames, and can quit and
/// launch it again (on the same data folder when one is given).
class AppHarness : public ::testing::Test {
protected:
    void SetUp() override {
        Drevak::registerFoundationTypes();
        launch();
    }
    void TearDown() override {
        quit();
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
        eng::log::setSink(nullptr);
    }

    /// A fresh app; with `onDisk` on a data folder of its own that a relaunch keeps.
    void launch(bool onDisk = false) {
        eng::EngineOptions opts;
        opts.window = false;
        opts.audio = false;
        if (onDisk) {
            if (dataDir_.empty())
                dataDir_ = std::filesystem::temp_directory_path() /
                           ("bm-foundation-" + std::to_string(::getpid()) + "-" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
            opts.dataDir = dataDir_;
        } else {
            opts.inMemoryPrefs = true;
        }
        opts.seed = 7;
        engine = std::make_unique<eng::Engine>(opts);
        auto c = std::make_unique<eng::ManualClock>();
        clock = c.get();
        engine->setClock(std::move(c));
    }
    void quit() { engine.reset(); }
    void relaunch(bool onDisk = false) {
        quit();
        launch(onDisk);
    }

    eng::World& world() { return engine->world(); }
    eng::PrefStore& prefs() { return engine->prefs(); }
    void frame(float dt = 1.0f / 60) { engine->frame(dt); }
    /// Runs frames of 1/60 s for about this many seconds of real time.
    void advance(float seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            frame();
    }

    /// Collects the log lines at or above the current level while the test runs.
    static std::vector<std::string>& logLines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void captureLog() {
        logLines().clear();
        eng::log::setSink([](eng::LogLevel, std::string_view text) { logLines().emplace_back(text); });
    }

    std::unique_ptr<eng::Engine> engine;
    eng::ManualClock* clock = nullptr;

private:
    std::filesystem::path dataDir_;
};

}  // namespace foundation_test
