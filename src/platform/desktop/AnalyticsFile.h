#pragma once
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

/// One parameter of an analytics line: a text or a whole number.
struct AnalyticsParam {
    std::string name;
    std::string text;
    long long number = 0;
    bool isNumber = false;
};

/// The desktop's record of what its analytics services were told: "analytics.jsonl" in
/// the data folder, one JSON object a line with "service", "name" and, when given,
/// "params". The file is kept small: past kMaxBytes it is moved to "analytics.jsonl.1"
/// (replacing the older one) and a new file begun. Thread-safe.
class AnalyticsFile {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kMaxBytes = 1u << 20;

    explicit AnalyticsFile(std::filesystem::path dataDir, size_t maxBytes = kMaxBytes);

    /// Appends one line. A file that cannot be written is reported once and skipped.
    void append(std::string_view service, std::string_view name,
                const std::vector<AnalyticsParam>& params = {});

    const std::filesystem::path& path() const { return file_; }

private:
    std::mutex mutex_;
    std::filesystem::path file_;
    size_t maxBytes_;
    bool reported_ = false;
};

}  // namespace plat
