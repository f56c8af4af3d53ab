/*
 * Takes a house open ad from its stored text to the screen. loadMyOpenAds restores and pre-loads
 * the campaign, downMyopenAds fetches its files, and showMyOpenAds spends one unit of the stored
 * budget and picks the static popup or the player. A creative must be downloaded, loaded through
 * MyAdsOpenBridge and confirmed by onLoaded before it can show, so addCbMyOpenAds has to run ahead
 * of any load. The popup fills in its image later and opens the store link on a tap.
 */
#include "ads/openads/MyOpenAdsHouse.h"

#include <filesystem>

#include "ads/mediation/AdsHost.h"
#include "ads/openads/MyAdsOpenBridge.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"

namespace orvex::sdk {
namespace {

// Links must be longer than this: 10 characters count as no link, 11 pass.
constexpr size_t kMinLink = 10;
constexpr float kCloseDelay = 3;  ///< seconds before the close button of a static ad
constexpr int kImageW = 720, kImageH = 1280;

eng::PrefStore& prefs() {
    return eng::Engine::current()->prefs();
}

}  // namespace

std::string MyOpenAdsHouse::cachePath() const {
    return AdsHost::current().cachePath(myAdsOpen.linkAds);
}

void MyOpenAdsHouse::addCbMyOpenAds() {
    // The listener lists are static and nothing here removes entries, so a second pass would
    // double each reaction. The first listener captures this, so the object must live as long as
    // events can be raised.
    if (subscribed_) return;
    subscribed_ = true;
    MyAdsOpenBridge::onLoaded.push_back([this] {
        eng::log::debug("orvkit: Sdkmanager onMyAdsOpenLoaded");
        isMyAdsOpenLoaded = true;
    });
    MyAdsOpenBridge::onLoadFail.push_back(
        [](const std::string&) { eng::log::debug("orvkit: Sdkmanager onMyAdsOpenLoadFail"); });
    MyAdsOpenBridge::onOpen.push_back([] { eng::log::debug("orvkit: Sdkmanager onMyAdsOpenOpen"); });
    MyAdsOpenBridge::onClose.push_back([] { eng::log::debug("orvkit: Sdkmanager onMyAdsOpenClose"); });
}

void MyOpenAdsHouse::loadCreative() {
    // The creative is a data file for the player; it is only ever handed to the player.
    std::string path = cachePath();
    // The path is captured by value because myAdsOpen may hold another campaign when the download
    // ends. The bridge is looked up only then, as it may have gone.
    AdsHost::current().downloadText(myAdsOpen.linkAds, [path](int ready) {
        if (ready == 1)
            if (MyAdsOpenBridge* b = MyAdsOpenBridge::Instance()) b->load(path, true);
    });
}

void MyOpenAdsHouse::loadMyOpenAds() {
    std::string data = prefs().getString("my_open_ads_data_mem", "");
    // Reset first, because fromString overwrites only the fields it finds and changes nothing when
    // the text is too short.
    myAdsOpen = MyOpenAdsOb{};
    myAdsOpen.fromString(data);
    int budget = prefs().getInt("my_open_ads_show_count_mem", 0);
    eng::log::debug("orvkit: Sdkmanager loadMyOpenAds data={}, countshow={}", data, budget);
    if (budget <= 0 || myAdsOpen.status <= 0 || myAdsOpen.linkAds.size() <= kMinLink) return;
    if (myAdsOpen.isStatic == 1) {
        AdsHost::current().downloadImg(myAdsOpen.linkAds);
        return;
    }
    std::error_code ec;
    // With the error_code overload a file system error does not throw; it reads as a missing file
    // and leads to a download.
    if (std::filesystem::exists(cachePath(), ec)) {
        if (MyAdsOpenBridge* b = MyAdsOpenBridge::Instance()) b->load(cachePath(), true);
    } else {
        loadCreative();
    }
}

void MyOpenAdsHouse::downMyopenAds() {
    eng::log::debug("orvkit: Sdkmanager downMyopenAds");
    if (myAdsOpen.linkAds.size() > kMinLink) {
        if (myAdsOpen.isStatic == 1)
            AdsHost::current().downloadImg(myAdsOpen.linkAds);
        else
            loadCreative();
    }
    // Checked apart from linkAds, so the button image is fetched even when the ad link is too
    // short.
    if (myAdsOpen.btNo.size() > kMinLink) AdsHost::current().downloadImg(myAdsOpen.btNo);
}

bool MyOpenAdsHouse::showMyOpenAds() {
    eng::log::debug("orvkit: Sdkmanager showMyOpenAds");
    int budget = prefs().getInt("my_open_ads_show_count_mem", 0);
    eng::log::debug("orvkit: Sdkmanager showMyOpenAds countshow={}", budget);
    if (budget <= 0) return false;
    // The unit is spent before the remaining checks: with a budget of 3 and a creative not yet
    // loaded, 2 is stored and the call returns false.
    prefs().setInt("my_open_ads_show_count_mem", budget - 1);  // spent from here on
    if (myAdsOpen.status <= 0 || myAdsOpen.linkAds.size() <= kMinLink) return false;
    eng::log::debug("orvkit: Sdkmanager showMyOpenAds isStatic={}, isload={}", myAdsOpen.isStatic,
                    isMyAdsOpenLoaded ? "True" : "False");
    if (myAdsOpen.isStatic == 1) {
        MyOpenAdsStaticCtrl* popup = MyOpenAdsStaticCtrl::Instance();
        if (!popup) return false;
        popup->Show();
        // Status 1 allows the close button; any other positive status leaves it hidden.
        popup->initAds(myAdsOpen.status == 1, myAdsOpen.linkAds, myAdsOpen.linkStore);
        return true;
    }
    if (!isMyAdsOpenLoaded) return false;
    // Status 2 passes a flagBtNo of 0, any other positive status 1.
    MyAdsOpenBridge* b = MyAdsOpenBridge::Instance();
    // The player's answer: a refused creative is not on screen.
    return b && b->show(cachePath(), myAdsOpen.status == 2 ? 0 : 1, 0);
}

void MyOpenAdsStaticCtrl::describe(eng::Fields& f) {
    BasePopup::describe(f);
    f("isClose", isClose);
    f("btCclose", btCclose);
    f("imgBg", imgBg);
}

void MyOpenAdsStaticCtrl::onCreate() {
    BasePopup::onCreate();
    // The listeners hold a Ref and test it, since a click may come after the popup is gone.
    eng::Ref<MyOpenAdsStaticCtrl> self(this);
    if (auto* img = imgBg.get())
        if (auto* b = img->object().get<eng::UiButton>())
            b->addListener([self] {
                if (self) self->onClickAds();
            });
    if (auto* close = btCclose.get())
        if (auto* b = close->get<eng::UiButton>())
            b->addListener([self] {
                if (self) self->OnCloseClick();
            });
}

void MyOpenAdsStaticCtrl::initAds(bool close, const std::string& imgurl, const std::string& linkstore) {
    _link = linkstore;
    // Hidden on each call, so a button left active by an earlier display does not carry over.
    if (auto* b = btCclose.get()) b->setActive(false);
    if (close) start(showCloseLater());
    eng::Ref<MyOpenAdsStaticCtrl> self(this);
    AdsHost::current().loadImageTexture(imgurl, kImageW, kImageH, [self](std::shared_ptr<eng::Sprite> s) {
        // The image arrives later: the popup may be gone by then, and a null sprite leaves the
        // current picture in place.
        if (auto* c = self.get())
            if (auto* img = c->imgBg.get(); img && s) img->setSprite(std::move(s));
    });
}

eng::Routine MyOpenAdsStaticCtrl::showCloseLater() {
    co_await eng::seconds(kCloseDelay);
    // Looked up after the wait, because the button may have vanished in those 3 seconds.
    if (auto* b = btCclose.get()) b->setActive(true);
}

void MyOpenAdsStaticCtrl::onClickAds() {
    // With isClose set, a tap closes the popup even when no close button is offered; an empty link
    // makes closing the only effect.
    if (isClose) OnCloseClick();
    if (!_link.empty()) AdsHost::current().gotoLink(_link);
}

}  // namespace orvex::sdk
