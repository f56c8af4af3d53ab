/*
 * Draws placeholder adverts in the engine's UI and runs their life cycle. build() makes the banner
 * and the full-screen panel once, both hidden, and the show methods only fill in texts and switch
 * objects on. A full-screen advert goes through openFull(), which freezes the time scale, and ends
 * in closeFull(), which restores it and reports back. kind_, rewarded_ and left_ decide between
 * them whether the close button counts and whether onFrame() has a countdown to run.
 */
#include "platform/desktop/PretendAdScreen.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace plat {
namespace {

// One panel style for every placeholder: the game's paper panel with ink lettering.
constexpr const char* kPanel = "art/ui/panel.svg?border=40,40,40,40";
constexpr const char* kButton = "art/ui/button_green.svg?border=40,40,40,30";
constexpr const char* kCloseIcon = "art/ui/icon_close.svg";
constexpr const char* kAdIcon = "art/ui/icon_ad.svg";
const eng::Color kInk = eng::Color::hex(0x3a2414ff);
const eng::Color kPaperLine = eng::Color::hex(0x6b4222ff);
const eng::Color kBackdrop{0.09f, 0.06f, 0.04f, 0.82f};
constexpr int kSortingOrder = 30000;  ///< above every game canvas

std::shared_ptr<eng::Sprite> sprite(const char* path) {
    // A failed load is logged and gives a null pointer, which image() passes on to setSprite() as
    // it is.
    std::string err;
    auto s = eng::Sprite::load(path, err);
    if (!s) eng::log::warn("pretend ads: {}", err);
    return s;
}

eng::UiRect* rectOf(eng::SceneObject* o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos,
                    glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f)) {
    auto* r = o->add<eng::UiRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    r->pivot = pivot;
    return r;
}

eng::SceneObject* child(eng::SceneObject* parent, std::string name) {
    return parent->world().create(std::move(name), parent);
}

eng::UiImage* image(eng::SceneObject* o, const char* path, eng::ImageType type, bool blocks) {
    auto* img = o->add<eng::UiImage>();
    img->setSprite(sprite(path));
    img->type = type;
    // `blocks` is true for the panels and the close button and false for the icons on them, so an
    // icon is no pointer target of its own in front of its button.
    img->raycastTarget = blocks;
    return img;
}

eng::UiText* text(eng::SceneObject* o, std::string s, float size, eng::Color color,
                  eng::FontFace face = eng::FontFace::Black) {
    auto* t = o->add<eng::UiText>();
    t->text = std::move(s);
    t->fontSize = size;
    t->color = color;
    t->face = face;
    return t;
}

}  // namespace

PretendAdScreen& PretendAdScreen::of(eng::World& world) {
    // Looking for an existing screen first keeps one per world, so callers share the same banner,
    // advert state and callbacks.
    if (auto* existing = world.findObjectOfType<PretendAdScreen>(true)) return *existing;
    auto* o = world.create("PretendAdScreen");
    return *o->add<PretendAdScreen>();
}

PretendAdScreen& PretendAdScreen::current() {
    // An engine must be current here, as the pointer is used without a test.
    return of(eng::Engine::current()->world());
}

void PretendAdScreen::onCreate() {
    build();
}

void PretendAdScreen::build() {
    eng::SceneObject* root = &object();
    root->add<eng::UiRect>()->stretch();
    root->add<eng::Canvas>()->sortingOrder = kSortingOrder;

    // The banner: a slim paper strip with the advert mark, 90 units tall.
    eng::SceneObject* bn = child(root, "Banner");
    rectOf(bn, {0.5f, 0}, {0.5f, 0}, {0, 8}, {760, 96}, {0.5f, 0});
    image(bn, kPanel, eng::ImageType::Sliced, true);
    eng::SceneObject* bnIcon = child(bn, "Icon");
    rectOf(bnIcon, {0, 0.5f}, {0, 0.5f}, {58, 0}, {60, 60});
    image(bnIcon, kAdIcon, eng::ImageType::Simple, false)->preserveAspect = true;
    eng::SceneObject* bnText = child(bn, "Text");
    rectOf(bnText, {0, 0}, {1, 1}, {30, 0}, {-120, -20});
    text(bnText, "Advert", 44, kInk);
    eng::SceneObject* bnNote = child(bn, "Note");
    rectOf(bnNote, {1, 0.5f}, {1, 0.5f}, {-92, 0}, {150, 40});
    text(bnNote, "placeholder", 24, kPaperLine, eng::FontFace::Bold);
    bn->setActive(false);
    banner_ = bn;

    // The full-screen advert: a backdrop that swallows every pointer and one panel.
    eng::SceneObject* full = child(root, "FullScreen");
    full->add<eng::UiRect>()->stretch();
    full->add<eng::UiImage>()->color = kBackdrop;
    eng::SceneObject* panel = child(full, "Panel");
    rectOf(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1040, 620});
    image(panel, kPanel, eng::ImageType::Sliced, true);
    eng::SceneObject* icon = child(panel, "Icon");
    rectOf(icon, {0.5f, 1}, {0.5f, 1}, {0, -130}, {128, 128});
    image(icon, kAdIcon, eng::ImageType::Simple, false)->preserveAspect = true;
    eng::SceneObject* title = child(panel, "Title");
    rectOf(title, {0.5f, 1}, {0.5f, 1}, {0, -260}, {900, 110});
    text(title, "Advert", 96, kInk);
    eng::SceneObject* kind = child(panel, "Kind");
    rectOf(kind, {0.5f, 1}, {0.5f, 1}, {0, -350}, {900, 60});
    // The text starts empty because each show method writes its own kind of advert into it through
    // kindText_.
    kindText_ = text(kind, "", 40, kPaperLine, eng::FontFace::Bold);
    eng::SceneObject* count = child(panel, "Countdown");
    rectOf(count, {0.5f, 0}, {0.5f, 0}, {0, 120}, {700, 80});
    countText_ = text(count, "", 52, kInk);
    eng::SceneObject* close = child(panel, "Close");
    // The button has the same anchor and offset as the countdown, so the two take turns: onFrame()
    // empties the countdown text before it shows the button.
    rectOf(close, {0.5f, 0}, {0.5f, 0}, {0, 120}, {300, 120});
    image(close, kButton, eng::ImageType::Sliced, true);
    auto* btn = close->add<eng::UiButton>();
    // The listener goes through pressClose() and not closeFull(), so a click obeys the same rule
    // as a call from a test.
    btn->addListener([this] { pressClose(); });
    eng::SceneObject* closeIcon = child(close, "Icon");
    rectOf(closeIcon, {0.5f, 0.5f}, {0.5f, 0.5f}, {-70, 8}, {64, 64});
    image(closeIcon, kCloseIcon, eng::ImageType::Simple, false);
    eng::SceneObject* closeText = child(close, "Text");
    rectOf(closeText, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 8}, {150, 70});
    auto* ct = text(closeText, "Close", 44, eng::Color::hex(0xffffffff));
    ct->outlineWidth = 4;
    ct->outlineColor = eng::Color::hex(0x1e5a12ff);
    // Hidden until an advert may be closed. closeFull() hides it again, and showRewarded() relies
    // on that, since it doesn't touch the button itself.
    close->setActive(false);
    closeBtn_ = close;
    full->setActive(false);
    full_ = full;
    fullTitle_ = title;
}

void PretendAdScreen::showBanner(bool top) {
    eng::SceneObject* bn = banner_.get();
    if (!bn) return;
    bannerTop_ = top;
    auto* r = bn->get<eng::UiRect>();
    // Anchor and pivot move to the same edge, and the offset changes sign with it: y is 1 with -8
    // at the top, 0 with 8 at the bottom. Calling this on a visible banner just moves it.
    float y = top ? 1.f : 0.f;
    r->anchorMin = r->anchorMax = {0.5f, y};
    r->pivot = {0.5f, y};
    r->anchoredPosition = {0, top ? -8.f : 8.f};
    bn->setActive(true);
}

void PretendAdScreen::hideBanner() {
    if (eng::SceneObject* bn = banner_.get()) bn->setActive(false);
}

bool PretendAdScreen::bannerVisible() const {
    eng::SceneObject* bn = banner_.get();
    return bn && bn->activeSelf();
}

eng::SceneObject* PretendAdScreen::closeButton() const {
    return closeBtn_.get();
}

void PretendAdScreen::openFull(Kind kind) {
    kind_ = kind;
    // Keep the time scale the game had (an open ad may have frozen it already).
    savedTimeScale_ = world().timeScale();
    world().setTimeScale(0);
    if (auto* f = full_.get()) f->setActive(true);
}

void PretendAdScreen::closeFull() {
    // State, objects and time scale are put back before the callback runs, so `closed` finds no
    // advert up and may open the next one.
    kind_ = Kind::None;
    if (auto* f = full_.get()) f->setActive(false);
    if (auto* c = closeBtn_.get()) c->setActive(false);
    world().setTimeScale(savedTimeScale_);
    // The callback is moved to a local and the member cleared, because a std::function that was
    // moved from has no specified content. Clearing onReward_ as well means an advert closed
    // before its countdown ended never pays out.
    auto closed = std::move(onClosed_);
    onClosed_ = nullptr;
    onReward_ = nullptr;
    if (closed) closed();
}

void PretendAdScreen::showInterstitial(std::function<void()> onShown, std::function<void()> onClosed) {
    // An advert already up is closed first. That runs its own onClosed and restores the time
    // scale, which openFull() then saves again for the new one.
    if (fullScreenShowing()) closeFull();
    if (auto* t = kindText_.get()) t->text = "Interstitial placeholder";
    if (auto* t = countText_.get()) t->text = "";
    // Reset so that countdownLeft() gives 0 here, even when this replaces a rewarded advert
    // stopped halfway.
    left_ = 0;
    onClosed_ = std::move(onClosed);
    openFull(Kind::Interstitial);
    // Nothing to earn: the player may close it at once.
    if (auto* c = closeBtn_.get()) c->setActive(true);
    if (onShown) onShown();
}

void PretendAdScreen::showRewarded(std::function<void()> onShown, std::function<void()> onReward,
                                   std::function<void()> onClosed) {
    if (fullScreenShowing()) closeFull();
    if (auto* t = kindText_.get()) t->text = "Rewarded placeholder";
    left_ = kRewardSeconds;
    // Must be cleared for each new advert: a value left over from the last one would stop
    // onFrame() from counting and let pressClose() through at once.
    rewarded_ = false;
    if (auto* t = countText_.get()) t->text = fmt::format("Reward in {}", int(std::ceil(left_)));
    onReward_ = std::move(onReward);
    onClosed_ = std::move(onClosed);
    openFull(Kind::Rewarded);
    if (onShown) onShown();
}

void PretendAdScreen::pressClose() {
    // Does nothing with no advert up or while a reward is still being counted down; an
    // interstitial passes at any time.
    if (kind_ == Kind::None || (kind_ == Kind::Rewarded && !rewarded_)) return;
    closeFull();
}

void PretendAdScreen::onFrame() {
    // Once rewarded_ is set this returns early, so the reward is given once although the advert
    // stays up until it is closed.
    if (kind_ != Kind::Rewarded || rewarded_) return;
    // Real time: the game's clock stands still while the advert is up.
    left_ = std::max(0.f, left_ - time().unscaledDelta);
    // Rounding up keeps a started second on show: 2.4 left reads "Reward in 3" and 0.5 reads
    // "Reward in 1". The max() above keeps a long frame from taking the count below 0.
    if (auto* t = countText_.get()) t->text = fmt::format("Reward in {}", int(std::ceil(left_)));
    if (left_ > 0) return;
    rewarded_ = true;
    if (auto* t = countText_.get()) t->text = "";
    if (auto* c = closeBtn_.get()) c->setActive(true);
    // The reward runs last, with the close button already showing and onReward_ empty, so a
    // callback that closes this advert or opens another isn't overwritten by the rest of this
    // method.
    auto reward = std::move(onReward_);
    onReward_ = nullptr;
    if (reward) reward();
}

}  // namespace plat
