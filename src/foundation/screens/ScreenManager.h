#pragma once
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "foundation/screens/BaseScreen.h"
#include "foundation/screens/UiStack.h"
#include "foundation/screens/UiTemplates.h"

namespace GamePlugins {

/// Owns the screens: their canvas, the object they live under, the templates they are
/// made from and the stack of screens shown. Made on first use from "Screen/ScreenManager".
/// Popups tell it when the first one opens and the last one closes, and it passes that
/// on to the current screen as controls off and on.
class ScreenManager final : public eng::Component {
public:
    static constexpr const char* kAssetPath = "Screen/ScreenManager";

    /// The manager; made from its asset when there is none. Throws when the asset cannot
    /// be loaded or holds no manager.
    static ScreenManager* Instance();
    /// The manager, or null; never makes one.
    static ScreenManager* CheckInstance();

    void describe(eng::Fields& f) override;
    void onCreate() override;

    /// Lists the screens under `parent` into ExistScreen and leaves at most one of the
    /// children active: every child after the first active one is deactivated.
    void getExixtScreen();
    /// The first screen of type T among those found at creation, else among the cached
    /// ones; it is taken off that list. Null when there is none.
    template <class T>
    T* CheckExistScreen() {
        for (auto* list : {&ExistScreen, &cacheScreen})
            for (auto it = list->begin(); it != list->end(); ++it)
                if (T* s = dynamic_cast<T*>(it->get())) {
                    list->erase(it);
                    return s;
                }
        return nullptr;
    }
    /// A new screen of type T under `parent`, from the first template that holds one.
    /// Throws when no template does: a screen type must have one.
    template <class T>
    T* CheckInstanceScreenPrebab() {
        return uitemplates::instantiate<T>(world(), screenTemplates, parent.get(), "screen");
    }
    template <class T>
    bool Contains() {
        return uitemplates::holding<T>(world(), screenTemplates, "screen") != nullptr;
    }
    template <class T>
    T* CreateNewInstance() {
        return CheckInstanceScreenPrebab<T>();
    }
    /// Whether the top of the stack is of exactly type T.
    template <class T>
    bool CheckStack() {
        return uistack::topIs<T>(stack());
    }
    void SetSortingOrder(int order);
    /// The canvas sorting order back to what it was at creation.
    void ResetOrder();

    /// The first popup opened: the current screen's controls go off.
    void showPopup();
    /// The last popup closed: the current screen's controls come back.
    void hidePopup();

    /// The stack with destroyed entries dropped, bottom first.
    UiStack<BaseScreen>& stack() { return uistack::live(screenStacks); }

    // Scene data.
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::SceneObject> parent;
    std::vector<std::string> screenTemplates;  ///< template asset paths

    // State.
    eng::Ref<BaseScreen> currentScreen;
    UiStack<BaseScreen> screenStacks;
    std::vector<eng::Ref<BaseScreen>> cacheScreen;
    std::vector<eng::Ref<BaseScreen>> ExistScreen;
    int defaultSortingOrder = 0;

private:
    static inline eng::Ref<ScreenManager> mInstance;
};

}  // namespace GamePlugins
