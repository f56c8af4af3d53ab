/*
 * Gives UI tests a running app whose templates come from the test data folder, with small screens
 * and popups registered under the type names used there. SetUp switches the asset root, drops
 * cached templates and registers the types before a test loads anything; TearDown puts the root
 * back. Tests then open screens and popups through the two managers and read the result from the
 * stacks, the backdrop and the control counters.
 */
#pragma once
// Test screens and popups over the test templates in tests/data/foundation.
#include <filesystem>
#include <string>

#include "AppHarness.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetPath.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Loader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiTypes.h"
#include "foundation/screens/SingletonPopup.h"
#include "foundation/screens/SingletonScreen.h"

namespace foundation_test {

/// Counts the control hooks, which popups drive through the screen manager.
template <class T>
class CountingScreen : public GamePlugins::SingletonScreen<T> {
public:
    int controlsOn = 0, controlsOff = 0;
    void onEnableControl() override {
        // The base step still runs after counting, so a counting screen behaves like an ordinary
        // one.
        ++controlsOn;
        GamePlugins::BaseScreen::onEnableControl();
    }
    void onDisableControl() override {
        ++controlsOff;
        GamePlugins::BaseScreen::onDisableControl();
    }
};
// Each screen passes its own type as T, so the two are separate singleton types and can be open
// side by side.
class MenuScreen final : public CountingScreen<MenuScreen> {};
class HudScreen final : public CountingScreen<HudScreen> {};
/// Forgets to call the base enable step.
class BrokenScreen final : public GamePlugins::SingletonScreen<BrokenScreen> {
    void onEnable() override {}
};
/// Has show and hide clips (0.3 s and 0.5 s).
class SettingsPopup final : public GamePlugins::SingletonPopup<SettingsPopup> {};
/// Has no clips.
class NotePopup final : public GamePlugins::SingletonPopup<NotePopup> {};

class UiFixture : public AppHarness {
protected:
    void SetUp() override {
        AppHarness::SetUp();
        oldRoot_ = eng::assetRoot();
        eng::setAssetRoot(std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "tests/data/foundation");
        // Cleared after the root changes, so that a template cached from the other root isn't used
        // for the same path.
        eng::Loader::clearCache();
        eng::registerUiTypes();
        eng::registerRenderTypes();
        eng::registerAnimationTypes();
        // The registered name is what a template refers to, so it must match the test data and not
        // the C++ class name.
        eng::Registry::add<MenuScreen>("TestMenuScreen");
        eng::Registry::add<HudScreen>("TestHudScreen");
        eng::Registry::add<BrokenScreen>("TestBrokenScreen");
        eng::Registry::add<SettingsPopup>("TestSettingsPopup");
        eng::Registry::add<NotePopup>("TestNotePopup");
        eng::installAnimation(*engine);
    }
    void TearDown() override {
        // The app goes first, while its assets still resolve against the test root; only then are
        // the root and cache reset for the next fixture.
        AppHarness::TearDown();
        eng::setAssetRoot(oldRoot_);
        eng::Loader::clearCache();
    }
    GamePlugins::ScreenManager& screens() { return *GamePlugins::ScreenManager::Instance(); }
    GamePlugins::PopupManager& popups() { return *GamePlugins::PopupManager::Instance(); }
    eng::SceneObject& backdrop() { return *popups().transparent; }

    /// The stack's entries as object names, bottom first.
    template <class T>
    static std::vector<std::string> names(GamePlugins::UiStack<T>& stack) {
        std::vector<std::string> out;
        // Entries are dereferenced without a check, so call this while the stacked objects are
        // alive.
        for (auto& r : stack)
            out.push_back(r->name());
        return out;
    }

private:
    std::filesystem::path oldRoot_;
};

}  // namespace foundation_test
