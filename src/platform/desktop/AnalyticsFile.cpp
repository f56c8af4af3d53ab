/*
 * Turns each event into one compact JSON line and appends it to a log that is moved aside when
 * full. The line is built before the lock is taken, so the mutex covers just the size check, the
 * rename and the write.
 */
#include "platform/desktop/AnalyticsFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"

namespace plat {

AnalyticsFile::AnalyticsFile(std::filesystem::path dataDir, size_t maxBytes)
    : file_(std::move(dataDir) / kFileName), maxBytes_(maxBytes) {}

void AnalyticsFile::append(std::string_view service, std::string_view name,
                           const std::vector<AnalyticsParam>& params) {
    nlohmann::ordered_json line;
    line["service"] = service;
    line["name"] = name;
    if (!params.empty()) {
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        for (auto& a : params) {
            if (a.isNumber)
                p[a.name] = a.number;
            else
                p[a.name] = a.text;
        }
        line["params"] = std::move(p);
    }
    // Invalid UTF-8 in a name must not make the line unwritable.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::lock_guard lock(mutex_);
    std::error_code ec;
    auto size = std::filesystem::file_size(file_, ec);
    // With a limit of 1048576, a file of 1048500 bytes and a line of 100 make 1048600, so the file
    // is moved first. A missing file sets ec and skips this.
    if (!ec && size + text.size() > maxBytes_) {
        std::filesystem::path old = file_;
        old += ".1";
        std::filesystem::rename(file_, old, ec);
        if (ec) std::filesystem::remove(file_, ec);
    }
    // Opened anew for each line, so recording can resume after a failure, though the warning is
    // not repeated.
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (!(out << text)) {
        if (!reported_) eng::log::warn("analytics: cannot write {}; events are not recorded", file_.string());
        reported_ = true;
    }
}

}  // namespace plat
