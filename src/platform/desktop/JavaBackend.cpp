/*
 * Routes constructor, static method and static field requests to C++ functions registered under
 * Java class names. Each request copies its ClassDef under mutex_ and runs it with the lock
 * released, so a plug-in can call back into the backend. A new backend becomes the current one and
 * remembers its predecessor, which its destructor puts back; nested backends therefore have to go
 * in reverse order of creation.
 */
#include "platform/desktop/JavaBackend.h"

#include <fmt/format.h>

#include <atomic>

namespace plat {
namespace {

std::atomic<JavaBackend*> g_current{nullptr};

/// The app's activity: plug-ins take it as their first argument and need nothing of it.
class DesktopActivity final : public JavaInstance {
public:
    DesktopActivity() : JavaInstance(JavaBackend::kActivityClass) {}
};

}  // namespace

JavaBackend::JavaBackend() : activity_(std::make_shared<DesktopActivity>()) {
    // Only the static-field slot is filled, so constructing this class or calling a static method
    // on it throws the missing-method error.
    define("android.os.Build$VERSION", ClassDef{{}, {}, [](std::string_view field) -> JavaValue {
                                                    if (field == "SDK_INT") return kSdkInt;
                                                    throw JavaException(
                                                        java_errors::kNoField,
                                                        fmt::format("android.os.Build$VERSION.{}", field));
                                                }});
    define(kActivityHolder, ClassDef{{}, {}, [this](std::string_view field) -> JavaValue {
                                         if (field == "currentActivity") return activity_;
                                         throw JavaException(java_errors::kNoField,
                                                             fmt::format("{}.{}", kActivityHolder, field));
                                     }});
    // Comes last, so that whoever finds this backend through current() finds the built-in classes
    // defined.
    previous_ = g_current.exchange(this);
}

JavaBackend::~JavaBackend() {
    // compare_exchange_strong writes to its first argument on a mismatch, hence the copy of this.
    // On a mismatch another backend is current and stays so.
    JavaBackend* self = this;
    g_current.compare_exchange_strong(self, previous_);
    // Plug-ins join their threads as they go; take them down outside the lock.
    std::map<std::string, ClassDef, std::less<>> classes;
    {
        std::lock_guard lock(mutex_);
        // The map outlives the lock's block and is destroyed at the end of the destructor. Joining
        // a plug-in's thread under mutex_ would deadlock if that thread were waiting in has or
        // find.
        classes.swap(classes_);
    }
}

JavaBackend* JavaBackend::current() {
    return g_current.load();
}

void JavaBackend::define(std::string className, ClassDef def) {
    std::lock_guard lock(mutex_);
    // A second definition under the same name replaces the first.
    classes_[std::move(className)] = std::move(def);
}

bool JavaBackend::has(std::string_view className) const {
    std::lock_guard lock(mutex_);
    return classes_.find(className) != classes_.end();
}

JavaBackend::ClassDef JavaBackend::find(std::string_view className) const {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(className);
    if (it == classes_.end()) throw JavaException(java_errors::kNoClass, std::string(className));
    // Returned by value, so a define that replaces the entry during a call does not destroy the
    // function being run.
    return it->second;
}

std::shared_ptr<JavaInstance> JavaBackend::construct(std::string_view className, const JavaArgs& args) {
    ClassDef def = find(className);
    // Calling an empty std::function would throw std::bad_function_call; the check gives the game
    // a Java error instead.
    if (!def.construct)
        throw JavaException(java_errors::kNoMethod, fmt::format("{}.<init> is not public", className));
    return def.construct(args);
}

JavaValue JavaBackend::callStatic(std::string_view className, std::string_view method, const JavaArgs& args) {
    ClassDef def = find(className);
    if (!def.callStatic) throw JavaException(java_errors::kNoMethod, fmt::format("{}.{}", className, method));
    return def.callStatic(method, args);
}

JavaValue JavaBackend::getStatic(std::string_view className, std::string_view field) {
    ClassDef def = find(className);
    if (!def.getStatic) throw JavaException(java_errors::kNoField, fmt::format("{}.{}", className, field));
    return def.getStatic(field);
}

}  // namespace plat
