#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace orvex::sdk {

/// Status of a download: 1 the file is ready (fetched and written, or already cached),
/// -1 the download or the write failed.
using onDownloadFile = std::function<void(int)>;

/// A queued download.
struct Object4DownloadUtil {
    std::string url;
    std::string path;  ///< the file to write
    int typeData = 0;  ///< 0 text, 1 image bytes, 2 data bytes
    onDownloadFile cb;
};

/// Fetches remote text and byte files over HTTP GET into files, by default into the
/// download cache, one transfer at a time; further requests wait first in, first out.
/// A file is written whole or not at all, so a cached file is never half a download.
class DownLoadUtil final : public eng::Component {
public:
    /// The service created last, or null.
    static DownLoadUtil* Instance();
    void onCreate() override;

    /// Downloads to `path`, or, when `path` is at most 2 characters, to the url's cache
    /// file, answering 1 at once (before returning) when that file exists. Nothing at all
    /// happens when there is no service in the scene.
    static void downloadText(const std::string& url, const std::string& path, onDownloadFile cb);
    static void downloadImg(const std::string& url, const std::string& path, onDownloadFile cb);
    static void downloadData(const std::string& url, const std::string& path, onDownloadFile cb);

    /// The download cache: the app's data folder + "/caches".
    static std::string pathCache();
    /// Creates the cache folder when missing; a failure shows in the write that follows.
    static void checkDirecCache();

    /// Starts the transfer now, or queues it while another runs.
    void doDownloadData(const std::string& url, const std::string& path, int typeData, onDownloadFile cb);

    onDownloadFile _cb;  ///< of the transfer in progress
    bool isloading = false;
    std::vector<Object4DownloadUtil> listLoad;

private:
    static void request(const char* what, const std::string& url, const std::string& path, int typeData,
                        onDownloadFile cb);
    eng::Routine transfer(std::string url, std::string path, int typeData);
};

}  // namespace orvex::sdk
