/*
 * Turns load and show requests into calls on MaxSdk and turns the SDK's events back into answers
 * for the callers. A load parks its callback in a slot, the try method starts the SDK, and the
 * event, queued to the main loop, reaches handleEvent, which updates the flags and empties the
 * slot. Loaded interstitials and rewarded ads first pass judge, which may hold or discard an ad of
 * the mediation's own demand, and answerLoad acts on that verdict. Loads fail until the SDK's
 * start event has set isAdsInited, so InitAds has to run first.
 */
#include "ads/adapters/max/AdsMax.h"

#include <exception>
#include <utility>

#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsProcessCB.h"
#include "ads/mediation/AdsTime.h"
#include "ads/mediation/ObjectAdsCf.h"
#include "engine/core/Log.h"

namespace orvex::sdk {
namespace {

constexpr int kNetMax = 6;
constexpr int kPreloadLevel = 99;               ///< above every level threshold
constexpr float kFirstPreloadDelay = 0.1f;      ///< seconds after the SDK started
constexpr float kRetryDelay = 0.1f;             ///< seconds before a failed load is tried again
constexpr float kFullCloseDelay = 0.05f;        ///< seconds before a hidden interstitial reports
constexpr const char* kOwnDemand = "AppLovin";  ///< the mediation's own demand
constexpr int kGiftLoadErrSeconds = 45;

MaxBannerPosition bannerPos(int pos) {
    return pos == TOP ? MaxBannerPosition::TopCenter : MaxBannerPosition::BottomCenter;
}

}  // namespace

// The search is case-sensitive and takes table order. "Google Ad Manager" does not contain "Google
// AdMob", so it passes the first row and gives 43; "AppLovin" and an empty name match no row and
// give 6.
int AdsMax::getAdsType(std::string_view name) {
    static const std::pair<const char*, int> kTable[] = {
        {"Google AdMob", 0},       {"Facebook", 1},    {"Nubra Ads", 2},
        {"AdColony", 40},          {"Chartboost", 41}, {"Fyber", 42},
        {"Google Ad Manager", 43}, {"InMobis", 44},    {"IronSource", 3},
        {"Mintegral", 45},         {"Tapjoy", 46},     {"Pangle", 47},
    };
    for (auto& [text, id] : kTable)
        if (name.find(text) != std::string_view::npos) return id;
    return kNetMax;
}

const ObjectAdsCf* AdsMax::config() const {
    AdsHelper* h = controller();
    return h ? h->currConfig.get() : nullptr;
}

// Strictly below: with levelShowAppLovin 5, level 4 is under the policy and level 5 is not.
// Without a config or a controller the answer is false, which switches the demand policy off.
bool AdsMax::belowFull() const {
    const ObjectAdsCf* cf = config();
    AdsHelper* h = controller();
    return cf && h && h->level4ApplovinFull < cf->levelShowAppLovin;
}

bool AdsMax::belowGift() const {
    const ObjectAdsCf* cf = config();
    AdsHelper* h = controller();
    return cf && h && h->level4ApplovinGift < cf->levelShowAppLovin;
}

// The level is read again on each call, so a hold ends when timewaitload has passed or as soon as
// the level reaches the threshold. With the default 60000, an ad held from 1000000 is still held
// at 1059999 and free at 1060000. A timeLoadFull4Wait of 0 means no hold, because the difference
// is then the whole epoch time.
bool AdsMax::holdFull() const {
    const ObjectAdsCf* cf = config();
    return cf && cf->stateShowAppLlovin == 1 && belowFull() &&
           adsNowMillis() - timeLoadFull4Wait < timewaitload;
}

bool AdsMax::holdGift() const {
    const ObjectAdsCf* cf = config();
    return cf && cf->stateShowAppLlovin == 1 && belowGift() &&
           adsNowMillis() - timeLoadGift4Wait < timewaitload;
}

bool AdsMax::ready(const std::string& unit, bool full) const {
    MaxSdk* sdk = MaxSdk::current();
    // An unset unit id counts as not ready, so callers can ask about splashId without checking
    // that one is configured.
    if (!sdk || unit.empty()) return false;
    return full ? sdk->isInterstitialReady(unit) : sdk->isRewardedAdReady(unit);
}

void AdsMax::postAnswer(AdCallBack& slot, AD_State state) {
    // The slot is emptied before the callback is posted. A callback that starts another load can
    // then store its own callback there, and a second answer to the same load finds nothing to
    // call. The explicit null is needed because a moved-from std::function has no guaranteed
    // state.
    AdCallBack cb = std::move(slot);
    slot = nullptr;
    if (cb) post([cb = std::move(cb), state] { cb(state); });
}

// ---- start-up ---------------------------------------------------------------------

void AdsMax::AdsAwake() {
    isEnable = true;
}

void AdsMax::InitAds() {
    isAdsInited = false;
    isEnable = true;
    MaxSdk* sdk = MaxSdk::current();
    if (!sdk) {
        eng::log::debug("ads max{} no SDK", adsType);
        return;
    }
    // One subscription for the adapter's life: a second start must not double every event.
    if (subscription_ < 0) {
        eng::Ref<AdsMax> self(this);
        // Subscribing comes before initializeSdk, so the start event cannot slip past. The handler
        // holds a Ref and looks it up on the main loop, where an adapter that is gone yields null.
        subscription_ = sdk->subscribe([self](const MaxEvent& e) {
            // The SDK's thread: nothing of the adapter is touched here.
            try {
                if (!AdsProcessCB::Exists()) return;
                // The event is captured by value because the reference belongs to the SDK's call
                // and the queue runs later.
                AdsProcessCB::Instance().Enqueue([self, e] {
                    if (AdsMax* a = self.get()) a->handleEvent(e);
                });
            } catch (const std::exception&) {
                // The queue went away with the scene: the event has no one to go to.
            }
        });
    }
    // One adapter, the one with id 6, starts the SDK. Another instance has just subscribed and
    // becomes ready through the same start event.
    if (adsType == kNetMax) {
        sdk->setSdkKey(appId);
        sdk->initializeSdk();
    }
}

void AdsMax::onDestroy() {
    if (MaxSdk* sdk = MaxSdk::current(); sdk && subscription_ >= 0) sdk->unsubscribe(subscription_);
    // Back to the value InitAds tests, so a later start subscribes again.
    subscription_ = -1;
}

void AdsMax::onSdkInitialized() {
    eng::log::debug("ads max{} init suc", adsType);
    isAdsInited = true;
    // Opens the gate in handleEvent: ad events that arrive before the start event are dropped.
    eventsStarted_ = true;
    if (adsType != kNetMax) return;
    post(
        [] {
            // The controller is looked up when the delay is over, since it may have gone by then.
            if (AdsHelper* h = AdsHelper::Instance) {
                h->loadFull4ThisTurn(false, kPreloadLevel, false, nullptr);
                h->loadGift4ThisTurn(kPreloadLevel, nullptr);
            }
        },
        kFirstPreloadDelay);
}

void AdsMax::handleEvent(const MaxEvent& e) {
    // Handled ahead of the gate below, because this event is what opens it and it needs no ad
    // unit.
    if (e.kind == MaxEvent::SdkInitialized) {
        onSdkInitialized();
        return;
    }
    // An empty id must not get through: it would equal a unit id that is not configured and be
    // taken for that format's event.
    if (!eventsStarted_ || e.adUnitId.empty()) return;
    const std::string& u = e.adUnitId;
    // Each instance receives the events of every unit, so the id decides whether an event is its
    // own. An event for another adapter's unit falls through without touching any state.
    bool banner = u == bannerId;
    bool full = u == fullId || u == splashId;
    bool gift = u == giftId;
    AdsHelper* h = controller();
    switch (e.kind) {
        case MaxEvent::BannerLoaded:
            if (!banner) return;
            postAnswer(cbBanner, AD_LOAD_OK);
            if (h) h->onBannerLoadOk(adsType);
            return;
        case MaxEvent::BannerLoadFailed:
            if (!banner) return;
            postAnswer(cbBanner, AD_LOAD_FAIL);
            if (h) h->onBannerLoadFail(adsType);
            return;
        case MaxEvent::InterstitialLoaded:
            if (full) onFullLoaded(e);
            return;
        case MaxEvent::InterstitialLoadFailed:
            if (!full) return;
            // The callback stays in cbFullLoad through the retries. With toTryLoad 2, the attempts
            // run at FullTryLoad 0 and 1; the second failure raises it to 2, and tryLoadFull then
            // answers AD_LOAD_FAIL. A retry asks for fullId, also after a failed splash unit.
            isFullLoading = isFullLoaded = false;
            post(
                [this] {
                    ++FullTryLoad;
                    tryLoadFull(false);
                },
                kRetryDelay);
            return;
        case MaxEvent::InterstitialDisplayed:
            if (full) reportShown(cbFullShow);
            return;
        case MaxEvent::InterstitialDisplayFailed: {
            if (full) failFullShow();
            return;
        }
        case MaxEvent::InterstitialHidden: {
            if (!full) return;
            isFullLoaded = false;
            closeFullShow(kFullCloseDelay);
            return;
        }
        case MaxEvent::RewardedLoaded:
            if (gift) onGiftLoaded(e);
            return;
        case MaxEvent::RewardedLoadFailed:
            if (!gift) return;
            isGiftLoading = isGiftLoaded = false;
            timeLoadGift = 0;
            tLoadGiftErr = kGiftLoadErrSeconds;
            post(
                [this] {
                    ++GiftTryLoad;
                    tryloadGift();
                },
                kRetryDelay);
            return;
        case MaxEvent::RewardedDisplayed:
            if (gift) reportShown(cbGiftShow);
            return;
        case MaxEvent::RewardedClicked:
        case MaxEvent::RewardedReceivedReward:
            if (gift) isRewardCom = true;
            return;
        case MaxEvent::RewardedDisplayFailed: {
            if (gift) failGiftShow();
            return;
        }
        case MaxEvent::RewardedHidden: {
            if (gift) closeGiftShow();
            return;
        }
        // Already dealt with above; the case keeps the switch complete over the event kinds.
        case MaxEvent::SdkInitialized:
            return;
    }
}

// ---- banner -----------------------------------------------------------------------

bool AdsMax::showBanner(int, int pos, int width, AdCallBack cb, float) {
    BannerType& b = dicBanner[0];
    // The wish, position and width are stored before any load, because tryLoadBanner reads them to
    // decide whether and where the new banner appears. On that path the method returns false even
    // though the banner may go on screen at once, and the callback is answered by the banner's
    // load event. For a banner already made, true is the answer and the callback is not used.
    b.isBNShow = true;
    b.posBanner = pos;
    bnWidth = width;
    if (!b.isBNloaded) {
        loadBanner(0, std::move(cb));
        return false;
    }
    if (MaxSdk* sdk = MaxSdk::current()) {
        sdk->updateBannerPosition(bannerId, bannerPos(b.posBanner));
        sdk->showBanner(bannerId);
    }
    b.isShowing = true;
    return true;
}

bool AdsMax::showBanner(int, AdRect, AdCallBack cb) {
    sendState(cb, AD_LOAD_FAIL);
    return false;
}

void AdsMax::loadBanner(int, AdCallBack cb) {
    cbBanner = std::move(cb);
    BNTryLoad = 0;
    tryLoadBanner(0);
}

void AdsMax::tryLoadBanner(int) {
    MaxSdk* sdk = MaxSdk::current();
    if (!isAdsInited || !sdk || BNTryLoad >= toTryLoad || bannerId.size() <= 4) {
        eng::log::debug("ads max{} tryLoadBanner not init", adsType);
        // One exit for an SDK that has not started, used-up tries and a bannerId of 4 characters
        // or fewer. On success nothing is answered here: cbBanner waits for BannerLoaded or
        // BannerLoadFailed.
        takeAndSend(cbBanner, AD_LOAD_FAIL);
        return;
    }
    BannerType& b = dicBanner[0];
    b.isBNLoading = false;
    // The banner counts as loaded once it is made: the SDK loads and refreshes it itself.
    b.isBNloaded = true;
    sdk->createBanner(bannerId, bannerPos(b.posBanner));
    BNTryLoad = 0;
    // A banner made ahead of time has to be hidden explicitly; showBanner brings it up later
    // through its loaded branch.
    if (!b.isBNShow) {
        b.isShowing = false;
        sdk->hideBanner(bannerId);
        return;
    }
    if (bnWidth > 0) sdk->setBannerWidth(bannerId, float(bnWidth));
    if (b.isShowing)
        sdk->updateBannerPosition(bannerId, bannerPos(b.posBanner));
    else
        b.isShowing = true;
    sdk->showBanner(bannerId);
}

void AdsMax::hideBanner(int) {
    BannerType& b = dicBanner[0];
    b.isBNShow = false;
    b.isShowing = false;
    if (bannerId.size() >= 4)
        if (MaxSdk* sdk = MaxSdk::current()) sdk->hideBanner(bannerId);
}

void AdsMax::destroyBanner(int type) {
    // The SDK's banner is hidden, not released. Clearing isBNloaded makes the next showBanner go
    // through tryLoadBanner and create it again.
    hideBanner(type);
    BannerType& b = dicBanner[0];
    b.isBNLoading = false;
    b.isBNloaded = false;
}

void AdsMax::loadNative(AdCallBack cb) {
    sendState(cb, AD_LOAD_FAIL);
}

bool AdsMax::showNative(AdRect, AdCallBack cb) {
    sendState(cb, AD_LOAD_FAIL);
    return false;
}

// ---- interstitial -----------------------------------------------------------------

void AdsMax::loadFull(bool isSplash, AdCallBack cb) {
    isSplash = splashUnit(isSplash);
    // Refills the discard budget on each request. With tryloadApplovin 1 in mode 3, the first
    // own-demand ad below the level is thrown away and the next one is accepted.
    if (const ObjectAdsCf* cf = config()) fullReloadWithApplovin = cf->tryloadApplovin;
    cbFullLoad = std::move(cb);
    if (!isFullLoading && !isFullLoaded) {
        FullTryLoad = 0;
        tryLoadFull(isSplash);
        return;
    }
    if (!isFullLoaded) return;  // in flight: its events answer
    // A held ad is reported as AD_LOAD_OK_WAIT: it exists, but getFullLoaded gives 0 until the
    // hold ends.
    if (holdFull()) {
        postAnswer(cbFullLoad, AD_LOAD_OK_WAIT);
        return;
    }
    if (getFullLoaded(isSplash) > 0)
        takeAndSend(cbFullLoad, AD_LOAD_OK);
    else
        postAnswer(cbFullLoad, AD_LOAD_OK_WAIT);
}

void AdsMax::tryLoadFull(bool isSplash) {
    MaxSdk* sdk = MaxSdk::current();
    if (isAdsInited && sdk && FullTryLoad < toTryLoad && fullId.size() > 4) {
        isFullLoading = true;
        isFullLoaded = false;
        // The serving network is unknown until the loaded event names it.
        adsFullSubType = -1;
        sdk->loadInterstitial(isSplash && splashId.size() > 9 ? splashId : fullId);
        return;
    }
    takeAndSend(cbFullLoad, AD_LOAD_FAIL);
}

// Mode 2 is accepted here and takes effect later, in getGiftLoaded. Although the method is const,
// it writes through its references: a discard uses up one of discardsLeft, and a hold stamps
// heldSince, which holdFull and holdGift measure from.
AdsMax::Verdict AdsMax::judge(const MaxEvent& e, bool below, int& discardsLeft, int64_t& heldSince) const {
    const ObjectAdsCf* cf = config();
    if (!cf || e.networkName != kOwnDemand || !below) return Verdict::Accept;
    if (cf->stateShowAppLlovin == 3 && discardsLeft > 0) {
        --discardsLeft;
        return Verdict::Discard;
    }
    if (cf->stateShowAppLlovin == 1) {
        heldSince = adsNowMillis();
        return Verdict::Hold;
    }
    return Verdict::Accept;
}

void AdsMax::answerLoad(Verdict verdict, AdCallBack& slot, const std::string& unit, bool full,
                        const std::function<void()>& reload) {
    if (!slot) return;  // nobody waits: a discarded ad is simply dropped
    switch (verdict) {
        case Verdict::Hold:
            postAnswer(slot, AD_LOAD_OK_WAIT);
            break;
        case Verdict::Discard:
            // The slot is left filled, so the event of the new load answers the same caller.
            reload();  // the caller keeps waiting for this load
            break;
        case Verdict::Accept: {
            const ObjectAdsCf* cf = config();
            // With loadOtherWhenLoadedApplovinButNotReady set, a loaded ad that the SDK does not
            // report as ready is answered as AD_LOAD_OK_WAIT.
            bool notReady = cf && cf->loadOtherWhenLoadedApplovinButNotReady != 0 && !ready(unit, full);
            postAnswer(slot, notReady ? AD_LOAD_OK_WAIT : AD_LOAD_OK);
            break;
        }
    }
}

void AdsMax::onFullLoaded(const MaxEvent& e) {
    nameFullCurr = e.networkName;
    adsFullSubType = getAdsType(e.networkName);
    // Cleared before judge, which sets it again only for a hold; otherwise the previous ad's hold
    // would apply to this one.
    timeLoadFull4Wait = 0;
    Verdict verdict = judge(e, belowFull(), fullReloadWithApplovin, timeLoadFull4Wait);
    FullTryLoad = 0;
    isFullLoading = false;
    isFullLoaded = verdict != Verdict::Discard;
    // Has to come last: on a discard it calls tryLoadFull, which checks FullTryLoad and sets
    // isFullLoading, and the assignments above would undo that.
    answerLoad(verdict, cbFullLoad, e.adUnitId, true, [this] { tryLoadFull(false); });
}

// Gives 0 for nothing to show, 1 for the full unit and 2 for the splash unit. The requested unit
// is asked first and the other stands in: a splash request with only fullId ready gives 1.
int AdsMax::getFullLoaded(bool isSplash) {
    isSplash = splashUnit(isSplash);
    if (!isFullLoaded) return 0;
    int r = 0;
    if (isSplash)
        r = ready(splashId, true) ? 2 : ready(fullId, true) ? 1 : 0;
    else
        r = ready(fullId, true) ? 1 : ready(splashId, true) ? 2 : 0;
    if (r != 0 && holdFull()) r = 0;
    return r;
}

bool AdsMax::showFull(bool isSplash, AdCallBack cb) {
    isSplash = splashUnit(isSplash);
    cbFullShow = nullptr;
    int r = getFullLoaded(isSplash);
    MaxSdk* sdk = MaxSdk::current();
    if (r == 0 || !sdk) return false;
    FullTryLoad = 0;
    isFullLoaded = false;
    // Stored before the SDK is told to show, so the display events find it. When the method
    // returns false, the callback is not called.
    cbFullShow = std::move(cb);
    // The unit that is ready, whichever the call asked for.
    sdk->showInterstitial(r == 2 ? splashId : fullId);
    return true;
}

// ---- rewarded ---------------------------------------------------------------------

void AdsMax::loadGift(AdCallBack cb) {
    cbGiftLoad = std::move(cb);
    if (const ObjectAdsCf* cf = config()) giftReloadWithApplovin = cf->tryloadApplovin;
    if (!isGiftLoading && !isGiftLoaded) {
        GiftTryLoad = 0;
        tryloadGift();
        return;
    }
    if (isGiftLoading) return;
    if (holdGift())
        postAnswer(cbGiftLoad, AD_LOAD_OK_WAIT);
    else
        takeAndSend(cbGiftLoad, AD_LOAD_OK);
}

void AdsMax::tryloadGift() {
    MaxSdk* sdk = MaxSdk::current();
    if (isAdsInited && sdk && GiftTryLoad < toTryLoad && giftId.size() > 4) {
        isGiftLoading = true;
        isGiftLoaded = false;
        sdk->loadRewardedAd(giftId);
        // Start time of the load in flight; the loaded and failed events set it back to 0.
        timeLoadGift = adsNowMillis();
        return;
    }
    takeAndSend(cbGiftLoad, AD_LOAD_FAIL);
}

void AdsMax::onGiftLoaded(const MaxEvent& e) {
    timeLoadGift = 0;
    timeLoadGift4Wait = 0;
    isGiftLoading = false;
    isGiftLoaded = true;  // also a discarded one, until the new load starts
    nameGiftCurr = e.networkName;
    tLoadGiftErr = kGiftLoadErrSeconds;
    GiftTryLoad = 0;
    Verdict verdict = judge(e, belowGift(), giftReloadWithApplovin, timeLoadGift4Wait);
    answerLoad(verdict, cbGiftLoad, giftId, false, [this] { tryloadGift(); });
}

bool AdsMax::getGiftLoaded() {
    if (!isGiftLoaded || !ready(giftId, false)) return false;
    if (holdGift()) return false;
    const ObjectAdsCf* cf = config();
    // Mode 2 withholds a rewarded ad below the level whichever network filled it, since
    // nameGiftCurr is not looked at here. showGift asks this method first, so it refuses as well.
    if (cf && cf->stateShowAppLlovin == 2 && belowGift()) return false;
    return true;
}

bool AdsMax::showGift(AdCallBack cb) {
    MaxSdk* sdk = MaxSdk::current();
    if (!getGiftLoaded() || !sdk) return false;
    cbGiftShow = std::move(cb);
    isGiftLoaded = false;
    sdk->showRewardedAd(giftId);
    return true;
}

}  // namespace orvex::sdk
