#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class Sprite;
}

namespace orvex::sdk {

/// What cross-promotion needs of the foundation's downloader and image loader: the
/// download cache's file for an address, and loads into that cache. The foundation
/// installs one; while none is installed no icon is downloaded or found.
class ImageLink {
public:
    virtual ~ImageLink() = default;
    static ImageLink* current();
    static void install(ImageLink* link);

    /// The cache file of one address (the download cache folder + its file name).
    virtual std::filesystem::path cacheFile(const std::string& url) = 0;
    /// Loads an image into the cache at this size; no answer.
    virtual void loadImageTexture(const std::string& url, int width, int height) = 0;
    /// Loads an image as a sprite; `done` gets null when it failed.
    virtual void loadImageSprite(const std::string& url, int width, int height,
                                 std::function<void(std::shared_ptr<eng::Sprite>)> done) = 0;
    /// The cached picture of an address as a sprite of that size; null when it is not in
    /// the cache or does not decode.
    virtual std::shared_ptr<eng::Sprite> cachedSprite(const std::string& url, int width, int height) = 0;
    /// Downloads a file into the cache as it is (a playable ad's text, an image).
    virtual void download(const std::string& url, bool isText) = 0;
};

}  // namespace orvex::sdk
