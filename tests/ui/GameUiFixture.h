/*
 * Starts a complete engine for each test, with fixed seed and prefs kept in memory, and puts
 * recorders in place of the UI's outgoing links. A click in a test runs the real UI code, which
 * ends in a link that appends to calls or events. Advert links also keep the callback, so the test
 * decides when and how the advert ends. Time moves only through frame() and advance().
 */
#pragma once
// The game UI over its real templates, with no window: the links to the rest of the game
// are recorded, so tests see which hub calls the UI makes.
#include <gtest/gtest.h>
#include "gameplay/player/PlayerSetup.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetPath.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Loader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiTypes.h"
#include "foundation/FoundationSetup.h"
#include "foundation/audio/SoundManager.h"
#include "foundation/save/DataManager.h"
#include "foundation/save/GameRes.h"
#include "foundation/save/PlayerPrefsUtil.h"
#include "foundation/screens/PopupManager.h"
#include "foundation/screens/ScreenManager.h"
#include "sdk/SdkSetup.h"
#include "ui/hud/GameUiTypes.h"
#include "ui/hud/UiLinks.h"

namespace ui_test {

class GameUiFixture : public ::testing::Test {
protected:
    // Types are registered before any template is loaded, since templates are built from them. The
    // engine exists before the renderer, UI, animation and audio are installed on it.
    void SetUp() override {
        Drevak::registerFoundationTypes();
        eng::registerUiTypes();
        eng::registerRenderTypes();
        eng::registerAnimationTypes();
        Drevak::registerGameUiTypes();
        orvex::sdk::registerSdkTypes();         // the menu's promotion tile
        Drevak::registerGameplayPlayerTypes();  // the HUD's touch controls
        // The cache is static and would otherwise hand over templates loaded under an earlier
        // test's engine.
        eng::Loader::clearCache();
        eng::EngineOptions o;
        o.window = false;
        o.audio = false;
        // Keeps settings and progress from passing from one test to the next or to the disk.
        o.inMemoryPrefs = true;
        o.seed = 7;
        engine = std::make_unique<eng::Engine>(o);
        renderer = &eng::installRenderer(*engine, false);
        eng::installUi(*engine);
        eng::installAnimation(*engine);
        audio = &eng::installAudio(*engine, false);
        // The links are shared by the whole process, so those a former test set are dropped before
        // the recorders go in.
        Drevak::UiLinks::get() = {};
        auto& l = Drevak::UiLinks::get();
        l.logEvent = [this](std::string_view e) { events.emplace_back(e); };
        l.PlayGame = [this](int lv) { calls.push_back("PlayGame " + std::to_string(lv)); };
        l.PauseGame = [this] { calls.push_back("PauseGame"); };
        l.ResumeGame = [this] { calls.push_back("ResumeGame"); };
        l.Restart = [this] { calls.push_back("Restart"); };
        l.BackMenu = [this](bool ad) { calls.push_back(std::string("BackMenu ") + (ad ? "true" : "false")); };
        l.NextLevel = [this](int lv) { calls.push_back("NextLevel " + std::to_string(lv)); };
        l.OnRevival = [this] { calls.push_back("OnRevival"); };
        l.TimeoutRevive = [this] { calls.push_back("TimeoutRevive"); };
        // Nothing is shown: the call is noted, the callback kept and fullShows returned. The flag
        // is read at call time, so a test may change it after SetUp.
        l.showFull = [this](int, std::string_view where, orvex::sdk::AdCallBack cb) {
            calls.push_back("showFull " + std::string(where));
            fullCb = cb;
            return fullShows;
        };
        l.showGift = [this](int, std::string_view where, orvex::sdk::AdCallBack cb) {
            calls.push_back("showGift " + std::string(where));
            giftCb = cb;
            return giftResult;
        };

        data = world().create("Data")->add<Drevak::DataManager>();
        auto* snd = world().create("Sound");
        sound = snd->add<Drevak::SoundManager>();
        // The template lists are filled before the first frame, so that the screens and popups are
        // there when a test body asks for their Instance().
        screens().screenTemplates = {"Screen/MainScreen", "Screen/PlayScreen"};
        popups().popupTemplates = {"Popup/SettingPopup", "Popup/LevelPickPopup", "Popup/KeepPlayingPopup"};
        frame();
    }
    void TearDown() override {
        // The recorders capture this, so they must be gone before the fixture is. Once the engine
        // is reset, renderer, audio, data and sound point to nothing valid.
        Drevak::UiLinks::get() = {};
        engine.reset();
        eng::Loader::clearCache();
    }

    eng::World& world() { return engine->world(); }
    void frame(float dt = 1.0f / 60) { engine->frame(dt); }
    void advance(float seconds) {
        // Rounds to the nearest whole frame: 2.9 s gives 174 frames of 1/60 s. The added 0.5 stops
        // a product just under a whole number from losing a frame.
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            frame();
    }
    GamePlugins::ScreenManager& screens() { return *GamePlugins::ScreenManager::Instance(); }
    GamePlugins::PopupManager& popups() { return *GamePlugins::PopupManager::Instance(); }
    /// A template of the UI made under the popups' canvas (the level-end popups live there).
    template <class T>
    T* make(const std::string& path) {
        // A template that fails to load marks the test failed and returns null. Null also comes
        // back when the template holds no T, and that case is not reported here.
        eng::LoadErrors errors;
        const eng::Template* t = eng::Loader::loadTemplate(world(), path, errors);
        EXPECT_NE(t, nullptr) << errors.joined();
        if (!t) return nullptr;
        eng::SceneObject* obj = t->instantiate(popups().parent.get());
        return obj->getInChildren<T>(true);
    }
    void setLevel(int level) { orvex::sdk::GameRes::setLevel(level); }
    bool picture(const std::string& name, int w, int h) {
        renderer->resize(w, h);
        // One frame after the resize lets the layout settle at the new size before the picture is
        // taken.
        frame();
        auto dir = std::filesystem::temp_directory_path() / "bm-ui-shots";
        std::filesystem::create_directories(dir);
        // The size is part of the name, so "menu" at 1280 by 720 becomes menu_1280x720.png and
        // other sizes do not overwrite it.
        return renderer->screenshot(
            (dir / (name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png")).string());
    }

    std::unique_ptr<eng::Engine> engine;
    eng::Renderer* renderer = nullptr;
    eng::Audio* audio = nullptr;  ///< silent; its listener volume shows the advert mute
    bool soundOn() const { return audio->listenerVolume() > 0; }
    Drevak::DataManager* data = nullptr;
    Drevak::SoundManager* sound = nullptr;
    std::vector<std::string> events, calls;
    // False means no advert came up: the UI then goes on at once instead of waiting for fullCb.
    bool fullShows = false;
    // 0 lets the gift advert start; the revive test uses -2 for one that is not available.
    int giftResult = 0;
    // Only the latest callback of each kind is kept; a new advert replaces the one before.
    orvex::sdk::AdCallBack fullCb, giftCb;
};

}  // namespace ui_test
