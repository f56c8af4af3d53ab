#pragma once
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Key.h"
#include "platform/AppLifecycle.h"
#include "platform/Device.h"
#include "platform/DeviceConfig.h"

namespace plat {

class JavaBackend;

/// The pretend phone: device.json, the device's facts, the app's lifecycle and the
/// Java side. One lives in the engine; installPlatform() adds it.
class Platform final : public eng::Service {
public:
    explicit Platform(eng::Engine& engine);
    ~Platform() override;

    /// The platform of the running app, or null.
    static Platform* current();

    const DeviceConfig& config() const { return config_; }
    /// The message device.json gave, empty when it read cleanly or was absent.
    const std::string& configError() const { return configError_; }
    Device& device() { return *device_; }
    AppLifecycle& lifecycle() { return lifecycle_; }
    JavaBackend& java() { return *java_; }

private:
    DeviceConfig config_;
    std::string configError_;
    std::unique_ptr<Device> device_;
    AppLifecycle lifecycle_;
    std::unique_ptr<JavaBackend> java_;
    eng::World* world_;
};

/// The keys a phone's host passes on always: arrows, A, D, Space, Left Shift, F, R.
/// Every other key is a test key and reaches the game only with "testKeys".
bool isPlayKey(eng::Key key);

/// Registers the platform layer's component types (it has none of its own yet).
void registerPlatformTypes();

/// Adds the platform service (and the input service, when missing): reads device.json
/// from the data folder, sets input's touch mode and key filter from it, routes native
/// messages to the world and the window's pause and resume to the lifecycle hooks.
Platform& installPlatform(eng::Engine& engine);

}  // namespace plat
