/*
 * Connects the SDK's image link, popup host and display bridge to the foundation helpers and the
 * engine. ServiceWiring owns one of each and installs their addresses, so calls through them
 * arrive here while the service lives. The display calls on a scene object look up the component
 * they need and do nothing, or report failure, when it is absent. Debug labels are pooled: a
 * before-frame callback hides the last frame's, and drawing takes them up again in order.
 * showPromoTile reaches the service through the current engine, so installServiceWiring must run
 * before tiles can appear.
 */
#include "app/wiring/ServiceWiring.h"

#include "engine/core/Log.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "foundation/net/DownLoadUtil.h"
#include "foundation/net/ImageLoader.h"
#include "foundation/screens/BasePopup.h"

namespace brick {

using namespace orvex::sdk;

namespace {
constexpr int kTextData = 0, kImageData = 1, kBinaryData = 2;
}

// ---- images -----------------------------------------------------------------------

std::filesystem::path FoundationImageLink::cacheFile(const std::string& url) {
    // The file name is derived exactly as in cachedSprite, so both refer to the same cache entry
    // for a URL.
    return std::filesystem::path(DownLoadUtil::pathCache()) / ImageLoader::url2nameData(url, kImageData);
}
void FoundationImageLink::loadImageTexture(const std::string& url, int width, int height) {
    // No completion callback is passed, so the caller gets no word of when the load ends.
    ImageLoader::loadImageTexture(url, width, height, nullptr);
}
void FoundationImageLink::loadImageSprite(const std::string& url, int width, int height,
                                          std::function<void(std::shared_ptr<eng::Sprite>)> done) {
    ImageLoader::LoadImageSprite(url, width, height, std::move(done));
}
std::shared_ptr<eng::Sprite> FoundationImageLink::cachedSprite(const std::string& url, int width,
                                                               int height) {
    if (url.empty()) return nullptr;
    // Reads the cache only and starts no download; a null result means the caller has to load the
    // image another way.
    auto texture =
        ImageLoader::loadTexttureFromCache(ImageLoader::url2nameData(url, kImageData), width, height);
    return texture ? ImageLoader::CreateSprite(texture) : nullptr;
}
void FoundationImageLink::download(const std::string& url, bool isText) {
    if (isText)
        DownLoadUtil::downloadText(url, "", nullptr);
    else
        DownLoadUtil::downloadData(url, "", nullptr);
    (void)kTextData;
    (void)kBinaryData;
}

// ---- popups -----------------------------------------------------------------------

void FrameworkPopupHost::show(eng::SceneObject& popup) {
    if (auto* p = popup.get<GamePlugins::BasePopup>()) {
        p->Show();
        return;
    }
    popup.setActive(true);
}
void FrameworkPopupHost::hide(eng::SceneObject& popup) {
    // A framework popup that is not showing skips Hide and is simply deactivated below, like a
    // popup without BasePopup.
    if (auto* p = popup.get<GamePlugins::BasePopup>(); p && p->isShowed) {
        p->Hide();
        return;
    }
    popup.setActive(false);
}

// ---- display ----------------------------------------------------------------------

EngineDisplayBridge::EngineDisplayBridge(eng::Engine& engine) : engine_(engine) {
    // The callback keeps this object's address, so the bridge must stay where it is for as long as
    // the engine runs frames.
    engine.beforeFrame.push_back([this] { newFrame(); });
}

Drevak::ScreenMetrics EngineDisplayBridge::screen() const {
    Drevak::ScreenMetrics m;
    m.width = eng::Screen::width();
    m.height = eng::Screen::height();
    m.dpi = eng::Screen::dpi();
    // For example, on a screen 1000 high, a safe area with y 80 and height 900 gets a bottom
    // offset of 1000 - 80 - 900 = 20.
    eng::PixelRect safe = eng::Screen::safeArea();
    // The engine measures from the top; the helpers from the bottom.
    m.safeArea = {safe.x, float(m.height) - safe.y - safe.h, safe.w, safe.h};
    return m;
}

bool EngineDisplayBridge::setUpperAnchor(eng::SceneObject& rect, glm::vec2 anchorMax) {
    auto* r = rect.get<eng::UiRect>();
    if (!r) return false;
    r->anchorMax = anchorMax;
    return true;
}

bool EngineDisplayBridge::refreshLayoutGroup(eng::SceneObject& group) {
    auto* g = group.get<eng::LayoutGroup>();
    if (!g) return false;
    g->rebuild();
    return true;
}

std::optional<Drevak::ScreenRect> EngineDisplayBridge::cameraViewport(eng::SceneObject& camera) {
    auto* c = camera.get<eng::Camera2D>();
    if (!c) return std::nullopt;
    // The engine packs the viewport in a four-part vector: z is the width and w the height.
    return Drevak::ScreenRect{c->viewport.x, c->viewport.y, c->viewport.z, c->viewport.w};
}

bool EngineDisplayBridge::setCameraViewport(eng::SceneObject& camera, const Drevak::ScreenRect& v) {
    auto* c = camera.get<eng::Camera2D>();
    if (!c) return false;
    c->viewport = {v.x, v.y, v.width, v.height};
    return true;
}

// The canvas is made at the first label and made again if its object has since been destroyed,
// which the reference shows by turning null.
eng::Canvas* EngineDisplayBridge::canvas() {
    if (auto* c = canvas_.get()) return c;
    eng::SceneObject* o = engine_.world().create("DebugLabels");
    o->add<eng::UiRect>()->stretch();
    auto* c = o->add<eng::Canvas>();
    c->sortingOrder = kDebugCanvasOrder;
    canvas_ = c;
    labels_.clear();
    return c;
}

void EngineDisplayBridge::newFrame() {
    // Labels are hidden rather than destroyed so that drawDebugLabel can reuse them; one whose
    // object is already gone is skipped.
    for (int i = 0; i < used_ && i < int(labels_.size()); ++i)
        if (auto* t = labels_[size_t(i)].get()) t->object().setActive(false);
    used_ = 0;
}

void EngineDisplayBridge::drawDebugLabel(const Drevak::DebugLabel& label) {
    eng::Canvas* c = canvas();
    // One canvas unit is one pixel, so the label's box is used as it is.
    c->referenceResolution = {float(eng::Screen::width()), float(eng::Screen::height())};
    // used_ is the next free slot. A label is built only when the pool has no such slot or the
    // slot's object is gone. After a frame with three labels, a frame with two reuses slots 0 and
    // 1 and leaves the third hidden.
    if (used_ >= int(labels_.size()) || !labels_[size_t(used_)]) {
        eng::SceneObject* o = engine_.world().create("DebugLabel", &c->object());
        auto* r = o->add<eng::UiRect>();
        // Anchor and pivot both sit at the parent's top left corner, so the position set below is
        // the offset of the label's own top left corner.
        r->anchorMin = r->anchorMax = {0, 1};
        r->pivot = {0, 1};
        auto* t = o->add<eng::UiText>();
        t->alignX = -1;
        t->alignY = 1;
        // A lost label is replaced in its own slot, which keeps the others at their indices.
        if (used_ < int(labels_.size()))
            labels_[size_t(used_)] = t;
        else
            labels_.emplace_back(t);
    }
    eng::UiText* t = labels_[size_t(used_++)].get();
    t->object().setActive(true);
    auto* r = t->object().get<eng::UiRect>();
    // The box's y runs down from the top while UI positions grow upwards, hence the sign: a box at
    // (10, 20) is placed at (10, -20).
    r->anchoredPosition = {label.box.x, -label.box.y};
    r->sizeDelta = {label.box.width, label.box.height};
    t->text = label.text;
    // A size of zero or less means unspecified and becomes 14.
    t->fontSize = label.fontSize > 0 ? float(label.fontSize) : 14.0f;
    t->face = label.bold ? eng::FontFace::Black : eng::FontFace::Bold;
    t->color = label.color;
}

namespace {
// A failed load is logged and gives null, which the callers hand on to setSprite as it is.
std::shared_ptr<eng::Sprite> loadSprite(std::string_view path) {
    std::string error;
    auto s = eng::Sprite::load(path, error);
    if (!s) eng::log::error("display: sprite {}: {}", path, error);
    return s;
}
}  // namespace

bool EngineDisplayBridge::hasSpriteRenderer(eng::SceneObject& obj) {
    return obj.get<eng::SpriteRenderer>() != nullptr;
}
void EngineDisplayBridge::setSprite(eng::SceneObject& obj, std::string_view sprite) {
    if (auto* r = obj.get<eng::SpriteRenderer>()) r->setSprite(loadSprite(sprite));
}
void EngineDisplayBridge::setSpriteColor(eng::SceneObject& obj, const eng::Color& color) {
    if (auto* r = obj.get<eng::SpriteRenderer>()) r->color = color;
}
bool EngineDisplayBridge::hasUiImage(eng::SceneObject& obj) {
    return obj.get<eng::UiImage>() != nullptr;
}
void EngineDisplayBridge::setUiImageEnabled(eng::SceneObject& obj, bool enabled) {
    if (auto* i = obj.get<eng::UiImage>()) i->setEnabled(enabled);
}
void EngineDisplayBridge::setUiImageSprite(eng::SceneObject& obj, std::string_view sprite, bool nativeSize) {
    auto* i = obj.get<eng::UiImage>();
    if (!i) return;
    i->setSprite(loadSprite(sprite));
    // Comes after setSprite because the native size is taken from the sprite now in place.
    if (nativeSize) i->setNativeSize();
}

// ---- installation -----------------------------------------------------------------

ServiceWiring::ServiceWiring(eng::Engine& engine) : display(engine) {
    // The installed pointers refer to members of this object, so it must not be moved or copied
    // while they are in use.
    ImageLink::install(&images);
    PopupHost::install(&popups);
    Drevak::setDisplayBridge(&display);
}
ServiceWiring::~ServiceWiring() {
    // Removed only if it is still this link, so one installed later by someone else stays in
    // place.
    if (ImageLink::current() == &images) ImageLink::install(nullptr);
    PopupHost::install(nullptr);
    if (Drevak::displayBridge() == &display) Drevak::setDisplayBridge(nullptr);
}

void showPromoTile(eng::SceneObject& tile) {
    eng::Engine* engine = eng::Engine::current();
    auto* wiring = engine ? engine->service<ServiceWiring>() : nullptr;
    if (!wiring) {
        // With no engine or no service there is no rotation to choose a game, so the tile is
        // hidden instead of being left unfilled.
        tile.setActive(false);
        return;
    }
    // Climbs to the root object, whose name is the rotation's key; tiles at any depth under one
    // root therefore share a rotation.
    const eng::SceneObject* top = &tile;
    while (top->parent())
        top = top->parent();
    // The map creates the rotation the first time a root name is seen and keeps it for the
    // service's lifetime, so its state carries over when the screen is opened again.
    wiring->promoTiles[top->name()].show(tile);
}

void installServiceWiring(eng::Engine& engine) {
    // A second call returns here, so the bridges are not installed twice and the before-frame
    // callback is not added again.
    if (engine.service<ServiceWiring>()) return;
    engine.addService<ServiceWiring>(engine);
}

}  // namespace brick
