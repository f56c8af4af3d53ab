/*
 * Answers ad requests without serving an ad: a banner, interstitial or rewarded load parks the
 * caller's callback in a shared slot, and the matching try method hands it AD_LOAD_FAIL. Shows
 * return false, so a caller can move on at once. The subclasses vary the banner bookkeeping and,
 * in AdsMoPub, what a load does before the start event has come.
 */
#include "ads/adapters/inactive/AdsInactive.h"

namespace orvex::sdk {

void AdsInactive::loadBanner(int type, AdCallBack cb) {
    cbBanner = std::move(cb);
    // The new callback has already replaced the stored one, so a load in progress would answer the
    // latest caller.
    if (dicBanner[slot(type)].isBNLoading) return;
    BNTryLoad = 0;
    tryLoadBanner(type);
}

void AdsInactive::tryLoadBanner(int) {
    takeAndSend(cbBanner, AD_LOAD_FAIL);
}

bool AdsInactive::showBanner(int type, int, int, AdCallBack cb, float) {
    if (marksWanted_) dicBanner[slot(type)].isBNShow = true;
    sendState(cb, AD_LOAD_FAIL);
    return false;
}

bool AdsInactive::showBanner(int, AdRect, AdCallBack cb) {
    sendState(cb, AD_LOAD_FAIL);
    return false;
}

void AdsInactive::hideBanner(int type) {
    dicBanner[slot(type)].isBNShow = false;
}

void AdsInactive::destroyBanner(int) {}

void AdsInactive::loadNative(AdCallBack cb) {
    if (nativeFails_) sendState(cb, AD_LOAD_FAIL);
}

bool AdsInactive::showNative(AdRect, AdCallBack cb) {
    if (nativeFails_) sendState(cb, AD_LOAD_FAIL);
    return false;
}

void AdsInactive::loadFull(bool isSplash, AdCallBack cb) {
    cbFullLoad = std::move(cb);
    if (isFullLoading || isFullLoaded) return;
    FullTryLoad = 0;
    this->isSplash = isSplash;
    tryLoadFull(isSplash);
}

void AdsInactive::tryLoadFull(bool) {
    takeAndSend(cbFullLoad, AD_LOAD_FAIL);
}

bool AdsInactive::showFull(bool, AdCallBack) {
    // Drops a callback left from an earlier show. The one passed in is not called: false is the
    // whole answer.
    cbFullShow = nullptr;
    return false;
}

void AdsInactive::loadGift(AdCallBack cb) {
    cbGiftLoad = std::move(cb);
    if (isGiftLoading || isGiftLoaded) return;
    GiftTryLoad = 0;
    tryloadGift();
}

void AdsInactive::tryloadGift() {
    takeAndSend(cbGiftLoad, AD_LOAD_FAIL);
}

bool AdsInactive::showGift(AdCallBack) {
    cbGiftShow = nullptr;
    return false;
}

void AdsNubra::tryLoadBanner(int type) {
    dicBanner[type].isBNloaded = false;
    AdsInactive::tryLoadBanner(type);
}

void AdsNubra::hideBanner(int type) {
    dicBanner[type].isBNShow = false;
    dicBanner[type].isBNloaded = false;
}

void AdsIron::hideBanner(int) {
    dicBanner[0].isBNShow = false;
    dicBanner[0].isShowing = false;
}

void AdsInactive::dropSlotZero() {
    // A virtual call: AdsIron's version also clears isShowing, while AdsMoPub runs the base one,
    // which clears isBNShow alone.
    hideBanner(0);
    dicBanner[0].isBNLoading = false;
    dicBanner[0].isBNloaded = false;
}

void AdsMoPub::loadBanner(int type, AdCallBack cb) {
    if (!isInitSdk) {
        isWaitLoadBanner = true;
        sendState(cb, AD_LOAD_FAIL);
        return;
    }
    AdsInactive::loadBanner(type, std::move(cb));
}

void AdsMoPub::loadFull(bool isSplash, AdCallBack cb) {
    if (!isInitSdk) {
        isWaitLoadFull = true;
        sendState(cb, AD_LOAD_FAIL);
        return;
    }
    // Splash is kept only with a splashId of 10 characters or more; with 9 the request goes on as
    // an ordinary interstitial.
    AdsInactive::loadFull(isSplash && splashId.size() > 9, std::move(cb));
}

void AdsMoPub::loadGift(AdCallBack cb) {
    if (!isInitSdk) {
        isWaitLoadGift = true;
        sendState(cb, AD_LOAD_FAIL);
        return;
    }
    AdsInactive::loadGift(std::move(cb));
}

void AdsMoPub::OnSdkInitializedEvent(const std::string&) {
    // Set before the repeats, which would otherwise take the waiting branch again. They pass no
    // callback, since the first callers already got AD_LOAD_FAIL. A waiting banner is just
    // unmarked.
    isInitSdk = true;
    isWaitLoadBanner = false;
    if (isWaitLoadFull) loadFull(false, nullptr);
    if (isWaitLoadGift) loadGift(nullptr);
}

bool AdsAdmob::showBanner(int type, int pos, int width, AdCallBack cb, float dxCenter) {
    dicBanner[type].posBanner = pos;
    bnWidth = width;
    return AdsInactive::showBanner(type, pos, width, std::move(cb), dxCenter);
}

}  // namespace orvex::sdk
