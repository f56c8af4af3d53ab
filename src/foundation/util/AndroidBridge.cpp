/*
 * Keeps the installed bridge pointer in a service of the running app, so install and installed
 * share one slot, null until set.
 */
#include "foundation/util/AndroidBridge.h"

#include "foundation/util/AppState.h"

namespace orvex::sdk {
namespace {
struct AndroidState : eng::Service {
    AndroidBridge* bridge = nullptr;
};
}  // namespace

void AndroidBridge::install(AndroidBridge* bridge) {
    Drevak::appState<AndroidState>().bridge = bridge;
}
AndroidBridge* AndroidBridge::installed() {
    return Drevak::appState<AndroidState>().bridge;
}

}  // namespace orvex::sdk
