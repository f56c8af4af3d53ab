#pragma once
#include <functional>
#include <optional>
#include <string_view>

namespace orvex::sdk {

/// The few calls into the phone's Java side that the foundation makes, by their Java
/// names. The platform layer installs one; a desktop without it answers nothing. An empty
/// answer is a failed call, which the caller passes on.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    /// A static int field of a Java class ("android.os.Build$VERSION", "SDK_INT").
    virtual std::optional<int> getStaticInt(std::string_view javaClass, std::string_view field) = 0;
    /// The activity's resources: getIdentifier(name, type, package).
    virtual std::optional<int> getIdentifier(std::string_view name, std::string_view type,
                                             std::string_view package) = 0;
    /// The activity's resources: getDimensionPixelSize(id).
    virtual std::optional<int> getDimensionPixelSize(int id) = 0;
    /// Runs the action on the Android UI thread (the activity's runOnUiThread).
    virtual bool runOnUiThread(std::function<void()> action) = 0;

    /// Installs the bridge for the running app (null removes it). It must outlive its use.
    static void install(AndroidBridge* bridge);
    static AndroidBridge* installed();
};

}  // namespace orvex::sdk
