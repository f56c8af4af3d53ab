#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace orvex::sdk {

/// File helpers of the download cache.
class FileHandler {
public:
    /// Writes the whole file or nothing: the bytes go to a temporary file beside it that
    /// is then renamed over the target, so a reader never sees half a file. False (with
    /// the reason in `error`) when that fails.
    static bool writeBytes(const std::string& path, std::string_view data, std::string* error = nullptr);
    /// The whole file, or nullopt when it cannot be read.
    static std::optional<std::string> readBytes(const std::string& path);
    static bool isExist(const std::string& path);
    static void Delete(const std::string& path);
};

}  // namespace orvex::sdk
