#pragma once
// The whole game playing one of the fixture maps of tests/data/Level ("Traps N.tmx") with
// the real hero, for the level's hazards and mechanisms.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHarness.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/flow/LevelManager.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/PlayerManager.h"
#include "ui/hud/PlayScreenCtl.h"

namespace objects_test {

using namespace Drevak;
using brick::test::GameHarness;

/// The app's sound connection, passed through, with a record of the effects played.
struct SoundSpy final : SoundLink {
    SoundLink* real = nullptr;
    std::vector<std::string> played;
    void playSoundFx(std::string_view c) override {
        played.emplace_back(c);
        if (real) real->playSoundFx(c);
    }
    void playMusic(std::string_view c) override {
        if (real) real->playMusic(c);
    }
    float clipLength(std::string_view c) override { return real ? real->clipLength(c) : 0; }
    void musicWait(float d) override {
        if (real) real->musicWait(d);
    }
    void enableSoundInAds(bool on) override {
        if (real) real->enableSoundInAds(on);
    }
    int count(std::string_view c) const { return int(std::count(played.begin(), played.end(), c)); }
};

/// No adverts: an interstitial answering on its own thread would stop the level for a
/// number of frames that the timings of these tests cannot allow for.
struct NoAds final : AdsLink {
    int showGift(int, std::string_view, orvex::sdk::AdCallBack) override { return 1; }
    bool showFull(int, std::string_view, orvex::sdk::AdCallBack) override { return false; }
    void loadFull4ThisTurn(int) override {}
    void loadGift4ThisTurn(int) override {}
    void showBannerTop() override {}
};

class LevelObjects : public ::testing::Test {
protected:
    void TearDown() override { quit(); }
    void quit() {
        if (GameplayLinks::get().sound == &sound) GameplayLinks::get().sound = sound.real;
        if (GameplayLinks::get().ads == &noAds) GameplayLinks::get().ads = nullptr;
        sound.played.clear();
        game.reset();
        LevelManager::getInstance().mapPath = "Level/Level {}";
    }

    /// Starts the game and plays fixture map "Traps n"; the level is running on return.
    void play(int n) {
        quit();
        const std::filesystem::path source = std::filesystem::path(BM_SOURCE_ASSETS).parent_path();
        game = std::make_unique<GameHarness>(1, 1'767'000'000'000,
                                             (source / "tests/data/app/services").string());
        game->pastSplash();
        LevelManager::getInstance().mapPath = (source / "tests/data/Level/Traps {}").string();
        if (auto* hud = PlayScreenCtl::Instance()) hud->Show(false);
        GameplayLinks::get().ads = &noAds;
        GameManager::Instance()->PlayGame(n);
        game->advance(2.0 / 60);
        ASSERT_EQ(GameplayCtrl::Instance()->getStateGame(), GS_PLAYING)
            << "fixture map " << n << " did not start";
        sound.real = GameplayLinks::get().sound;
        GameplayLinks::get().sound = &sound;
    }

    eng::World& world() { return game->world(); }
    void advance(double seconds) { game->advance(seconds); }
    eng::SceneObject* hero() {
        auto* link = GameplayLinks::get().hero;
        return link ? link->hero() : nullptr;
    }
    PlayerManager& player() { return *hero()->get<PlayerManager>(); }
    bool dead() { return player().isDead; }
    /// Puts the hero at a point of the map, standing still.
    void putHero(glm::vec2 at) {
        hero()->setParent(nullptr);
        hero()->setPosition({at, 0});
        if (auto* rb = hero()->get<eng::Rigidbody2D>()) rb->setVelocity({0, 0});
        advance(2.0 / 60);
    }
    /// The first object of the map with this name, active or not.
    eng::SceneObject* named(std::string_view name) {
        eng::SceneObject* map = LevelManager::getInstance().currentMap.get();
        return map ? map->findDeep(name) : nullptr;
    }
    template <class T>
    T* component(std::string_view name) {
        eng::SceneObject* o = named(name);
        return o ? o->get<T>() : nullptr;
    }
    /// Holds a key for this long, then lets go.
    void hold(eng::Key key, double seconds) {
        game->press(key);
        advance(seconds);
        game->release(key);
    }
    /// Saves a picture of the game as it is now under the pictures folder.
    void picture(const std::string& name) {
        auto dir = std::filesystem::temp_directory_path() / "bm-object-shots";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(game->picture((dir / (name + ".png")).string())) << name;
    }

    std::unique_ptr<GameHarness> game;
    SoundSpy sound;
    NoAds noAds;
};

}  // namespace objects_test
