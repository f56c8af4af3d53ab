/*
 * Reads, writes, tests and deletes whole files, reporting failure through return values.
 * writeBytes fills a temporary file and renames it over the target, so readers see the old content
 * or the new, not a partial file.
 */
#include "foundation/net/FileHandler.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace orvex::sdk {
namespace fs = std::filesystem;

bool FileHandler::writeBytes(const std::string& path, std::string_view data, std::string* error) {
    eng::log::info("orvkit: writeBytes path={}", path);
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep parallel writes apart: a.txt in process 120 gives
    // a.txt.part120-0, then a.txt.part120-1. The same folder lets the rename stay within one file
    // system.
    std::string temp = path + ".part" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    auto fail = [&](std::string why) {
        std::error_code ec;
        fs::remove(temp, ec);
        if (error) *error = std::move(why);
        return false;
    };
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot open " + temp + " for writing");
        out.write(data.data(), std::streamsize(data.size()));
        out.flush();
        if (!out) return fail("cannot write " + temp);
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) return fail("cannot move " + temp + " to " + path + ": " + ec.message());
    return true;
}

std::optional<std::string> FileHandler::readBytes(const std::string& path) {
    eng::log::info("orvkit: readBytes path={}", path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad; a read error does.
    if (in.bad()) return std::nullopt;
    return data;
}

bool FileHandler::isExist(const std::string& path) {
    std::error_code ec;
    // A folder, or a path that cannot be examined, counts as not existing.
    return fs::is_regular_file(path, ec);
}

void FileHandler::Delete(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace orvex::sdk
