/*
 * Gathers the pretend phone's identity and facts once, at construction: a stored id, country,
 * language, system name and memory size. The id is kept in a file in the data directory so that it
 * survives restarts. Country and language come from the environment's locale, and the config can
 * override either one alone.
 */
#include "platform/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/core/Log.h"

namespace plat {
namespace {

bool validId(const std::string& id) {
    // isxdigit is undefined for negative values, hence the unsigned char.
    return id.size() >= 8 && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string readOrMakeId(const std::filesystem::path& dataDir) {
    std::filesystem::path file = dataDir / Device::kIdFile;
    {
        std::ifstream in(file);
        std::string id;
        // Reading stops at whitespace, so the newline written below is no part of the id. A
        // missing or invalid id falls through and is replaced.
        if (in >> id && validId(id)) return id;
    }
    // Sixteen hex digits, as a phone's id has.
    std::random_device rd;
    uint64_t v = (uint64_t(rd()) << 32) ^ rd();
    // Zero padding keeps the length at 16: a value of 0x2a gives "000000000000002a", which validId
    // accepts on the next run.
    std::string id = fmt::format("{:016x}", v);
    std::ofstream out(file, std::ios::trunc);
    if (!(out << id << '\n'))
        eng::log::warn("device: cannot write {}; the id lasts this run only", file.string());
    return id;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::pair<std::string, std::string> Device::splitLocale(std::string_view locale) {
    // language[_COUNTRY][.codeset][@modifier]
    size_t end = locale.find_first_of(".@");
    // "pt_BR.UTF-8" is cut to "pt_BR" and yields {"pt", "br"}. With neither mark, end is npos and
    // the whole text is kept.
    std::string_view name = locale.substr(0, end);
    if (name.empty() || name == "C" || name == "POSIX") return {};
    size_t sep = name.find('_');
    std::string language = lower(name.substr(0, sep));
    std::string country = sep == std::string_view::npos ? std::string() : lower(name.substr(sep + 1));
    // Each part is dropped alone: "fil_PH" yields {"", "ph"}.
    if (language.size() != 2) language.clear();
    if (country.size() != 2) country.clear();
    return {language, country};
}

std::string Device::systemLocale() {
    // The first variable that is set and not empty wins, in the order POSIX gives them.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return {};
}

Device::Device(const std::filesystem::path& dataDir, const DeviceConfig& config)
    : id_(readOrMakeId(dataDir)), mobile_(config.touch) {
    auto [language, country] = splitLocale(systemLocale());
    country_ = config.country.empty() ? country : config.country;
    language_ = config.language.empty() ? language : config.language;
    internet_ = config.internet;

    utsname u{};
    os_ = uname(&u) == 0 ? fmt::format("{} {}", u.sysname, u.release) : "Linux";
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    // Widened to 64 bits before multiplying, then shifted from bytes to MiB: 4194304 pages of 4096
    // bytes give 16384. If sysconf fails with -1, memoryMB_ keeps its initial value.
    if (pages > 0 && pageSize > 0) memoryMB_ = int((int64_t(pages) * pageSize) >> 20);
}

}  // namespace plat
