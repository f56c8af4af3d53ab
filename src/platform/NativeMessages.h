#pragma once
#include <string>

namespace eng {
class World;
}

namespace plat {

/// Named text messages from native code to named scene objects, as a phone's plug-ins
/// send them ("tell GameAdsHelperBridge: gameIsBecomeActive"). send() may be called
/// from any thread; the message is delivered on the main loop, at the next drain of
/// the world's dispatcher, to every component of the named active object
/// (Component::onMessage). Messages sent while no world is attached are dropped.
class NativeMessages {
public:
    static void send(std::string objectName, std::string method, std::string text = {});
    /// Main thread: the world that receives messages (null: none). The platform
    /// service attaches its engine's world.
    static void attach(eng::World* world);
    static eng::World* attached();
};

}  // namespace plat
