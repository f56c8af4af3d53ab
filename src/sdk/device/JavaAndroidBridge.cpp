/*
 * Answers the foundation's questions about Android by calling Java through plat, turning a Java
 * exception into an empty optional and a debug log line, so callers test the answer instead of
 * catching. The id that getIdentifier finds is what getDimensionPixelSize takes.
 */
#include "sdk/device/JavaAndroidBridge.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "platform/Java.h"
#include "sdk/device/GameHelper.h"

namespace orvex::sdk {

std::optional<int> JavaAndroidBridge::getStaticInt(std::string_view javaClass, std::string_view field) {
    try {
        return plat::JavaClass(std::string(javaClass)).getStatic<int>(field);
    } catch (const plat::JavaException& e) {
        eng::log::debug("orvkit: {}", e.what());
        return std::nullopt;
    }
}

std::optional<int> JavaAndroidBridge::getIdentifier(std::string_view name, std::string_view type,
                                                    std::string_view package) {
    try {
        auto resources = GameHelperAndroid::activity().call<plat::JavaObject>("getResources");
        // Android answers 0 for a name it does not know, without an exception, so a filled
        // optional may still hold 0.
        return resources.call<int>("getIdentifier", name, type, package);
    } catch (const plat::JavaException& e) {
        eng::log::debug("orvkit: {}", e.what());
        return std::nullopt;
    }
}

std::optional<int> JavaAndroidBridge::getDimensionPixelSize(int id) {
    try {
        auto resources = GameHelperAndroid::activity().call<plat::JavaObject>("getResources");
        return resources.call<int>("getDimensionPixelSize", id);
    } catch (const plat::JavaException& e) {
        eng::log::debug("orvkit: {}", e.what());
        return std::nullopt;
    }
}

bool JavaAndroidBridge::runOnUiThread(std::function<void()> action) {
    eng::World* w = eng::World::current();
    // An empty action is refused here because calling it later would throw on the main loop. True
    // means the action was handed over, not that it has run.
    if (!w || !action) return false;
    w->dispatcher().post(std::move(action));
    return true;
}

}  // namespace orvex::sdk
