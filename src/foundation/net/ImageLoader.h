#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace orvex::sdk {

/// A decoded picture, as the loader hands it out.
using Texture = std::shared_ptr<eng::Image>;
using onLoadImageTexture = std::function<void(Texture)>;
using onLoadImageSprite = std::function<void(std::shared_ptr<eng::Sprite>)>;

/// A queued image load.
struct Object4Imageloadder {
    std::string url;
    onLoadImageTexture cbTT;
    onLoadImageSprite cbSP;
    bool isTexture = true;  ///< deliver a texture, else a sprite
    int wImg = 0, hImg = 0;
};

/// Loads remote pictures as textures or sprites, one at a time, first in first out,
/// and keeps a PNG copy of each in the download cache. A cached picture is delivered
/// before the request returns; one that does not decode counts as not cached. A failed
/// download calls nothing back.
class ImageLoader final : public eng::Component {
public:
    /// The first loader created (later ones stay idle), or null.
    static ImageLoader* Instance();
    void onCreate() override;

    static void loadImageTexture(const std::string& url, int w, int h, onLoadImageTexture cb);
    static void LoadImageSprite(const std::string& url, int w, int h, onLoadImageSprite cb);

    /// A sprite over the whole texture, pivot at its bottom left; null for no texture.
    static std::shared_ptr<eng::Sprite> CreateSprite(const Texture& texture);
    /// The cache file of that name, decoded; null when it is missing or not a picture.
    /// The size is the one the picture was asked for; the file's own size wins.
    static Texture loadTexttureFromCache(const std::string& name, int w, int h);
    /// Writes the texture as PNG bytes to the cache file of that name, whatever its
    /// extension says. A failure is logged.
    static void saveTextturetocache(const Texture& texture, const std::string& name);

    /// The cache file name of a url: the standard Base64 of the url without its
    /// extension, "/" written as "_", then the extension. An extension is a last "." with
    /// 2 to 4 characters after it and no "/" among them; otherwise the whole url is
    /// encoded and the type gives the extension: ".txt" for 0, ".jpg" for 1, ".dat" else.
    static std::string url2nameData(const std::string& url, int typeData);

    onLoadImageTexture _cbTT;  ///< of the load in progress
    onLoadImageSprite _cbSP;
    bool isloading = false;
    std::vector<Object4Imageloadder> listLoad;

private:
    void request(const std::string& url, bool isTexture, int w, int h, onLoadImageTexture tt,
                 onLoadImageSprite sp);
    void deliver(const Texture& texture);
    eng::Routine load(std::string url, int w, int h);
};

}  // namespace orvex::sdk
