#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "platform/desktop/DesktopAdmobPlugin.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/DesktopMaxSdk.h"
#include "platform/desktop/PretendAdScreen.h"

namespace brick::test {

/// The whole game without a window: a settable clock and seed, scripted input, quit and
/// launch again on the same save, and pictures on request.
class GameHarness {
public:
    /// `extraScene`: a scene loaded over the main one (stand-ins for services).
    explicit GameHarness(uint64_t seed = 1, int64_t startMillis = 1'767'000'000'000,
                         std::string extraScene = {})
        : seed_(seed), startMillis_(startMillis), extraScene_(std::move(extraScene)) {
        dir_ = std::filesystem::temp_directory_path() /
               ("bm-game-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        launch();
    }
    /// A game on a data folder of the caller's, which stays as the game left it.
    struct KeepData {
        std::filesystem::path dir;
    };
    explicit GameHarness(KeepData data, uint64_t seed = 1, int64_t startMillis = 1'767'000'000'000)
        : seed_(seed), startMillis_(startMillis), dir_(std::move(data.dir)), keep_(true) {
        launch();
    }
    ~GameHarness() {
        game_.reset();
        if (!keep_) std::filesystem::remove_all(dir_);
    }

    Game& game() { return *game_; }
    eng::Engine& engine() { return game_->engine(); }
    eng::World& world() { return game_->world(); }
    eng::Input& input() { return *engine().service<eng::Input>(); }
    eng::ManualClock& clock() { return *clock_; }
    const std::filesystem::path& dataDir() const { return dir_; }

    /// Runs frames of 1/60 s for this much game time.
    /// Frames of 1/60 s. The pretend advert networks answer on threads of their own, as a
    /// phone's do; each frame waits for their answers, so that a test plays the same way
    /// however busy the machine is.
    void advance(double seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) {
            if (auto* ads = plat::DesktopAds::current()) ads->max().flush();
            plat::DesktopAdmobPlugin::flushAll();
            if (closesAdverts) closeAdvert();
            clock_->advance(16);
            game_->frame(1.0f / 60);
        }
    }
    /// Game seconds from a launch until the start-up splash, which covers the menu and
    /// takes its taps, has gone.
    static constexpr double kSplashSeconds = 5.2;
    void pastSplash() { advance(kSplashSeconds); }
    void press(eng::Key k) { input().pressKey(k); }
    void release(eng::Key k) { input().releaseKey(k); }
    /// Touches and lets go at a point of the window (pixels from the top left).
    void tap(glm::vec2 at) {
        input().pointerDown(1, at);
        advance(0.05);
        input().pointerUp(1, at);
        advance(0.05);
    }
    /// Quits the game and starts it again on the same save; the clock goes on from where it stood.
    void relaunch() {
        startMillis_ = clock_ ? clock_->nowMillis() : startMillis_;
        game_.reset();
        launch();
    }
    /// Whether advance() closes an interstitial at once, as a player who only wants to
    /// play does (rewarded adverts are the tests' to watch). Tests of the adverts clear it.
    bool closesAdverts = true;
    void closeAdvert() {
        if (auto* ad = world().findObjectOfType<plat::PretendAdScreen>())
            if (ad->interstitialShowing()) ad->pressClose();
    }
    bool picture(const std::string& path) { return engine().service<eng::Renderer>()->screenshot(path); }

private:
    void launch() {
        GameOptions o;
        o.window = false;
        o.audio = false;
        o.dataDir = dir_;
        o.seed = seed_;
        o.extraScene = extraScene_;
        game_ = std::make_unique<Game>(o);
        auto c = std::make_unique<eng::ManualClock>(startMillis_);
        clock_ = c.get();
        game_->engine().setClock(std::move(c));
        ASSERT_TRUE(game_->ok()) << "the game did not start";
    }

    uint64_t seed_;
    int64_t startMillis_;
    std::string extraScene_;
    std::filesystem::path dir_;
    bool keep_ = false;
    std::unique_ptr<Game> game_;
    eng::ManualClock* clock_ = nullptr;
};

}  // namespace brick::test
