#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace eng {

/// Rasterised vector pictures kept on disk between runs, so that a launch draws its first
/// frame without rasterising the pictures the last one made. An entry holds the picture's
/// path, size and modification time, and counts only while all three still match; a
/// damaged or foreign file counts as absent. Safe to use from several threads at once.
class PictureCache {
public:
    /// Keeps entries in `folder` (created when missing); drops the oldest beyond `keepBytes`.
    void open(const std::filesystem::path& folder, uintmax_t keepBytes = kKeepBytes);
    bool isOpen() const { return !folder_.empty(); }

    /// The picture `file` rasterised at w x h, or null when it is not kept.
    SDL_Surface* load(const std::string& file, int w, int h) const;
    /// Keeps `surf`, the picture `file` rasterised at w x h; a failure only leaves it out.
    void store(const std::string& file, int w, int h, const SDL_Surface* surf) const;

    static constexpr uintmax_t kKeepBytes = 96u << 20;

private:
    std::filesystem::path entryPath(const std::string& file, int w, int h) const;
    std::filesystem::path folder_;
};

}  // namespace eng
