#pragma once
#include "foundation/util/AndroidBridge.h"

namespace orvex::sdk {

/// The foundation's Java calls made through the platform's Java interop: static fields
/// by class name and the activity's resources. Work for the UI thread runs on the main
/// loop, which plays that part on the desktop.
class JavaAndroidBridge final : public AndroidBridge {
public:
    std::optional<int> getStaticInt(std::string_view javaClass, std::string_view field) override;
    std::optional<int> getIdentifier(std::string_view name, std::string_view type,
                                     std::string_view package) override;
    std::optional<int> getDimensionPixelSize(int id) override;
    bool runOnUiThread(std::function<void()> action) override;
};

}  // namespace orvex::sdk
