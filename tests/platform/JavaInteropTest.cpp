/*
 * Drives the by-name Java bridge with a made-up plug-in: the backend maps class names to C++ code,
 * JavaObject and JavaClass reach it by string, and failures come back as JavaException. Answers
 * travel the other way: the plug-in's worker thread calls the listener, the listener copies the
 * values and posts a task to the world's dispatcher, and world.frame runs that task, which writes
 * the Receiver. Game state is therefore touched only on the thread that runs the frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "platform/Java.h"
#include "platform/desktop/JavaBackend.h"

using namespace plat;
using namespace std::chrono_literals;

namespace {

/// A desktop plug-in as the real ones will be: made with (activity, listener), answers
/// by method name, and reports back on a thread of its own.
class CounterPlugin final : public JavaInstance {
public:
    explicit CounterPlugin(const JavaArgs& args) : JavaInstance("test.plugin.Counter") {
        // A wrong argument count is reported as a missing constructor; the failure test relies on
        // this when it makes a Counter with no arguments.
        if (args.size() != 2) throw JavaException(java_errors::kNoMethod, "Counter.<init> takes 2 arguments");
        activity_ = args[0].asObject();
        listener_ = args[1].asProxy();
    }
    ~CounterPlugin() override {
        // The worker uses this object and its listener, so it must finish before the members go.
        // Destroying a std::thread that is still joinable would also end the program.
        if (worker_.joinable()) worker_.join();
    }
    JavaValue call(std::string_view method, const JavaArgs& args) override {
        // Returns the running total, not the argument: adding 3 and then 4 answers 3 and then 7.
        if (method == "add") return total_ += args.at(0).asInt();
        if (method == "activityClass") return activity_.className();
        if (method == "work") {
            std::string job = args.at(0).asString();
            // The job is captured by value because the argument list belongs to the caller and may
            // be gone when the thread runs. An instance can take one "work" call, since assigning
            // over a joinable std::thread terminates the program.
            worker_ = std::thread([this, job] { listener_->call("onDone", job + " done", 42); });
            return {};
        }
        // No return follows, so this call must leave by throwing; the "fly" case expects kNoMethod
        // from it.
        noSuchMethod(method);
    }

private:
    JavaObject activity_;
    // Shared ownership keeps the listener alive for as long as the worker may call it.
    std::shared_ptr<JavaProxy> listener_;
    int total_ = 0;
    std::thread worker_;
};

class Receiver : public eng::Component {
public:
    std::string text;
    int code = 0;
};

/// The game's side of the listener: copies the values and posts them to the main loop.
class DoneListener final : public JavaProxy {
public:
    // The world is kept as a bare pointer and must outlive the listener; the receiver is held
    // through a Ref, which is checked again when the posted task runs.
    DoneListener(eng::World& world, Receiver* receiver)
        : JavaProxy("test.plugin.IFDone"), world_(&world), receiver_(receiver) {}
    JavaValue invoke(std::string_view method, const JavaArgs& args) override {
        if (method != "onDone") throw JavaException(java_errors::kNoMethod, std::string(method));
        callerThread = std::this_thread::get_id();
        // Runs on the plug-in's thread, so it only extracts plain copies and queues them. The task
        // captures the Ref and the values instead of this, so it does not need the listener to
        // live until the frame.
        world_->dispatcher().post([r = receiver_, text = args.at(0).asString(), code = args.at(1).asInt()] {
            // A receiver that is gone by the time the task runs yields null, and the result is
            // dropped.
            if (Receiver* rec = r.get()) {
                rec->text = text;
                rec->code = code;
            }
        });
        return {};
    }
    // Written on the plug-in's thread and read by the test's thread, hence atomic.
    std::atomic<std::thread::id> callerThread;

private:
    eng::World* world_;
    eng::Ref<Receiver> receiver_;
};

class JavaInteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        java.defineInstances<CounterPlugin>("test.plugin.Counter");
        // The first slot stays empty; the second answers static method calls and the third static
        // field reads. Both throw for names they do not know.
        java.define("test.plugin.Util", {{},
                                         [](std::string_view m, const JavaArgs& a) -> JavaValue {
                                             if (m == "twice") return a.at(0).asString() + a.at(0).asString();
                                             throw JavaException(java_errors::kNoMethod, std::string(m));
                                         },
                                         [](std::string_view f) -> JavaValue {
                                             // 2 to the power 40 does not fit in 32 bits, so
                                             // reading it back intact shows that long values are
                                             // not narrowed on the way.
                                             if (f == "LIMIT") return int64_t(1) << 40;
                                             throw JavaException(java_errors::kNoField, std::string(f));
                                         }});
    }
    JavaObject activity() const {
        return JavaClass(JavaBackend::kActivityHolder).getStatic<JavaObject>("currentActivity");
    }

    // Order matters: members are built from top to bottom, and the receiver needs the world while
    // the listener needs both. Destruction runs in reverse, so the listener goes before the world
    // it points to.
    JavaBackend java;
    eng::World world;
    Receiver* receiver = world.create("receiver")->add<Receiver>();
    std::shared_ptr<DoneListener> listener = std::make_shared<DoneListener>(world, receiver);
};

TEST_F(JavaInteropTest, CallsMethodsStaticsAndFieldsByName) {
    EXPECT_EQ(JavaClass("android.os.Build$VERSION").getStatic<int>("SDK_INT"), 33);
    ASSERT_TRUE(activity());
    EXPECT_EQ(activity().className(), "android.app.Activity");

    JavaObject counter("test.plugin.Counter", activity(), listener);
    EXPECT_EQ(counter.call<int>("add", 3), 3);
    EXPECT_EQ(counter.call<int>("add", 4), 7);
    EXPECT_EQ(counter.call<std::string>("activityClass"), "android.app.Activity");
    EXPECT_EQ(JavaClass("test.plugin.Util").callStatic<std::string>("twice", "ab"), "abab");
    EXPECT_EQ(JavaClass("test.plugin.Util").getStatic<int64_t>("LIMIT"), int64_t(1) << 40);
}

TEST_F(JavaInteropTest, FailuresThrowJavaExceptionsByJavaName) {
    JavaObject counter("test.plugin.Counter", activity(), listener);
    struct Case {
        std::function<void()> call;
        const char* javaClass;
    };
    // The third case does run "add"; it is turning the int result into a string that fails. The
    // case with a default-made JavaObject has no instance behind it and must throw as a null
    // reference would in Java.
    const Case cases[] = {
        {[] { JavaObject("no.such.Class"); }, java_errors::kNoClass},
        {[&] { counter.call("fly"); }, java_errors::kNoMethod},
        {[&] { counter.call<std::string>("add", 1); }, java_errors::kBadType},
        {[&] { counter.get<int>("total"); }, java_errors::kNoField},
        {[] { JavaClass("test.plugin.Util").callStatic("thrice", "a"); }, java_errors::kNoMethod},
        {[] { JavaClass("android.os.Build$VERSION").getStatic<int>("RELEASE"); }, java_errors::kNoField},
        {[] { JavaObject().call("add", 1); }, "java.lang.NullPointerException"},
        {[] { JavaObject("test.plugin.Counter"); }, java_errors::kNoMethod},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        try {
            cases[i].call();
            // Records the failure without stopping, so the remaining cases still run.
            ADD_FAILURE() << "case " << i << " did not throw";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.javaClass(), cases[i].javaClass) << "case " << i << ": " << e.what();
        }
    }
}

TEST_F(JavaInteropTest, ListenerCalledOnAPluginThreadReachesTheMainLoopThroughTheDispatcher) {
    {
        JavaObject counter("test.plugin.Counter", activity(), listener);
        counter.call("work", "load");
        // Waits for the post to be queued, with a limit of 5 seconds so that a lost callback fails
        // the test instead of hanging it.
        auto end = std::chrono::steady_clock::now() + 5s;
        while (world.dispatcher().pending() == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        EXPECT_TRUE(receiver->text.empty()) << "nothing reaches game state off the main loop";
        world.frame(0.016f);
    }  // the plug-in joins its thread here
    EXPECT_EQ(receiver->text, "load done");
    EXPECT_EQ(receiver->code, 42);
    EXPECT_NE(listener->callerThread.load(), std::this_thread::get_id());
}

}  // namespace
