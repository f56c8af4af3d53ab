#pragma once

namespace eng {
class Engine;
}

namespace orvex::sdk {

/// Registers the SDK's component types, so that scenes and templates can name them.
void registerSdkTypes();

/// Adds what the SDK's components call on the desktop: the platform, the app services
/// (remote configuration, analytics, messaging), attribution, the engine's analytics, the
/// Java plug-ins, web requests and the event-log server's address from device.json; and
/// installs the SDK's reporters of resource changes and its Java bridge.
void installSdkServices(eng::Engine& engine);

}  // namespace orvex::sdk
