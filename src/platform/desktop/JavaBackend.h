#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/Java.h"

namespace plat {

/// The desktop's Java side: a registry of "desktop plug-ins", C++ classes that stand in
/// for the phone's Java classes and answer by class, method and field name. The game
/// keeps speaking the real plug-in contracts; only this registry knows they are C++.
///
/// Unknown classes, methods and fields throw JavaException with Java's own exception
/// names, as a phone would. Plug-ins may call proxies back on threads of their own; a
/// plug-in that starts threads joins them when it is destroyed.
///
/// One backend is current at a time (the platform service's, or a test's own).
class JavaBackend {
public:
    /// How a class answers: its constructor, static methods and static fields. Any may
    /// be missing.
    struct ClassDef {
        std::function<std::shared_ptr<JavaInstance>(const JavaArgs&)> construct;
        std::function<JavaValue(std::string_view method, const JavaArgs&)> callStatic;
        std::function<JavaValue(std::string_view field)> getStatic;
    };

    /// The framework's own classes come built in: "android.os.Build$VERSION" (SDK_INT)
    /// and the activity holder kActivityHolder (its static field currentActivity).
    JavaBackend();
    ~JavaBackend();
    JavaBackend(const JavaBackend&) = delete;

    static JavaBackend* current();

    /// Adds or replaces a class.
    void define(std::string className, ClassDef def);
    /// A class whose instances are made by `new T(args)`.
    template <class T>
    void defineInstances(std::string className) {
        define(std::move(className),
               ClassDef{[](const JavaArgs& a) { return std::make_shared<T>(a); }, {}, {}});
    }
    bool has(std::string_view className) const;

    std::shared_ptr<JavaInstance> construct(std::string_view className, const JavaArgs& args);
    JavaValue callStatic(std::string_view className, std::string_view method, const JavaArgs& args);
    JavaValue getStatic(std::string_view className, std::string_view field);

    /// The Android SDK level the pretend phone reports.
    static constexpr int kSdkInt = 33;
    /// The class whose static field "currentActivity" holds the app's activity.
    static constexpr const char* kActivityHolder = "app.Player";
    static constexpr const char* kActivityClass = "android.app.Activity";

    JavaObject activity() const { return activity_; }

private:
    ClassDef find(std::string_view className) const;

    mutable std::mutex mutex_;
    std::map<std::string, ClassDef, std::less<>> classes_;
    JavaObject activity_;
    JavaBackend* previous_ = nullptr;
};

}  // namespace plat
