/*
 * Holds the display bridge in app state and answers for the screen's size when none is installed.
 */
#include "foundation/util/DisplayBridge.h"

#include "foundation/util/AppState.h"

namespace Drevak {
namespace {
struct DisplayState : eng::Service {
    DisplayBridge* bridge = nullptr;
};
}  // namespace

void setDisplayBridge(DisplayBridge* bridge) {
    appState<DisplayState>().bridge = bridge;
}
DisplayBridge* displayBridge() {
    return appState<DisplayState>().bridge;
}

ScreenMetrics currentScreen() {
    if (DisplayBridge* b = displayBridge()) return b->screen();
    ScreenMetrics m;
    if (eng::Engine* e = eng::Engine::current()) {
        m.width = e->options().width;
        m.height = e->options().height;
    }
    // With no engine either, width and height are still 0 here, so a caller dividing by them must
    // check first.
    m.safeArea = {0, 0, float(m.width), float(m.height)};
    return m;
}

}  // namespace Drevak
