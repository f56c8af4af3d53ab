#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

/// What the pretend phone's adverts do.
enum class AdsMode { Fill, None, FailShow };

/// The pretend phone's description: the optional file device.json in the data folder
/// (see docs/device.md). Without the file the game sends nothing anywhere.
struct DeviceConfig {
    static constexpr const char* kFileName = "device.json";

    bool present = false;         ///< the file was there and read without error
    bool touch = false;           ///< a mobile platform: the mouse acts as a finger
    bool testKeys = false;        ///< let the game's debugging keys through
    std::string country;          ///< two letters, lower case; empty: the system's
    std::string language;         ///< two letters, lower case; empty: the system's
    std::string remoteConfig;     ///< URL or file of the remote configuration; empty: none
    std::string eventLogServer;   ///< base address of the event-log server; empty: none
    AdsMode ads = AdsMode::Fill;  ///< "fill", "none" or "failShow"
    bool internet = true;         ///< whether the network counts as reachable

    /// Reads the file. A missing file gives the defaults and no error; a malformed one
    /// gives the defaults and one message naming the file and the field.
    static DeviceConfig load(const std::filesystem::path& file, std::string* error);
    /// The same for text; `file` names it in messages.
    static DeviceConfig parse(std::string_view text, std::string_view file, std::string* error);
};

}  // namespace plat
