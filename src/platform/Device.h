#pragma once
#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/DeviceConfig.h"

namespace plat {

/// Facts about the device, as a phone would give them. Set up once on the main thread;
/// afterwards plug-ins may read them from any thread.
class Device {
public:
    /// `dataDir` holds the file "device-id": the unique id, made once at random.
    Device(const std::filesystem::path& dataDir, const DeviceConfig& config);

    /// A random id made on the first launch and kept in the data folder (not in the
    /// preference store, so that clearing the save keeps the device).
    const std::string& uniqueId() const { return id_; }
    /// Two-letter lower-case country ("vn", "us"); device.json wins over the system
    /// locale; empty when neither says.
    const std::string& country() const { return country_; }
    /// Two-letter lower-case language ("en"); as country().
    const std::string& language() const { return language_; }
    /// The operating system, e.g. "Linux 6.1.0-18-amd64".
    const std::string& osVersion() const { return os_; }
    /// Physical memory in MB.
    int memoryMB() const { return memoryMB_; }
    /// Dots per inch of the screen; the renderer sets it when it knows better.
    float dpi() const { return dpi_.load(); }
    void setDpi(float dpi) { dpi_ = dpi; }
    bool isMobilePlatform() const { return mobile_; }
    bool internetReachable() const { return internet_.load(); }
    void setInternetReachable(bool on) { internet_ = on; }

    static constexpr float kDefaultDpi = 160;
    static constexpr const char* kIdFile = "device-id";

    /// Splits a POSIX locale name ("en_US.UTF-8", "vi_VN") into lower-case language
    /// and country; "C", "POSIX" and empty give two empty texts.
    static std::pair<std::string, std::string> splitLocale(std::string_view locale);
    /// The locale the user chose: LC_ALL, else LC_MESSAGES, else LANG.
    static std::string systemLocale();

private:
    std::string id_, country_, language_, os_;
    int memoryMB_ = 0;
    std::atomic<float> dpi_{kDefaultDpi};
    bool mobile_ = false;
    std::atomic<bool> internet_{true};
};

}  // namespace plat
