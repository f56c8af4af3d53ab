/*
 * Turns the screen's safe area into an upper anchor for the object's rectangle and, separately,
 * asks the Android side for the navigation bar's height. That height is kept in app state, so
 * offset() has height 0 until GetNavigationBarHeight has succeeded.
 */
#include "foundation/util/CanvasPropertyOverrider.h"

#include "engine/scene/Fields.h"
#include "foundation/util/AndroidBridge.h"
#include "foundation/util/AppState.h"

namespace Drevak {
namespace {
struct NavigationBarState : eng::Service {
    int height = 0;
};
}  // namespace

void CanvasPropertyOverrider::describe(eng::Fields& f) {
    f("isSafeCanvas", isSafeCanvas);
}

glm::vec2 CanvasPropertyOverrider::safeUpperAnchor(const ScreenMetrics& screen) {
    if (screen.height <= 0) return {1, 1};
    // Only the top edge counts: a safe area starting at y 100 and 2200 high on a 2400 pixel screen
    // gives 2300 / 2400, about 0.958.
    return {1, screen.safeArea.top() / float(screen.height)};
}

void CanvasPropertyOverrider::UpdateCanvasProperty() {
    if (!isSafeCanvas) return;
    if (DisplayBridge* ui = displayBridge()) ui->setUpperAnchor(object(), safeUpperAnchor(ui->screen()));
}

void CanvasPropertyOverrider::GetNavigationBarHeight() {
    orvex::sdk::AndroidBridge* java = orvex::sdk::AndroidBridge::installed();
    if (!java) return;
    std::optional<int> id = java->getIdentifier("navigation_bar_height", "dimen", "android");
    // Android's getIdentifier answers 0 for a resource it does not find, so 0 ends the lookup and
    // the stored height stays.
    if (!id || *id <= 0) return;
    if (std::optional<int> px = java->getDimensionPixelSize(*id)) appState<NavigationBarState>().height = *px;
}

int CanvasPropertyOverrider::navigationBarHeight() {
    return appState<NavigationBarState>().height;
}

ScreenRect CanvasPropertyOverrider::offset() {
    return {0, 0, 0, float(navigationBarHeight())};
}

bool CanvasPropertyOverrider::RunOnAndroidUiThread(std::function<void()> action) {
    orvex::sdk::AndroidBridge* java = orvex::sdk::AndroidBridge::installed();
    return java && java->runOnUiThread(std::move(action));
}

}  // namespace Drevak
