/*
 * Checks that messages sent by name from another thread wait for the main loop, and that sending
 * without a platform does nothing. installPlatform attaches the engine's world as the target,
 * engine.frame delivers what was queued to the components of the named object, and destroying the
 * engine detaches the world again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/Engine.h"
#include "engine/scene/Component.h"
#include "platform/NativeMessages.h"
#include "platform/Platform.h"

using namespace plat;

namespace {

// Keeps each message as "method:arg" in order of arrival; one sent without an argument ends in the
// colon, as in "onFullShowed:".
class MessageSink : public eng::Component {
public:
    std::vector<std::string> heard;
    bool onMessage(std::string_view method, std::string_view arg) override {
        heard.push_back(std::string(method) + ":" + std::string(arg));
        return true;
    }
};

eng::EngineOptions headless(const char* dir) {
    eng::EngineOptions o;
    o.window = false;
    o.audio = false;
    o.inMemoryPrefs = true;
    o.dataDir = std::filesystem::temp_directory_path() / dir;
    // Removes data left by an earlier run; each test passes its own folder name.
    std::filesystem::remove_all(o.dataDir);
    return o;
}

TEST(NativeMessagesTest, MessageFromAnotherThreadReachesTheNamedObjectOnTheMainLoop) {
    eng::Engine engine(headless("bm-native-messages"));
    installPlatform(engine);
    auto* sink = engine.world().create("AdsBridge")->add<MessageSink>();
    std::thread sender([] {
        NativeMessages::send("AdsBridge", "onFullLoaded", "unit-7");
        NativeMessages::send("Nobody", "onFullLoaded");  // no such object: logged, nothing more
        NativeMessages::send("AdsBridge", "onFullShowed");
    });
    // Joining first means all three sends have finished, so the empty list below proves that they
    // were queued and not merely slow.
    sender.join();
    EXPECT_TRUE(sink->heard.empty()) << "delivery waits for the main loop";
    engine.frame(0.016f);
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"onFullLoaded:unit-7", "onFullShowed:"}));
}

TEST(NativeMessagesTest, MessagesWithoutAPlatformAreDropped) {
    {
        eng::Engine engine(headless("bm-native-messages-2"));
        installPlatform(engine);
        EXPECT_EQ(NativeMessages::attached(), &engine.world());
    }
    // The engine's scope has ended, so a pointer still held here would dangle.
    EXPECT_EQ(NativeMessages::attached(), nullptr);
    NativeMessages::send("AdsBridge", "onFullLoaded");  // must not reach a dead world
}

}  // namespace
