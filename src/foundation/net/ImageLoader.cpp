/*
 * Fetches remote pictures one at a time, from the cache folder when a copy there decodes,
 * otherwise over the web. Both public entry points lead to request, which starts a load or, while
 * isloading is set, queues the call. The load routine works out the cache file name, obtains the
 * picture, passes it to deliver and then takes the next entry of listLoad. The two callback
 * members belong to the load in progress, so isloading guards them against being overwritten by
 * another request.
 */
#include "foundation/net/ImageLoader.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Web.h"
#include "foundation/net/DownLoadUtil.h"
#include "foundation/net/FileHandler.h"

namespace orvex::sdk {
namespace {
eng::Ref<ImageLoader>& instanceSlot() {
    static eng::Ref<ImageLoader> slot;
    return slot;
}

// Packs three bytes into 24 bits and reads them out as four 6-bit indexes, highest first. The
// casts to uint8_t matter where char is signed: a byte from 0x80 up would otherwise be
// sign-extended over its neighbours' bits.
std::string base64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 is unsigned and would wrap for inputs shorter than
    // two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v =
            uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out += kAlphabet[(v >> s) & 63];
    }
    // One or two bytes are left over; the missing ones count as zero bits and "=" fills the group
    // up to four characters: "M" gives "TQ==" and "Ma" gives "TWE=".
    if (size_t rest = bytes.size() - i) {
        uint32_t v =
            uint32_t(uint8_t(bytes[i])) << 16 | (rest == 2 ? uint32_t(uint8_t(bytes[i + 1])) << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}
}  // namespace

ImageLoader* ImageLoader::Instance() {
    return instanceSlot().get();
}

void ImageLoader::onCreate() {
    if (!instanceSlot()) instanceSlot() = this;
}

// For example "a.png" has three characters after the dot, so "a" is encoded and the name is
// "YQ==.png". In "a.png?v=12" eight characters follow the dot, so the whole string is encoded and
// typeData 1 adds ".jpg".
std::string ImageLoader::url2nameData(const std::string& url, int typeData) {
    std::string base = url, ext;
    size_t dot = url.rfind('.');
    if (dot != std::string::npos) {
        size_t after = url.size() - dot - 1;  // characters after the dot
        // A "/" would make the name a path into another folder.
        bool plain = url.find('/', dot) == std::string::npos && url.find('\0', dot) == std::string::npos;
        if (after >= 2 && after <= 4 && plain) {
            ext = url.substr(dot);
            base = url.substr(0, dot);
        }
    }
    if (ext.empty()) ext = typeData == 0 ? ".txt" : typeData == 1 ? ".jpg" : ".dat";
    std::string name = base64(base);
    // "_" is not in the Base64 alphabet used above, so the swap cannot make two different
    // encodings equal.
    for (char& c : name)
        if (c == '/') c = '_';
    return name + ext;
}

std::shared_ptr<eng::Sprite> ImageLoader::CreateSprite(const Texture& texture) {
    if (!texture) return nullptr;
    auto sprite = eng::Sprite::fromPixels(texture->width, texture->height, texture->rgba);
    sprite->pivot = {0, 0};
    return sprite;
}

Texture ImageLoader::loadTexttureFromCache(const std::string& name, int /*w*/, int /*h*/) {
    std::string path = DownLoadUtil::pathCache() + "/" + name;
    if (!FileHandler::isExist(path)) return nullptr;
    auto bytes = FileHandler::readBytes(path);
    if (!bytes) return nullptr;
    // The decoder is given the bytes alone, so PNG data under a ".jpg" name is no obstacle. An
    // undecodable file gives null, which makes load download the picture again.
    auto img = eng::decodeImage({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    if (!img) return nullptr;
    return std::make_shared<eng::Image>(std::move(*img));
}

void ImageLoader::saveTextturetocache(const Texture& texture, const std::string& name) {
    if (!texture) return;
    DownLoadUtil::checkDirecCache();
    std::string error;
    // Both steps share `error`, and a failed encode skips the write, so the log line carries the
    // reason of the step that failed.
    auto png = eng::encodePng(*texture, &error);
    if (!png || !FileHandler::writeBytes(DownLoadUtil::pathCache() + "/" + name, *png, &error))
        eng::log::error("orvkit: ImageLoader-saveTextturetocache err={}", error);
}

void ImageLoader::loadImageTexture(const std::string& url, int w, int h, onLoadImageTexture cb) {
    eng::log::info("orvkit: _loadimageTexture: url={}", url);
    if (ImageLoader* self = Instance())
        self->request(url, true, w, h, std::move(cb), {});
    else
        eng::log::error("orvkit: no ImageLoader in the scene for {}", url);
}

void ImageLoader::LoadImageSprite(const std::string& url, int w, int h, onLoadImageSprite cb) {
    eng::log::info("orvkit: _loadimageSprite: url={}", url);
    if (ImageLoader* self = Instance())
        self->request(url, false, w, h, {}, std::move(cb));
    else
        eng::log::error("orvkit: no ImageLoader in the scene for {}", url);
}

void ImageLoader::request(const std::string& url, bool isTexture, int w, int h, onLoadImageTexture tt,
                          onLoadImageSprite sp) {
    // The callbacks are moved into the queue entry and leave _cbTT and _cbSP alone, as those still
    // serve the running load.
    if (isloading) {
        eng::log::info("orvkit: ImageLoader: pending");
        listLoad.push_back(Object4Imageloadder{url, std::move(tt), std::move(sp), isTexture, w, h});
        return;
    }
    // Tested when a load is about to start, so a queued request meets this check only when its
    // turn comes. A request refused here is dropped without a callback.
    if (!object().activeInHierarchy()) {
        eng::log::error("orvkit: imageLoader: err, the loader's object is inactive, {} is not loaded", url);
        return;
    }
    _cbTT = std::move(tt);
    _cbSP = std::move(sp);
    isloading = true;
    start(load(url, w, h));
}

// Copies the callbacks first: one of them may request another picture, which replaces the members
// while the call is still running. With neither set, nothing is called, though a downloaded
// picture is still cached.
void ImageLoader::deliver(const Texture& texture) {
    onLoadImageTexture tt = _cbTT;
    onLoadImageSprite sp = _cbSP;
    if (tt)
        tt(texture);
    else if (sp)
        sp(CreateSprite(texture));
}

// The url is taken by value so that the routine's own copy survives the wait for the download; the
// caller's string may be gone by then.
eng::Routine ImageLoader::load(std::string url, int w, int h) {
    eng::log::info("orvkit: coDownloadImage: imageUrl={}", url);
    std::string name = url2nameData(url, 1);
    if (Texture cached = loadTexttureFromCache(name, w, h)) {
        // Cleared before the callback runs, so that a request made inside it can start at once
        // instead of being queued.
        isloading = false;
        deliver(cached);
    } else {
        eng::WebResult result;
        eng::Engine* engine = eng::Engine::current();
        if (eng::Web* web = engine ? engine->service<eng::Web>() : nullptr) {
            eng::WebRequest req = web->get(url);
            // isloading stays set during this wait, so requests arriving meanwhile are queued.
            co_await eng::until([req] { return req.done(); });
            result = req.result();
        }
        isloading = false;
        std::optional<eng::Image> img;
        if (result.ok()) img = eng::decodeImage(result.bytes());
        if (img) {
            eng::log::info("orvkit: imageLoader: Success");
            auto texture = std::make_shared<eng::Image>(std::move(*img));
            // Delivered before it is saved, so the receiver does not wait for the PNG encoding. A
            // texture callback shares this very image, and changes it makes to the pixels during
            // the call reach the cache file.
            deliver(texture);
            saveTextturetocache(texture, name);
        } else {
            eng::log::info("orvkit: imageLoader: err");
        }
    }
    if (!listLoad.empty()) {
        // Moved out and erased before the request is made, because a cached picture runs its whole
        // load inside that call and changes listLoad itself. This step is reached after a failed
        // download too.
        Object4Imageloadder next = std::move(listLoad.front());
        listLoad.erase(listLoad.begin());
        if (next.isTexture)
            loadImageTexture(next.url, next.wImg, next.hImg, std::move(next.cbTT));
        else
            LoadImageSprite(next.url, next.wImg, next.hImg, std::move(next.cbSP));
    }
}

}  // namespace orvex::sdk
