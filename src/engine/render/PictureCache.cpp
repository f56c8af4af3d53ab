#include "engine/render/PictureCache.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
constexpr char kMagic[8] = {'B', 'M', 'P', 'I', 'C', 'T', '0', '1'};

/// What an entry must match: the picture's path, the size it was made at, the picture
/// file's size and modification time. Followed on disk by the path, then the pixels.
struct Header {
    char magic[8];
    int32_t w, h;
    uint32_t format;
    uint32_t pathBytes;
    uint64_t sourceBytes;
    int64_t sourceTime;
};

bool describe(const std::string& file, int w, int h, Header& out) {
    std::error_code ec;
    const uintmax_t bytes = fs::file_size(file, ec);
    if (ec) return false;
    const auto time = fs::last_write_time(file, ec);
    if (ec) return false;
    std::memcpy(out.magic, kMagic, sizeof kMagic);
    out.w = w, out.h = h;
    out.format = SDL_PIXELFORMAT_ARGB8888;
    out.pathBytes = uint32_t(file.size());
    out.sourceBytes = uint64_t(bytes);
    out.sourceTime = int64_t(time.time_since_epoch().count());
    return true;
}

uint64_t fnv1a(std::string_view s, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

void PictureCache::open(const fs::path& folder, uintmax_t keepBytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        log::warn("pictures will not be kept between runs: {}: {}", folder.string(), ec.message());
        folder_.clear();
        return;
    }
    folder_ = folder;
    // The oldest entries go first when the folder has grown beyond its allowance (every
    // window size a player tries makes its own screen-sized pictures).
    struct Entry {
        fs::path path;
        fs::file_time_type time;
        uintmax_t bytes;
    };
    std::vector<Entry> entries;
    uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(folder_, ec)) {
        std::error_code ignored;
        if (!e.is_regular_file(ignored)) continue;
        Entry entry{e.path(), e.last_write_time(ignored), e.file_size(ignored)};
        if (entry.path.extension() != ".px") {  // a write cut short by a crash
            fs::remove(entry.path, ignored);
            continue;
        }
        total += entry.bytes;
        entries.push_back(std::move(entry));
    }
    if (total <= keepBytes) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (const Entry& e : entries) {
        if (total <= keepBytes * 3 / 4) break;
        std::error_code ignored;
        if (fs::remove(e.path, ignored)) total -= e.bytes;
    }
}

fs::path PictureCache::entryPath(const std::string& file, int w, int h) const {
    return folder_ / fmt::format("{:016x}.px", fnv1a(fmt::format("{}|{}x{}", file, w, h)));
}

SDL_Surface* PictureCache::load(const std::string& file, int w, int h) const {
    Header want{};
    if (!isOpen() || !describe(file, w, h, want)) return nullptr;
    const fs::path path = entryPath(file, w, h);
    std::ifstream in(path, std::ios::binary);
    Header got{};
    if (!in || !in.read(reinterpret_cast<char*>(&got), sizeof got) ||
        std::memcmp(&got, &want, sizeof got) != 0)
        return nullptr;
    std::string name(want.pathBytes, '\0');
    if (!in.read(name.data(), std::streamsize(name.size())) || name != file) return nullptr;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return nullptr;
    bool whole = true;
    for (int y = 0; whole && y < h; ++y)
        whole = bool(
            in.read(static_cast<char*>(surf->pixels) + ptrdiff_t(y) * surf->pitch, std::streamsize(w) * 4));
    if (!whole) {
        SDL_FreeSurface(surf);
        return nullptr;
    }
    // Used: the trimming keeps it over entries no launch has asked for lately.
    std::error_code ignored;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
    return surf;
}

void PictureCache::store(const std::string& file, int w, int h, const SDL_Surface* surf) const {
    Header head{};
    if (!isOpen() || !surf || surf->w != w || surf->h != h ||
        surf->format->format != SDL_PIXELFORMAT_ARGB8888 || !describe(file, w, h, head))
        return;
    // Written aside and renamed into place: a reader never sees half an entry, and two
    // threads or two runs storing the same picture leave one whole.
    static std::atomic<unsigned> counter{0};
    const fs::path path = entryPath(file, w, h);
    fs::path temp = path;
    temp += fmt::format(".{}.{}.part", std::hash<std::thread::id>{}(std::this_thread::get_id()), counter++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        out.write(file.data(), std::streamsize(file.size()));
        for (int y = 0; out && y < h; ++y)
            out.write(static_cast<const char*>(surf->pixels) + ptrdiff_t(y) * surf->pitch,
                      std::streamsize(w) * 4);
        if (!out) {
            std::error_code ignored;
            out.close();
            fs::remove(temp, ignored);
            return;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
}

}  // namespace eng
