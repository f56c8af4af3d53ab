/*
 * Keeps the current screen and the canvas order for all screens, and passes popup openings and
 * closings on to the current screen as control changes. At creation it registers itself and leaves
 * at most one child of the parent active.
 */
#include "foundation/screens/ScreenManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "foundation/screens/ManagerAsset.h"

namespace GamePlugins {

ScreenManager* ScreenManager::Instance() {
    return managerInstance(mInstance, kAssetPath, "ScreenManager");
}

ScreenManager* ScreenManager::CheckInstance() {
    return mInstance.get();
}

void ScreenManager::describe(eng::Fields& f) {
    f("canvas", canvas);
    f("parent", parent);
    f("screenTemplates", screenTemplates);
}

void ScreenManager::onCreate() {
    mInstance = this;
    if (canvas) defaultSortingOrder = canvas->sortingOrder;
    getExixtScreen();
}

void ScreenManager::getExixtScreen() {
    ExistScreen.clear();
    if (!parent) return;
    bool seenActive = false;
    // A copy: deactivating a child does not reorder them, but stay safe against it.
    std::vector<eng::SceneObject*> children;
    for (auto& ch : parent->children())
        children.push_back(ch.get());
    // Children active, inactive, active end as active, inactive, inactive. A child without a
    // screen counts as well: if it is the first active one, the active screens after it are
    // switched off.
    for (eng::SceneObject* ch : children) {
        if (auto* s = ch->get<BaseScreen>()) ExistScreen.push_back(s);
        if (!ch->activeSelf()) continue;
        if (seenActive)
            ch->setActive(false);
        else
            seenActive = true;
    }
}

void ScreenManager::SetSortingOrder(int order) {
    if (canvas) canvas->sortingOrder = order;
}

void ScreenManager::ResetOrder() {
    if (canvas) canvas->sortingOrder = defaultSortingOrder;
}

void ScreenManager::showPopup() {
    // Without a current screen there are no controls to turn off, and the popup opens all the
    // same.
    if (BaseScreen* s = currentScreen.get()) s->onDisableControl();
}

void ScreenManager::hidePopup() {
    if (BaseScreen* s = currentScreen.get()) s->onEnableControl();
}

}  // namespace GamePlugins
