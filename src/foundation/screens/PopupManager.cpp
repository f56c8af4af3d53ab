/*
 * Holds what open popups share: the stack, the backdrop, the canvas order and the popup camera.
 * Popups drive it from their own show and hide steps, calling ChangeTransparentOrder to place or
 * hide the backdrop and the static camera calls to switch the camera. The default canvas order is
 * read at creation, and ResetOrder returns to it.
 */
#include "foundation/screens/PopupManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "foundation/screens/ManagerAsset.h"

namespace GamePlugins {

PopupManager* PopupManager::Instance() {
    return managerInstance(mInstance, kAssetPath, "PopupManager");
}

PopupManager* PopupManager::CheckInstance() {
    return mInstance.get();
}

void PopupManager::describe(eng::Fields& f) {
    f("camera", camera);
    f("canvas", canvas);
    f("parent", parent);
    f("transparent", transparent);
    f("usingDefaultTransparent", usingDefaultTransparent);
    f("popupTemplates", popupTemplates);
}

void PopupManager::onCreate() {
    // Registers a manager that is already in the scene, so Instance finds it and does not make a
    // second one.
    mInstance = this;
    if (canvas) defaultSortingOrder = canvas->sortingOrder;
    if (eng::Camera2D* cam = camera.get()) {
        // The popup camera frames what the main camera frames now.
        eng::Camera2D* main = eng::Camera2D::main();
        // Copied once; later changes to the main camera's size do not reach the popup camera.
        if (main && main != cam) cam->orthographicSize = main->orthographicSize;
        cam->object().setActive(false);
    }
    ExistPopup.clear();
    if (parent)
        for (auto& ch : parent->children())
            if (auto* p = ch->get<BasePopup>()) ExistPopup.push_back(p);
}

void PopupManager::SetSortingOrder(int order) {
    if (canvas) canvas->sortingOrder = order;
}

void PopupManager::ResetOrder() {
    if (canvas) canvas->sortingOrder = defaultSortingOrder;
}

void PopupManager::ActiveCamera() {
    if (PopupManager* m = mInstance.get())
        if (eng::Camera2D* cam = m->camera.get()) cam->object().setActive(true);
}

void PopupManager::DisableCamera() {
    if (PopupManager* m = mInstance.get())
        if (eng::Camera2D* cam = m->camera.get()) cam->object().setActive(false);
}

void PopupManager::ChangeTransparentOrder(eng::SceneObject& topPopup, bool active) {
    eng::SceneObject* backdrop = transparent.get();
    if (!backdrop) return;
    size_t popupIndex = topPopup.siblingIndex();
    if (active) {
        // Directly under the popup: one place below it when the backdrop is below it
        // already, else the popup's own place (the popup moves up as the backdrop leaves).
        size_t here = backdrop->siblingIndex();
        // With the backdrop at 1 and the popup at 4 the target is 3; with the backdrop at 5 and
        // the popup at 2 it is 2, which pushes the popup to 3.
        size_t target = here < popupIndex ? popupIndex - 1 : popupIndex;
        // Sibling indices compare only under one parent, so otherwise the backdrop keeps its
        // place.
        if (backdrop->parent() == topPopup.parent()) backdrop->setSiblingIndex(target);
        backdrop->setActive(usingDefaultTransparent);
    } else {
        if (parent && parent->childCount() > 2)
            backdrop->setSiblingIndex(popupIndex >= 2 ? popupIndex - 2 : 0);
        backdrop->setActive(false);
    }
}

bool PopupManager::SequenceHidePopup(BasePopup::Callback cb) {
    auto& s = stack();
    if (s.empty()) {
        if (transparent) transparent->setActive(false);
    } else {
        s.back()->Hide(std::move(cb), false);
    }
    // The stack is fetched again because Hide may have removed the popup already, or its callback
    // may have opened another.
    return !stack().empty();
}

}  // namespace GamePlugins
