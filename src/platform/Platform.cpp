/*
 * Builds the pretend phone as an engine service from device.json and connects it to the engine's
 * input and world. The constructor reads the configuration first, because the device, touch mode
 * and key filter are taken from it, and publishes the platform through current() last.
 */
#include "platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "platform/NativeMessages.h"
#include "platform/desktop/JavaBackend.h"

namespace plat {
namespace {
Platform* g_platform = nullptr;
}

bool isPlayKey(eng::Key key) {
    using eng::Key;
    switch (key) {
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
        case Key::A:
        case Key::D:
        case Key::Space:
        case Key::LeftShift:
        case Key::F:
        case Key::R:
            return true;
        default:
            return false;
    }
}

Platform::Platform(eng::Engine& engine) : world_(&engine.world()) {
    std::filesystem::path file = engine.dataDir() / DeviceConfig::kFileName;
    config_ = DeviceConfig::load(file, &configError_);
    // A malformed file is logged and not fatal; config_ then holds the defaults.
    if (!configError_.empty()) eng::log::error("{}", configError_);
    device_ = std::make_unique<Device>(engine.dataDir(), config_);
    java_ = std::make_unique<JavaBackend>();

    eng::Input& input = eng::installInput(engine);
    input.setTouchMode(config_.touch);
    // A slip of the finger on a debugging key must not rewrite a save.
    input.setKeyFilter(config_.testKeys ? eng::Input::KeyFilter{} : eng::Input::KeyFilter{&isPlayKey});
    input.onAppPause.push_back([this](bool paused) { lifecycle_.notify(paused); });

    NativeMessages::attach(world_);
    g_platform = this;
}

Platform::~Platform() {
    // Another world may have been attached since, and that attachment must survive this
    // destructor.
    if (NativeMessages::attached() == world_) NativeMessages::attach(nullptr);
    if (g_platform == this) g_platform = nullptr;
}

Platform* Platform::current() {
    return g_platform;
}

void registerPlatformTypes() {}

Platform& installPlatform(eng::Engine& engine) {
    // A repeated call returns the first service, so device.json is not read again and no second
    // pause hook is added.
    if (auto* existing = engine.service<Platform>()) return *existing;
    eng::installInput(engine);  // first, so that it outlives the platform
    return engine.addService<Platform>(engine);
}

}  // namespace plat
