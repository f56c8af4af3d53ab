#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "foundation/util/DisplayBridge.h"

namespace Drevak {

/// Keeps a UI rectangle clear of a notch or status bar at the top of the screen: at start
/// its upper anchor becomes (1, top of the safe area / screen height).
class CanvasPropertyOverrider final : public eng::Component {
public:
    void describe(eng::Fields& f) override;

    bool isSafeCanvas = true;

    /// Applies the safe area to the rectangle (when isSafeCanvas).
    void UpdateCanvasProperty();
    /// The upper anchor that keeps a rectangle inside the safe area of this screen.
    static glm::vec2 safeUpperAnchor(const ScreenMetrics& screen);

    /// Looks up the height of the Android navigation bar and keeps it in
    /// navigationBarHeight (when the phone has one).
    static void GetNavigationBarHeight();
    /// Pixels of the navigation bar, 0 until found.
    static int navigationBarHeight();
    /// The rectangle (0, 0, 0, navigationBarHeight).
    static ScreenRect offset();
    /// Runs the action on the Android UI thread; false when there is no Java side.
    static bool RunOnAndroidUiThread(std::function<void()> action);

private:
    void onStart() override { UpdateCanvasProperty(); }
};

}  // namespace Drevak
