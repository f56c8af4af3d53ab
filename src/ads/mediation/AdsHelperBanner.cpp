// The controller's banner waterfall with its watchdog, the native-ad rotation and the
// house banner text.
#include <string>
#include <vector>

#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsHost.h"
#include "ads/mediation/AdsProcessCB.h"
#include "ads/mediation/AdsTime.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"

namespace orvex::sdk {
namespace {
using eng::splitAll;

constexpr float kBannerRetryDelay = 0.001f;    ///< seconds
constexpr float kBannerWatchPeriod = 20.f;     ///< seconds
constexpr int64_t kBannerRefreshMs = 60000;    ///< a loaded banner counts as fresh this long
constexpr int64_t kBannerFailRetryMs = 20000;  ///< a failed banner is retried after this long
constexpr size_t kMinHouseBannerText = 6;
constexpr int kHouseBannerW = 640, kHouseBannerH = 100;

}  // namespace

// Starts a fresh waterfall with the stored placement. The two lists are built only while both are
// empty, so later calls reuse them. countBNLoad holds the tries left in the current list: the
// circle's size, or the size of listStepShowBNRe when the circle is empty.
void AdsHelper::showBanner(AD_BANNER_POS location, int width, float dx) {
    // A missing preference reads as 0, so by default the build version holds nothing back.
    if (host().androidBuildVersion() < eng::Engine::current()->prefs().getInt("android_build_ver_show_bn", 0))
        return;
    if (isNoAdsTime()) return;
    typeBn = 0;
    isShowBanner = true;
    bnLocation = location;
    bannerWidth = width;
    dxCenter = dx;
    if (listStepShowBNCircle.empty() && listStepShowBNRe.empty()) buildListBanner();
    if (idxBNShowCircle >= int(listStepShowBNCircle.size())) idxBNShowCircle = 0;
    idxBNLoad = 0;
    if (!listStepShowBNCircle.empty()) {
        stepBNLoad = 0;
        countBNLoad = int(listStepShowBNCircle.size());
    } else {
        stepBNLoad = 1;
        countBNLoad = int(listStepShowBNRe.size());
    }
    showBNCircle();
}

// Tries one adapter per call; a failed load calls back in for the next. With two circle entries,
// one entry in listStepShowBNRe and idxBNShowCircle at 1, successive failures try circle[1],
// circle[0] and re[0]. The call after that finds countBNLoad at 0 and logs the error. Null entries
// use up a try and the loop goes on.
void AdsHelper::showBNCircle() {
    AdsBase* ad = nullptr;
    while (!ad && countBNLoad > 0) {
        if (stepBNLoad == 0) {
            auto& circle = listStepShowBNCircle;
            if (circle.empty()) {
                stepBNLoad = 1;
                idxBNLoad = 0;
                countBNLoad = int(listStepShowBNRe.size());
                continue;
            }
            if (idxBNShowCircle >= int(circle.size())) idxBNShowCircle = 0;
            ad = circle[size_t(idxBNShowCircle)].get();
            // The rotation index outlives the waterfall, so the next showBanner begins after the
            // last circle adapter tried. idxBNLoad, by contrast, goes back to 0 each time.
            idxBNShowCircle = (idxBNShowCircle + 1) % int(circle.size());
            if (--countBNLoad <= 0) {
                stepBNLoad = 1;
                idxBNLoad = 0;
                countBNLoad = int(listStepShowBNRe.size());
            }
        } else {
            auto& re = listStepShowBNRe;
            if (!re.empty()) {
                if (idxBNLoad >= int(re.size())) idxBNLoad = 0;
                ad = re[size_t(idxBNLoad)].get();
                idxBNLoad = (idxBNLoad + 1) % int(re.size());
            }
            --countBNLoad;
        }
    }
    if (!ad) {
        host().logEvent("ErrShowBanner");
        return;
    }
    eng::Ref<AdsHelper> self(this);
    // While isShowBNAdsMob is set, an adapter whose adsType is not 0 is hidden and passed over.
    // The pass has already cost one try, so these queued calls end when the tries run out. The
    // queued call checks isShowBanner again because the banner may be hidden in between.
    if (isShowBNAdsMob && ad->adsType != 0) {
        ad->hideBanner(0);
        AdsProcessCB::Instance().Enqueue(
            [self] {
                if (self && self->isShowBanner) self->showBNCircle();
            },
            kBannerRetryDelay);
    } else {
        ad->showBanner(
            typeBn, bnLocation, bannerWidth,
            [self](AD_State state) {
                AdsHelper* h = self.get();
                if (!h) return;
                if (state == AD_LOAD_FAIL) {
                    if (h->isShowBanner) h->showBNCircle();
                } else if (state == AD_LOAD_OK || state == AD_SHOW) {
                    // A negative stateMybanner makes showMyBanner stop, and also makes it drop a
                    // house picture that is still loading.
                    h->stateMybanner = -1;
                }
            },
            dxCenter);
    }
    // The flag lets one watchdog loop start, however often the waterfall runs. Both times are set
    // first so that the loop measures from now.
    if (!isCallReloadBanner) {
        isCallReloadBanner = true;
        tbnLoadFail = tbnLoadOk = adsNowMillis();
        start(bannerWatchdog());
    }
}

// Wakes every 20 seconds and acts on what onBannerLoadOk and onBannerLoadFail recorded. A failure
// 5 seconds before a wake-up is too young then (5000 < 20000) and is retried at the next one, at
// 25000 ms. Wake-ups without internet change nothing.
eng::Routine AdsHelper::bannerWatchdog() {
    for (;;) {
        co_await eng::seconds(kBannerWatchPeriod);
        if (!host().isInternetReachable()) continue;
        int64_t now = adsNowMillis();
        if (statusLoadBanner == 1 && now - tbnLoadOk > kBannerRefreshMs) {
            // With the status at 0 neither branch applies until an adapter reports a load or a
            // failure again.
            statusLoadBanner = 0;
            tbnLoadOk = tbnLoadFail = now;
        } else if (statusLoadBanner == -1 && now - tbnLoadFail >= kBannerFailRetryMs && !isLoadBannerok) {
            statusLoadBanner = 0;
            tbnLoadFail = now;
            if (isShowBanner) {
                destroyBanner(0);
                // destroyBanner clears the wish; the fresh waterfall sets it again.
                showBanner(AD_BANNER_POS(bnLocation), bannerWidth, dxCenter);
            }
        }
    }
}

void AdsHelper::hideBanner(int type) {
    // Cleared before the adapters are called, because failure callbacks and queued retries read it
    // to decide whether to go on.
    isShowBanner = false;
    for (auto& [id, ad] : listAds)
        if (ad) ad->hideBanner(type);
}

void AdsHelper::destroyBanner(int type) {
    isShowBanner = false;
    for (auto& [id, ad] : listAds)
        if (ad) {
            ad->hideBanner(type);
            ad->destroyBanner(type);
        }
}

void AdsHelper::onBannerLoadOk(int) {
    tbnLoadOk = tbnLoadFail = adsNowMillis();
    statusLoadBanner = 1;
    isLoadBannerok = true;
}

void AdsHelper::onBannerLoadFail(int) {
    // Repeated failures keep the time of the first one. Otherwise a run of failing adapters would
    // keep pushing the watchdog's retry back.
    if (statusLoadBanner == -1) return;
    tbnLoadFail = adsNowMillis();
    statusLoadBanner = -1;
}

// ---- native ads -------------------------------------------------------------------

void AdsHelper::showNative(float x, float y, float width, float height) {
    // Entries left from an earlier call are used up first. With A, B and C, if A fails and B
    // loads, the next call tries C and the one after it rebuilds the list.
    if (listStepShowNative.empty()) buildListNative();
    posNative = AdRect{x, y, width, height};
    isShowNatie = true;
    idxNative = 0;
    nextNative();
}

void AdsHelper::nextNative() {
    // The rotation consumes the list; the next showNative that finds it empty rebuilds it.
    while (!listStepShowNative.empty()) {
        AdsBase* ad = listStepShowNative.front().get();
        // Removed before the adapter is asked, so a failure answered inside showNative moves on to
        // the next entry instead of meeting this one again.
        listStepShowNative.erase(listStepShowNative.begin());
        if (!ad) continue;
        eng::Ref<AdsHelper> self(this);
        ad->showNative(posNative, [self](AD_State state) {
            if (state == AD_LOAD_FAIL && self && self->isShowNatie) self->nextNative();
        });
        return;
    }
}

void AdsHelper::hideNative() {
    // Stops a late load failure from bringing up the next native ad.
    isShowNatie = false;
    for (auto& [id, ad] : listAds)
        if (ad) ad->hideNative();
}

// ---- house banner -----------------------------------------------------------------

void AdsHelper::showMyBanner(eng::UiButton* button) {
    if (!button) return;
    eng::Ref<AdsHelper> self(this);
    // The button is the house banner's own: its one listener opens the banner's link.
    button->removeAllListeners();
    // The link is read at click time, so a value stored later by readMyBanner is the one opened.
    button->addListener([self] {
        if (AdsHelper* h = self.get()) h->host().gotoLink(h->actionBanner);
    });
    // The button stays inactive until the picture has arrived and been set.
    button->interactable = false;
    if (imgBanner.size() <= 2) readMyBanner();
    if (stateMybanner < 0 || imgBanner.size() <= 3) return;
    eng::Ref<eng::UiButton> target(button);
    host().loadImageTexture(
        imgBanner, kHouseBannerW, kHouseBannerH, [self, target](std::shared_ptr<eng::Sprite> picture) {
            AdsHelper* h = self.get();
            eng::UiButton* b = target.get();
            // A network banner that showed meanwhile keeps the place.
            if (!h || !b || !picture || h->stateMybanner < 0) return;
            eng::UiImage* img = b->image ? b->image.get() : b->object().get<eng::UiImage>();
            if (img) img->setSprite(std::move(picture));
            b->interactable = true;
        });
}

// Expects the picture and the link separated by a semicolon. Empty parts are dropped, so
// ";;a.png;go" gives "a.png" and "go". Text that is too short or has fewer than two parts leaves
// the earlier values in place.
void AdsHelper::readMyBanner() {
    std::string text = eng::Engine::current()->prefs().getString("key_my_banner", "");
    if (text.size() < kMinHouseBannerText) return;
    std::vector<std::string_view> parts;
    for (std::string_view part : splitAll(text, ';'))
        if (!part.empty()) parts.push_back(part);
    if (parts.size() >= 2) {
        imgBanner = parts[0];
        actionBanner = parts[1];
    }
}

}  // namespace orvex::sdk
