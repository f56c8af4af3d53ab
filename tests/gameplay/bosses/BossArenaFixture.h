#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <map>
#include <memory>
#include <string>

#include "app/GameHarness.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "foundation/save/GameRes.h"
#include "gameplay/ai/AICharacter.h"
#include "gameplay/bosses/Boss.h"
#include "gameplay/bosses/BossFightArena.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/LevelData.h"
#include "gameplay/flow/ObjGameManager.h"
#include "gameplay/objects/ItemDoor.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerManager.h"
#include "ui/hud/PlayScreenCtl.h"
#include "ui/menu/MainScreenCtl.h"
#include "ui/popups/SettingPopupCtl.h"

namespace boss_test {

/// A bot's fight is played on this many seeds and must be won, in 20 to 90 s, on at least
/// this many: the fight can be won by input alone, and not by luck. How often it is won is
/// printed with each failure and recorded with the test ("fights").
constexpr uint64_t kFightSeeds = 10;
constexpr int kFightWinsNeeded = 8;

using namespace Drevak;
using brick::test::GameHarness;

/// The whole game with a boss arena's map laid in among the numbered maps: the game's own
/// assets, with the test maps of tests/data/Level added as "Level N".
class BossArenaFixture : public ::testing::Test {
protected:
    /// Lays the test map `file` (tests/data/Level, without ".tmx") in as these map numbers,
    /// in place of the game's own map of that number.
    void install(const std::string& file, std::initializer_list<int> numbers) {
        for (int n : numbers) {
            auto at = root_ / "Level" / ("Level " + std::to_string(n) + ".tmx");
            std::filesystem::remove(at);
            std::filesystem::create_symlink(testMaps() / (file + ".tmx"), at);
        }
    }

    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("bm-boss-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Level");
        saved_ = eng::assetRoot();
        for (auto& e : std::filesystem::directory_iterator(saved_))
            if (e.path().filename() != "Level")
                std::filesystem::create_symlink(e.path(), root_ / e.path().filename());
        for (auto& e : std::filesystem::directory_iterator(saved_ / "Level"))
            std::filesystem::create_symlink(e.path(), root_ / "Level" / e.path().filename());
        eng::setAssetRoot(root_);
        eng::Loader::clearCache();
    }

    void TearDown() override {
        for (auto k : {eng::Key::Left, eng::Key::Right, eng::Key::Space})
            if (h) h->release(k);
        h.reset();
        eng::setAssetRoot(saved_);
        eng::Loader::clearCache();
        std::filesystem::remove_all(root_);
    }

    /// Launches the game and plays map `level` from the menu's Play button.
    void play(int level, uint64_t seed = 1) {
        // The last seed's game goes first: the two share a save folder, which the old one
        // would delete under the new one as it goes.
        h.reset();
        h = std::make_unique<GameHarness>(seed, 1'767'000'000'000, services());
        // No adverts: the pretend network answers on its own thread, and an interstitial
        // behind Play would hold the level for a number of frames that thread decides,
        // which a fight played frame by frame cannot allow for.
        std::ofstream(h->dataDir() / "device.json") << R"({"ads": "none"})";
        h->relaunch();
        h->pastSplash();
        orvex::sdk::GameRes::setLevel(level);
        auto* menu = MainScreenCtl::CheckInstance();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(h->picture((h->dataDir() / "menu.png").string()));
        auto* rect = menu->ButtonPlay->object().get<eng::UiRect>();
        ASSERT_NE(rect, nullptr);
        eng::PixelRect r = rect->screenRect();
        h->tap({r.x + r.w / 2, r.y + r.h / 2});
        h->advance(0.2);
        ASSERT_EQ(ctrl().getStateGame(), GS_PLAYING) << "map " << level << " plays";
        ASSERT_EQ(GameManager::Instance()->CurrLevel, level);
    }

    GameplayCtrl& ctrl() { return *GameplayCtrl::Instance(); }
    PlayerManager& hero() { return *PlayerManager::Instance(); }
    glm::vec3 heroAt() { return hero().object().position(); }
    bool armed() { return hero().combatHandle && !hero().combatHandle->holdsPrimary(); }

    template <class T>
    T& boss() {
        T* b = nullptr;
        for (auto& obj : ctrl().currMapData->bossInGame)
            if (obj && (b = obj->get<T>())) break;
        EXPECT_NE(b, nullptr);
        return *b;
    }
    BossFightArena& arena() { return *h->world().findObjectOfType<BossFightArena>(true); }

    /// Taps the middle of a button, as a finger would (the screen is drawn first: without a
    /// window the UI is laid out only when a frame is drawn).
    void tapButton(eng::UiButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(h->picture((h->dataDir() / "before-tap.png").string()));
        auto* rect = button->object().get<eng::UiRect>();
        ASSERT_NE(rect, nullptr);
        eng::PixelRect r = rect->screenRect();
        h->tap({r.x + r.w / 2, r.y + r.h / 2});
    }
    /// The HUD's pause button, then, after `seconds`, the pause menu's close button.
    void pauseFor(double seconds) {
        tapButton(PlayScreenCtl::CheckInstance()->ButtonSetting.get());
        ASSERT_EQ(ctrl().getStateGame(), GS_PAUSEGAME);
        h->advance(seconds);
        tapButton(SettingPopupCtl::Instance()->buttonClose.get());
        ASSERT_EQ(ctrl().getStateGame(), GS_PLAYING);
    }
    /// Walks right into the arena and waits for the fight to start.
    void enterArena() {
        h->press(eng::Key::Right);
        bool in = runUntil([&] { return arena().triggered(); }, 6);
        h->release(eng::Key::Right);
        ASSERT_TRUE(in) << "the hero walks into the arena";
        ASSERT_TRUE(runUntil([&] { return arena().battleActive; }, 3));
    }
    /// Steers the hero toward x with the arrow keys; true once within `near`.
    bool steerTo(float x, float near = 0.3f) {
        float dx = x - heroAt().x;
        setKey(eng::Key::Right, dx > near);
        setKey(eng::Key::Left, dx < -near);
        return std::abs(dx) <= near;
    }
    void setKey(eng::Key k, bool down) {
        bool held = h->input().held(k);
        if (down && !held) h->press(k);
        if (!down && held) h->release(k);
    }
    void releaseAll() {
        for (auto k : {eng::Key::Left, eng::Key::Right, eng::Key::Space})
            setKey(k, false);
    }
    /// The fight is won: the door shows, the coins are the boss's, the kill count is full,
    /// and 4 s later the camera is back on the hero at the level's size. `alsoFell`: enemies
    /// that died in the frame of the boss's death, after it (a blow that struck her and her
    /// young), counted on top of the boss's one.
    void expectWonFight(int alsoFell = 0) {
        ItemDoor* door = ctrl().objManager->winDoorInMap.get();
        ASSERT_NE(door, nullptr);
        EXPECT_TRUE(door->object().activeSelf()) << "the win door opens";
        EXPECT_GE(ctrl().coinEarned, 200);
        EXPECT_LE(ctrl().coinEarned, 499);
        EXPECT_EQ(ctrl().enemyKill, 1 + alsoFell);
        auto* cam = CameraController::Instance();
        EXPECT_NE(cam->targetFollow.get(), &hero().object()) << "the camera first shows the dead boss";
        h->advance(4.2);
        EXPECT_EQ(cam->targetFollow.get(), &hero().object()) << "then it is back on the hero";
        h->advance(2.2);
        EXPECT_NEAR(cam->cameraMain->orthographicSize, CameraController::kLevelSize, 0.05f);
    }

    /// Holds a key for this long.
    void hold(eng::Key k, double seconds) {
        h->press(k);
        h->advance(seconds);
        h->release(k);
    }
    /// Seconds of play until the condition holds (or `limit`).
    template <class F>
    double timeUntil(F&& cond, double limit) {
        double t = 0;
        while (!cond() && t < limit) {
            h->advance(1.0 / 60);
            t += 1.0 / 60;
        }
        return t;
    }
    /// One seed's fight of a bot played on several: noted in `log`, and a win checked.
    void endOfSeed(uint64_t seed, bool won, bool died, double seconds, std::string& log, int& wins,
                   int alsoFell) {
        releaseAll();
        log += fmt::format(" seed {}: {} after {:.1f} s;", seed,
                           won    ? "won"
                           : died ? "died"
                                  : "no end",
                           seconds);
        // A win only counts within the time a fight should take.
        if (!won || seconds < 20 || seconds > 90) return;
        ++wins;
        SCOPED_TRACE(fmt::format("seed {}", seed));
        expectBeatenInTime(true, seconds, "the boss", alsoFell);
    }
    /// A bot's fight of map `level`, played on every seed: `bot`, given the woken boss, returns
    /// the bot's play of one frame (by input alone). The boss must be beaten in 20 to 90 s on
    /// `winsNeeded` seeds; how each seed ended is printed with a failure and recorded with
    /// the test ("fights").
    template <class B, class Bot>
    void fightOnSeeds(int level, const std::string& what, Bot&& bot, int winsNeeded = kFightWinsNeeded) {
        // A fight is not a fixed route: the same play must win on most seeds, not on one.
        std::string log;
        int wins = 0;
        for (uint64_t seed = 1; seed <= kFightSeeds; ++seed) {
            play(level, seed);
            enterArena();
            B& b = boss<B>();
            auto frame = bot(b);
            double seconds = 0;
            bool died = false;
            int fallen = 0, alsoFell = 0;
            for (int n = 0; !b.isDead() && !(died = hero().isDead) && n < 60 * 120; ++n) {
                frame();
                fallen = enemiesDead();
                h->advance(1.0 / 60);
                seconds += 1.0 / 60;
            }
            if (b.isDead()) alsoFell = enemiesDead() - fallen;
            endOfSeed(seed, b.isDead(), died, seconds, log, wins, alsoFell);
        }
        EXPECT_GE(wins, winsNeeded) << what << " is beaten on most seeds:" << log;
        RecordProperty("fights", log);
    }
    /// The end of a bot's fight: beaten, in 20 to 90 s, with the level's ending after it.
    void expectBeatenInTime(bool beaten, double seconds, const std::string& what, int alsoFell = 0) {
        ASSERT_TRUE(beaten) << what << " is beaten within 120 s";
        EXPECT_GE(seconds, 20);
        EXPECT_LE(seconds, 90);
        expectWonFight(alsoFell);
    }
    /// How many ordinary enemies lie dead.
    int enemiesDead() {
        int n = 0;
        for (auto* ai : h->world().findObjectsOfType<AICharacter>())
            n += ai->isDead;
        return n;
    }
    /// Runs frames until the condition holds or the time is up; whether it held.
    template <class F>
    bool runUntil(F&& cond, double seconds) {
        for (int i = 0, n = int(seconds * 60); i < n; ++i) {
            if (cond()) return true;
            h->advance(1.0 / 60);
        }
        return cond();
    }
    void shot(const std::string& name) {
        std::filesystem::create_directories(pictures());
        EXPECT_TRUE(h->picture((pictures() / (name + ".png")).string()));
    }
    static std::filesystem::path pictures() {
        return std::filesystem::temp_directory_path() / "bm-boss-pictures";
    }

    std::unique_ptr<GameHarness> h;

private:
    static std::filesystem::path testMaps() {
        return std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/Level";
    }
    static std::string services() {
        return (std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/app/services").string();
    }
    std::filesystem::path root_, saved_;
};

}  // namespace boss_test
