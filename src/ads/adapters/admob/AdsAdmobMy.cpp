/*
 * Runs loading and showing of banners, interstitials and rewarded ads for two AdMob adapters. A
 * load stores the caller's callback, raises a loading flag and calls the bridge; the outcome comes
 * back later as a channel event, whose handler settles the flags and then answers the callback,
 * moves to another unit or retries. The common base handles shows, rewarded ads and the
 * subscriptions, and each adapter adds its own choice of unit and its own reaction to a failed
 * load. Outcomes arrive only after onStart has subscribed, and the flags and callback slots are
 * shared by every step of a format.
 */
#include "ads/adapters/admob/AdsAdmobMy.h"

#include <exception>

#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsProcessCB.h"
#include "ads/mediation/ObjectAdsCf.h"
#include "engine/core/Log.h"
#include "engine/core/Split.h"

namespace orvex::sdk {
namespace {
using eng::splitAll;

// Even a very short delay moves the follow-up out of the event handler that asked for it.
constexpr float kFullAnswerDelay = 0.01f;  ///< seconds; interstitial ends and counted retries
constexpr float kGiftRetryDelay = 0.1f;    ///< seconds
constexpr int kSplashMin = 10;             ///< a splash unit needs this many characters

// The marker may stand anywhere in the text, and an empty id fails.
bool usable(const std::string& unit) {
    return unit.find("ca-app-pub") != std::string::npos;
}

}  // namespace

// The result is never empty, because `own` is added even when no item qualifies. For example
// "ca-app-1;x;ca-app-2" with own "ca-app-9" gives ca-app-1, ca-app-2, ca-app-9, and the adapter
// tries them in that order.
std::vector<AdsECPM> parseFloorUnits(const std::string& floor, const std::string& own) {
    std::vector<AdsECPM> out;
    for (std::string_view item : splitAll(floor, ';'))
        if (item.starts_with("ca-app")) out.emplace_back(std::string(item));
    out.emplace_back(own);
    return out;
}

// ---- shared -------------------------------------------------------------------------

void AdsAdmobCommon::onStart() {
    // Runs ahead of the guard below, so a repeated start rebuilds the unit lists but does not
    // subscribe a second time.
    beforeSubscribe();
    if (!subscriptions_.empty()) return;
    // Handlers hold this reference and test it on each call instead of using a bare `this`. The
    // channel calls copies of its handlers, so one can still run after it was unsubscribed.
    eng::Ref<AdsAdmobCommon> self(this);
    auto on = [&](AdmobEvent e, void (AdsAdmobCommon::*fn)(const std::string&)) {
        subscriptions_.emplace_back(e, channel().subscribe(e, [self, fn](const std::string& err) {
            if (AdsAdmobCommon* a = self.get()) (a->*fn)(err);
        }));
    };
    // Same as `on`, for handlers that take no error text.
    auto on0 = [&](AdmobEvent e, void (AdsAdmobCommon::*fn)()) {
        subscriptions_.emplace_back(e, channel().subscribe(e, [self, fn](const std::string&) {
            if (AdsAdmobCommon* a = self.get()) (a->*fn)();
        }));
    };
    on0(AdmobEvent::BNLoaded, &AdsAdmobCommon::OnBannerAdLoadedEvent);
    on(AdmobEvent::BNLoadFail, &AdsAdmobCommon::OnBannerAdLoadFailedEvent);
    on0(AdmobEvent::InterstitialLoaded, &AdsAdmobCommon::OnInterstitialLoadedEvent);
    on(AdmobEvent::InterstitialLoadFail, &AdsAdmobCommon::OnInterstitialFailedEvent);
    on0(AdmobEvent::InterstitialShowed, &AdsAdmobCommon::OnInterstitialDisplayedEvent);
    on(AdmobEvent::InterstitialFailedToShow, &AdsAdmobCommon::onInterstitialFailedToShow);
    on0(AdmobEvent::InterstitialDismissed, &AdsAdmobCommon::OnInterstitialDismissedEvent);
    on0(AdmobEvent::RewardLoaded, &AdsAdmobCommon::OnRewardedAdLoadedEvent);
    on(AdmobEvent::RewardLoadFail, &AdsAdmobCommon::OnRewardedAdFailedEvent);
    on(AdmobEvent::RewardFailedToShow, &AdsAdmobCommon::OnRewardedAdFailedToDisplayEvent);
    on0(AdmobEvent::RewardShowed, &AdsAdmobCommon::OnRewardedAdDisplayedEvent);
    on0(AdmobEvent::RewardDismissed, &AdsAdmobCommon::OnRewardedAdDismissedEvent);
    on0(AdmobEvent::RewardReward, &AdsAdmobCommon::OnRewardedAdReceivedRewardEvent);
}

void AdsAdmobCommon::onDestroy() {
    // The event lists are class-wide: a dead adapter must not stay in them.
    for (auto& [e, id] : subscriptions_)
        channel().unsubscribe(e, id);
    // An empty list also lets a later onStart subscribe again.
    subscriptions_.clear();
}

// Banners placed by rectangle are not offered here: the request fails at once and no state
// changes.
bool AdsAdmobCommon::showBanner(int, AdRect, AdCallBack cb) {
    sendState(cb, AD_LOAD_FAIL);
    return false;
}

void AdsAdmobCommon::hideBanner(int) {
    dicBanner[0].isBNShow = false;
    if (auto* b = bridge()) b->hideBanner();
}

// The bridge has no call to destroy a banner, so the view is hidden and the load state is reset.
void AdsAdmobCommon::destroyBanner(int) {
    BannerType& bn = dicBanner[0];
    bn.isBNLoading = false;
    bn.isBNloaded = false;
    bn.isBNHide = true;
    if (auto* b = bridge()) b->hideBanner();
}

bool AdsAdmobCommon::startShow(bool& loaded, AdCallBack& slot, AdCallBack cb, bool (AdsAdmobBridge::*show)(),
                               const char* what) {
    // The callback of an earlier show is dropped first, even if this call then finds nothing to
    // show.
    slot = nullptr;
    AdsAdmobBridge* b = bridge();
    if (!loaded || !b) return false;
    // Cleared before the plug-in is asked: one load serves one attempt to show, and after a
    // refusal the ad has to be loaded again.
    loaded = false;
    slot = std::move(cb);
    if (!(b->*show)()) {
        // Refused: not on screen, and nothing more will be said of this show.
        eng::log::debug("{}{} refused by the plug-in", tag(), what);
        slot = nullptr;
        return false;
    }
    return true;
}

// The flags are settled before the callback is answered, so a callback that shows the ad straight
// away finds it loaded.
void AdsAdmobCommon::onLoaded(int& tries, bool& loading, bool& loaded, AdCallBack& slot) {
    tries = 0;
    loading = false;
    loaded = true;
    takeAndSend(slot, AD_LOAD_OK);
}

bool AdsAdmobCommon::showFull(bool, AdCallBack cb) {
    // The retry count starts afresh only when there is an ad to show; a call with nothing loaded
    // leaves a running series of retries alone.
    if (isFullLoaded) FullTryLoad = 0;
    return startShow(isFullLoaded, cbFullShow, std::move(cb), &AdsAdmobBridge::showFull, "showFull");
}

void AdsAdmobCommon::OnInterstitialLoadedEvent() {
    onLoaded(FullTryLoad, isFullLoading, isFullLoaded, cbFullLoad);
}

// The waiting request is answered first, then the controller. The state is already final by then,
// so either may ask for another banner.
void AdsAdmobCommon::bannerDelivered() {
    BannerType& bn = dicBanner[0];
    bn.isBNloaded = true;
    bn.isBNLoading = false;
    BNTryLoad = 0;
    takeAndSend(cbBanner, AD_LOAD_OK);
    if (AdsHelper* h = controller()) h->onBannerLoadOk(adsType);
}

void AdsAdmobCommon::requestFull(const std::string& unit) {
    AdsAdmobBridge* b = bridge();
    if (usable(unit) && b) {
        // While this flag is up, loadFull only replaces the waiting callback and sends no second
        // request.
        isFullLoading = true;
        isFullLoaded = false;
        b->loadFull(unit);
        return;
    }
    isFullLoading = isFullLoaded = false;
    takeAndSend(cbFullLoad, AD_LOAD_FAIL);
}

// The count rises inside the delayed step and tryLoadFull compares it with toTryLoad, so the limit
// is checked before each new request.
void AdsAdmobCommon::retryFullLater() {
    post(
        [this] {
            ++FullTryLoad;
            tryLoadFull(false);
        },
        kFullAnswerDelay);
}

void AdsAdmobCommon::onInterstitialFailedToShow(const std::string&) {
    failFullShow(kFullAnswerDelay);
}

void AdsAdmobCommon::OnInterstitialDismissedEvent() {
    closeFullShow(kFullAnswerDelay);
}

// The newest callback replaces the waiting one, and a load in progress then answers that newer
// caller.
void AdsAdmobCommon::loadGift(AdCallBack cb) {
    cbGiftLoad = std::move(cb);
    if (isGiftLoaded || isGiftLoading) return;
    GiftTryLoad = 0;
    tryloadGift();
}

// Entry point for both the first request and the retries. With toTryLoad at 3, the counts 0, 1 and
// 2 each send a request, and the third failure raises the count to 3, which reports AD_LOAD_FAIL.
void AdsAdmobCommon::tryloadGift() {
    AdsAdmobBridge* b = bridge();
    if (GiftTryLoad < toTryLoad && b) {
        isGiftLoading = true;
        isGiftLoaded = false;
        b->loadGift(giftId);
        return;
    }
    takeAndSend(cbGiftLoad, AD_LOAD_FAIL);
}

void AdsAdmobCommon::OnRewardedAdLoadedEvent() {
    onLoaded(GiftTryLoad, isGiftLoading, isGiftLoaded, cbGiftLoad);
}

void AdsAdmobCommon::OnRewardedAdFailedEvent(const std::string&) {
    isGiftLoading = isGiftLoaded = false;
    post(
        [this] {
            ++GiftTryLoad;
            tryloadGift();
        },
        kGiftRetryDelay);
}

bool AdsAdmobCommon::showGift(AdCallBack cb) {
    return startShow(isGiftLoaded, cbGiftShow, std::move(cb), &AdsAdmobBridge::showGift, "showGift");
}

void AdsAdmobCommon::OnRewardedAdDisplayedEvent() {
    GiftTryLoad = 0;
    reportShown(cbGiftShow);
}

void AdsAdmobCommon::OnRewardedAdReceivedRewardEvent() {
    // Only notes that the reward was earned; the show's callback is not answered at this point.
    isRewardCom = true;
}

void AdsAdmobCommon::OnRewardedAdFailedToDisplayEvent(const std::string&) {
    failGiftShow();
}

void AdsAdmobCommon::OnRewardedAdDismissedEvent() {
    closeGiftShow();
}

// ---- primary adapter --------------------------------------------------------------

void AdsAdmobMy::InitAds() {
    if (auto* b = bridge()) b->Initialize();
    isEnable = true;
}

// The lists must exist before the first event can arrive, since the handlers index into them.
void AdsAdmobMy::beforeSubscribe() {
    initBanner();
    initFull();
}

// Without a controller or a configuration the floor string is empty, and the list then holds just
// bannerId.
void AdsAdmobMy::initBanner() {
    if (adsType != 0) return;
    AdsHelper* h = controller();
    std::string floor = h && h->currConfig ? h->currConfig->stepFloorECPMBanner : std::string();
    listBannerEcpm = parseFloorUnits(floor, bannerId);
    idxCurrEcpmBN = 0;
}

void AdsAdmobMy::initFull() {
    if (adsType != 0) return;
    AdsHelper* h = controller();
    std::string floor = h && h->currConfig ? h->currConfig->stepFloorECPMFull : std::string();
    listFullEcpm = parseFloorUnits(floor, fullId);
    idxCurrEcpmFull = 0;
}

// Returns true only when a unit that loaded earlier is put up at once. Otherwise the answer is
// false and, if a load was started, its outcome reaches the callback later.
bool AdsAdmobMy::showBanner(int, int pos, int width, AdCallBack cb, float dxCenter) {
    if (!isProcessShowBN) idxCurrEcpmBN = 0;
    BannerType& bn = dicBanner[0];
    bn.isBNShow = true;
    bn.posBanner = pos;
    bnWidth = width;
    _membnDxCenter = dxCenter;
    AdsAdmobBridge* b = bridge();
    // A walk through the units is already running: the new position is passed on, and the request
    // under way keeps its own callback.
    if (isProcessShowBN) {
        if (b) b->setBannerPos(pos, dxCenter);
        return false;
    }
    // The first loaded unit in list order wins. If the first has not loaded and the second has,
    // the second is shown and nothing is requested.
    for (auto& unit : listBannerEcpm) {
        if (!unit.isLoaded) continue;
        if (b) b->showBanner(unit.adsid, bn.posBanner, false, dxCenter);
        sendState(cb, AD_SHOW);
        return true;
    }
    loadBanner(0, std::move(cb));
    return false;
}

void AdsAdmobMy::loadBanner(int, AdCallBack cb) {
    cbBanner = std::move(cb);
    if (isProcessShowBN) return;
    BNTryLoad = 0;
    tryLoadBanner(0);
}

// Asks for the unit at the current index. The bridge's showBanner serves as the load request too,
// so the position and offset must be stored before this runs.
void AdsAdmobMy::tryLoadBanner(int) {
    AdsAdmobBridge* b = bridge();
    if (listBannerEcpm.empty() || !b) {
        takeAndSend(cbBanner, AD_LOAD_FAIL);
        return;
    }
    if (idxCurrEcpmBN >= int(listBannerEcpm.size())) idxCurrEcpmBN = 0;
    BannerType& bn = dicBanner[0];
    isProcessShowBN = true;
    bn.isBNLoading = true;
    bn.isBNloaded = false;
    b->showBanner(listBannerEcpm[size_t(idxCurrEcpmBN)].adsid, bn.posBanner, false, _membnDxCenter);
}

void AdsAdmobMy::OnBannerAdLoadedEvent() {
    // Only a load that belongs to a running walk marks a unit, because outside one the index does
    // not tell which unit delivered.
    if (isProcessShowBN && idxCurrEcpmBN < int(listBannerEcpm.size()))
        listBannerEcpm[size_t(idxCurrEcpmBN)].isLoaded = true;
    isProcessShowBN = false;
    bannerDelivered();
}

void AdsAdmobMy::OnBannerAdLoadFailedEvent(const std::string&) {
    if (!isProcessShowBN) return;
    BannerType& bn = dicBanner[0];
    bool success = false;
    // Hiding the banner clears isBNShow, so a failure after that ends the walk instead of trying
    // the remaining units.
    if (bn.isBNShow && idxCurrEcpmBN + 1 < int(listBannerEcpm.size())) {
        ++idxCurrEcpmBN;
        if (!listBannerEcpm[size_t(idxCurrEcpmBN)].isLoaded) {
            tryLoadBanner(0);
            return;
        }
        success = true;  // a unit that delivered before: shown again without a request
    }
    // The walk is closed before the answer is posted, so a callback that asks for a banner again
    // can start a new one.
    idxCurrEcpmBN = 0;
    isProcessShowBN = false;
    bn.isBNLoading = false;
    post([this, success] {
        AdsHelper* h = controller();
        if (success) {
            takeAndSend(cbBanner, AD_LOAD_OK);
            if (h) h->onBannerLoadOk(adsType);
        } else {
            takeAndSend(cbBanner, AD_LOAD_FAIL);
            if (h) h->onBannerLoadFail(adsType);
        }
    });
}

void AdsAdmobMy::loadFull(bool isSplash, AdCallBack cb) {
    // A splash id shorter than kSplashMin is treated as no splash request, and the load uses the
    // ordinary units.
    isSplash = isSplash && int(splashId.size()) >= kSplashMin;
    idxCurrEcpmFull = 0;
    cbFullLoad = std::move(cb);
    if (isFullLoaded || isFullLoading) return;  // answered by the next outcome
    FullTryLoad = 0;
    tryLoadFull(isSplash);
}

// Picks the splash unit, else the list entry at the current index, else fullId when the list has
// no such entry. Follow-up attempts pass false, so a splash request is not repeated as one.
void AdsAdmobMy::tryLoadFull(bool isSplash) {
    std::string unit;
    if (isSplash && int(splashId.size()) >= kSplashMin)
        unit = splashId;
    else if (idxCurrEcpmFull < int(listFullEcpm.size()))
        unit = listFullEcpm[size_t(idxCurrEcpmFull)].adsid;
    else
        unit = fullId;
    if (FullTryLoad >= toTryLoad) {
        takeAndSend(cbFullLoad, AD_LOAD_FAIL);
        return;
    }
    AdsHelper* h = controller();
    // Static-ads mode overrides whichever unit was picked above. requestFull still checks the id,
    // so one without the AdMob marker fails the load.
    if (h && h->isChangeToStaticAds && splashId.size() > 5) unit = splashId;
    requestFull(unit);
}

void AdsAdmobMy::OnInterstitialFailedEvent(const std::string&) {
    isFullLoading = isFullLoaded = false;
    // Moving on to the next unit is immediate and costs no try; only a failure of the last unit
    // counts. With three units and toTryLoad at 2, the requests go to units 0, 1, 2 and 2 again,
    // and then the load fails.
    if (idxCurrEcpmFull + 1 < int(listFullEcpm.size())) {
        ++idxCurrEcpmFull;
        tryLoadFull(false);
        return;
    }
    retryFullLater();
}

// ---- second adapter ---------------------------------------------------------------

bool AdsAdmobMyLow::showBanner(int, int pos, int width, AdCallBack cb, float dxCenter) {
    // Checked before anything is stored, so a missing or foreign unit leaves the banner state
    // untouched.
    if (!usable(bannerId)) {
        sendState(cb, AD_LOAD_FAIL);
        return false;
    }
    BannerType& bn = dicBanner[0];
    bn.isBNShow = true;
    bn.posBanner = pos;
    bnWidth = width;
    _membnDxCenter = dxCenter;
    loadBanner(0, std::move(cb));
    // Each call goes through a load, so nothing is on screen yet and the outcome comes through the
    // callback.
    return false;
}

void AdsAdmobMyLow::loadBanner(int, AdCallBack cb) {
    cbBanner = std::move(cb);
    if (dicBanner[0].isBNLoading) return;
    BNTryLoad = 0;
    tryLoadBanner(0);
}

void AdsAdmobMyLow::tryLoadBanner(int) {
    AdsAdmobBridge* b = bridge();
    if (!b) {
        takeAndSend(cbBanner, AD_LOAD_FAIL);
        return;
    }
    BannerType& bn = dicBanner[0];
    bn.isBNLoading = true;
    bn.isBNloaded = false;
    b->showBanner(bannerId, bn.posBanner, false, _membnDxCenter);
}

void AdsAdmobMyLow::OnBannerAdLoadedEvent() {
    bannerDelivered();
}

void AdsAdmobMyLow::OnBannerAdLoadFailedEvent(const std::string&) {
    BannerType& bn = dicBanner[0];
    // A failure that arrives with no request pending is ignored and does not use up a try.
    if (!bn.isBNLoading) return;
    bn.isBNLoading = false;
    ++BNTryLoad;
    // Retries go out at once and to the same unit. With toTryLoad at 2, the first failure sends a
    // second request and the second one posts AD_LOAD_FAIL.
    if (BNTryLoad < toTryLoad) {
        tryLoadBanner(0);
        return;
    }
    post([this] {
        takeAndSend(cbBanner, AD_LOAD_FAIL);
        if (AdsHelper* h = controller()) h->onBannerLoadFail(adsType);
    });
}

void AdsAdmobMyLow::loadFull(bool, AdCallBack cb) {
    cbFullLoad = std::move(cb);
    if (isFullLoaded || isFullLoading) return;
    FullTryLoad = 0;
    tryLoadFull(false);
}

void AdsAdmobMyLow::tryLoadFull(bool) {
    // With the tries used up no unit is asked for: the load fails as an unusable one does.
    requestFull(FullTryLoad < toTryLoad ? fullId : std::string());
}

void AdsAdmobMyLow::OnInterstitialFailedEvent(const std::string&) {
    isFullLoading = isFullLoaded = false;
    retryFullLater();
}

void AdsAdmobMyLow::loadGift(AdCallBack cb) {
    cbGiftLoad = std::move(cb);
    if (!usable(giftId)) {
        takeAndSend(cbGiftLoad, AD_LOAD_FAIL);
        return;
    }
    // The base method stores the callback in the same slot again. It takes its argument by value,
    // so moving out of the slot here does not lose it.
    AdsAdmobCommon::loadGift(std::move(cbGiftLoad));
}

}  // namespace orvex::sdk
