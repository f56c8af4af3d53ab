#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "foundation/util/DisplayBridge.h"
#include "sdk/core/PopupHost.h"
#include "sdk/promo/ImageLink.h"
#include "sdk/promo/PromoTileRotation.h"

namespace eng {
class UiText;
class Canvas;
}  // namespace eng

namespace brick {

/// Cross-promotion's downloads and icons over the foundation's download cache,
/// downloader and image loader.
class FoundationImageLink final : public orvex::sdk::ImageLink {
public:
    std::filesystem::path cacheFile(const std::string& url) override;
    void loadImageTexture(const std::string& url, int width, int height) override;
    void loadImageSprite(const std::string& url, int width, int height,
                         std::function<void(std::shared_ptr<eng::Sprite>)> done) override;
    std::shared_ptr<eng::Sprite> cachedSprite(const std::string& url, int width, int height) override;
    void download(const std::string& url, bool isText) override;
};

/// The SDK's popups through the foundation's popup framework: a popup that is one of the
/// framework's (it has a BasePopup) is shown and hidden by it, with its animation and its
/// place on the popup stack; any other is made by the engine's loader and shown by
/// activation, as before.
class FrameworkPopupHost final : public orvex::sdk::PopupHost {
public:
    void show(eng::SceneObject& popup) override;
    void hide(eng::SceneObject& popup) override;
};

/// The display helpers over the engine: the screen facts, UI rects, layout groups,
/// cameras and sprites. Debug labels are texts on a canvas above every other, made
/// again each frame.
class EngineDisplayBridge final : public Drevak::DisplayBridge {
public:
    explicit EngineDisplayBridge(eng::Engine& engine);

    Drevak::ScreenMetrics screen() const override;
    bool setUpperAnchor(eng::SceneObject& rect, glm::vec2 anchorMax) override;
    bool refreshLayoutGroup(eng::SceneObject& group) override;
    std::optional<Drevak::ScreenRect> cameraViewport(eng::SceneObject& camera) override;
    bool setCameraViewport(eng::SceneObject& camera, const Drevak::ScreenRect& viewport) override;
    void drawDebugLabel(const Drevak::DebugLabel& label) override;

    bool hasSpriteRenderer(eng::SceneObject& obj) override;
    void setSprite(eng::SceneObject& obj, std::string_view sprite) override;
    void setSpriteColor(eng::SceneObject& obj, const eng::Color& color) override;
    bool hasUiImage(eng::SceneObject& obj) override;
    void setUiImageEnabled(eng::SceneObject& obj, bool enabled) override;
    void setUiImageSprite(eng::SceneObject& obj, std::string_view sprite, bool nativeSize) override;

    /// The debug labels drawn this frame.
    int labelsThisFrame() const { return used_; }
    /// Sorting order of the debug canvas: above the game's UI and the pretend adverts.
    static constexpr int kDebugCanvasOrder = 32000;

private:
    /// Hides last frame's labels; called before each frame.
    void newFrame();
    eng::Canvas* canvas();

    eng::Engine& engine_;
    eng::Ref<eng::Canvas> canvas_;
    std::vector<eng::Ref<eng::UiText>> labels_;
    int used_ = 0;
};

/// The three bridges above, installed while it lives, and the promo tiles' rotations.
struct ServiceWiring final : eng::Service {
    explicit ServiceWiring(eng::Engine& engine);
    ~ServiceWiring() override;
    FoundationImageLink images;
    FrameworkPopupHost popups;
    EngineDisplayBridge display;
    /// One rotation per screen that shows promo tiles, by the name of the tile's topmost
    /// object: the main menu's, and the win popup's shared by its tiles.
    std::map<std::string, orvex::sdk::PromoTileRotation> promoTiles;
};

/// Fills a promo tile with the game of the moment, by the rotation of its screen.
void showPromoTile(eng::SceneObject& tile);

/// Adds the image link, popup host and display bridge to the engine (once).
void installServiceWiring(eng::Engine& engine);

}  // namespace brick
