/*
 * Downloads urls into files, one at a time, and reports each result through a callback. The static
 * entry points go through request, which picks the target file and answers from the cache when it
 * can; doDownloadData then starts the transfer routine or queues the job. When a transfer ends, it
 * reports and takes the next job from listLoad. isloading, _cb and listLoad are shared without a
 * lock, so calls must come from the thread that runs the routines.
 */
#include "foundation/net/DownLoadUtil.h"

#include <filesystem>
#include <system_error>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Web.h"
#include "foundation/net/FileHandler.h"
#include "foundation/net/ImageLoader.h"

namespace orvex::sdk {
namespace {
eng::Ref<DownLoadUtil>& instanceSlot() {
    static eng::Ref<DownLoadUtil> slot;
    return slot;
}
/// A caller's path this short means "the url's cache file".
constexpr size_t kShortestOwnPath = 2;
}  // namespace

DownLoadUtil* DownLoadUtil::Instance() {
    return instanceSlot().get();
}

void DownLoadUtil::onCreate() {
    instanceSlot() = this;
}

std::string DownLoadUtil::pathCache() {
    eng::Engine* engine = eng::Engine::current();
    // Without a running engine the cache falls back to ./caches under the working directory.
    std::string data = engine ? engine->dataDir().string() : std::string(".");
    return data + "/caches";
}

void DownLoadUtil::checkDirecCache() {
    std::error_code ec;
    std::filesystem::create_directories(pathCache(), ec);
}

void DownLoadUtil::downloadText(const std::string& url, const std::string& path, onDownloadFile cb) {
    request("downloadText", url, path, 0, std::move(cb));
}

void DownLoadUtil::downloadImg(const std::string& url, const std::string& path, onDownloadFile cb) {
    request("downloadImg", url, path, 1, std::move(cb));
}

void DownLoadUtil::downloadData(const std::string& url, const std::string& path, onDownloadFile cb) {
    request("downloadData", url, path, 2, std::move(cb));
}

void DownLoadUtil::request(const char* what, const std::string& url, const std::string& path, int typeData,
                           onDownloadFile cb) {
    eng::log::info("orvkit: {}={}", what, url);
    DownLoadUtil* self = Instance();
    // With no service the callback is not called either, so a caller must not wait for an answer.
    if (!self) return;
    if (path.size() <= kShortestOwnPath) {
        // An empty path, for example, has size 0 and selects the cache file, whose name is derived
        // from the url and the type.
        std::string cached = pathCache() + "/" + ImageLoader::url2nameData(url, typeData);
        if (FileHandler::isExist(cached)) {
            if (cb) cb(1);
            return;
        }
        self->doDownloadData(url, cached, typeData, std::move(cb));
    } else {
        // A path of the caller's own is always fetched again.
        self->doDownloadData(url, path, typeData, std::move(cb));
    }
}

void DownLoadUtil::doDownloadData(const std::string& url, const std::string& path, int typeData,
                                  onDownloadFile cb) {
    if (isloading) {
        eng::log::info("orvkit: DownLoadUtil-doDownloadData: pending");
        listLoad.push_back(Object4DownloadUtil{url, path, typeData, std::move(cb)});
        return;
    }
    if (!object().activeInHierarchy()) {
        // A routine cannot run here; staying busy would hold every later request for ever.
        eng::log::error("orvkit: DownLoadUtil err=the service's object is inactive, {} is not fetched", url);
        if (cb) cb(-1);
        return;
    }
    _cb = std::move(cb);
    // Set before start, because a transfer that ended inside start would otherwise have its reset
    // overwritten, leaving the service busy.
    isloading = true;
    start(transfer(url, path, typeData));
}

// The strings are taken by value because the routine outlives the call that started it, and
// references would dangle after the first wait.
eng::Routine DownLoadUtil::transfer(std::string url, std::string path, int typeData) {
    eng::log::info("orvkit: DownLoadUtil={}, type={}", url, typeData);
    eng::WebResult result;
    eng::Engine* engine = eng::Engine::current();
    eng::Web* web = engine ? engine->service<eng::Web>() : nullptr;
    if (web) {
        eng::WebRequest req = web->get(url);
        co_await eng::until([req] { return req.done(); });
        result = req.result();
    } else {
        result.error = "no web service";
    }
    eng::log::info("orvkit: DownLoadUtil done");
    // Cleared before the callback and the queue are served, since doDownloadData would otherwise
    // only queue the next job again.
    isloading = false;
    // A copy, because the callback may request another download, which replaces _cb while the
    // function is still running.
    onDownloadFile cb = _cb;
    if (!result.ok()) {
        std::string why =
            result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error;
        eng::log::info("orvkit: DownLoadUtil err={}", why);
        if (cb) cb(-1);
    } else {
        checkDirecCache();
        std::string error;
        if (FileHandler::writeBytes(path, result.body, &error)) {
            eng::log::info("orvkit: DownLoadUtil done 1");
            if (cb) cb(1);
        } else {
            eng::log::info("orvkit: DownLoadUtil err write file err={}", typeData);
            eng::log::info("orvkit: DownLoadUtil err write file err={}", error);
            if (cb) cb(-1);
        }
    }
    // Reached after failures as well, so one bad url does not hold up the rest. The job is moved
    // out and erased before it starts, which keeps the queue first in, first out.
    if (!listLoad.empty()) {
        Object4DownloadUtil next = std::move(listLoad.front());
        listLoad.erase(listLoad.begin());
        doDownloadData(next.url, next.path, next.typeData, std::move(next.cb));
    }
}

}  // namespace orvex::sdk
