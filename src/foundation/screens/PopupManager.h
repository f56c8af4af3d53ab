#pragma once
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/render/Camera2D.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "foundation/screens/BasePopup.h"
#include "foundation/screens/UiStack.h"
#include "foundation/screens/UiTemplates.h"

namespace GamePlugins {

/// Owns the popups: their canvas, the object they live under (the dim backdrop is one of
/// its children), an optional popup camera, the templates popups are made from and the
/// stack of open popups. Made on first use from "Popup/PopupManager".
class PopupManager final : public eng::Component {
public:
    static constexpr const char* kAssetPath = "Popup/PopupManager";

    /// The manager; made from its asset when there is none. Throws when the asset cannot
    /// be loaded or holds no manager.
    static PopupManager* Instance();
    /// The manager, or null; never makes one.
    static PopupManager* CheckInstance();

    void describe(eng::Fields& f) override;
    void onCreate() override;

    /// The first child of `parent`, in child order, with a popup of type T; else null.
    template <class T>
    T* CheckExistPopup() {
        if (!parent) return nullptr;
        for (auto& ch : parent->children())
            if (T* p = ch->get<T>()) return p;
        return nullptr;
    }
    /// A new popup of type T under `parent`, from the first template that holds one.
    /// Throws when no template does: a popup type must have one.
    template <class T>
    T* CheckInstancePopupPrebab() {
        return uitemplates::instantiate<T>(world(), popupTemplates, parent.get(), "popup");
    }
    template <class T>
    bool Contains() {
        return uitemplates::holding<T>(world(), popupTemplates, "popup") != nullptr;
    }
    template <class T>
    T* CreateNewInstance() {
        return CheckInstancePopupPrebab<T>();
    }
    /// Whether the top popup is of exactly type T.
    template <class T>
    bool CheckStack() {
        return uistack::topIs<T>(stack());
    }
    void SetSortingOrder(int order);
    /// The canvas sorting order back to what it was at creation.
    void ResetOrder();

    /// Switches the popup camera on (off) for the popups' canvas. The canvas draws in
    /// screen space whatever camera is on, so this only starts or stops that camera.
    static void ActiveCamera();
    static void DisableCamera();

    /// On: the backdrop goes directly under the popup, shown when usingDefaultTransparent.
    /// Off: the backdrop goes two places under it (when `parent` has more than two
    /// children) and is hidden.
    void ChangeTransparentOrder(eng::SceneObject& topPopup, bool active);

    /// Closes the top popup with `cb` as its hide callback, or hides the backdrop when no
    /// popup is open. Returns whether a popup is still in the stack right after (one that
    /// closes with a clip still is).
    bool SequenceHidePopup(BasePopup::Callback cb);

    /// The stack with destroyed entries dropped, bottom first.
    UiStack<BasePopup>& stack() { return uistack::live(popupStacks); }

    // Scene data.
    eng::Ref<eng::Camera2D> camera;
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::SceneObject> parent;
    eng::Ref<eng::SceneObject> transparent;  ///< the dim backdrop, a child of `parent`
    bool usingDefaultTransparent = true;
    std::vector<std::string> popupTemplates;  ///< template asset paths

    // State.
    UiStack<BasePopup> popupStacks;
    std::vector<eng::Ref<BasePopup>> cachePopup;
    std::vector<eng::Ref<BasePopup>> ExistPopup;
    int defaultSortingOrder = 0;

private:
    static inline eng::Ref<PopupManager> mInstance;
};

}  // namespace GamePlugins
