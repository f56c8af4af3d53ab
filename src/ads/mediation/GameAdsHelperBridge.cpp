/*
 * Turns native messages, which arrive as a method name and a text, into calls on the ad helper,
 * the ad host and the consent code. Open-ad messages are posted to the AdsProcessCB queue and run
 * at a later drain, while the others are handled inside onMessage. An open ad shown through
 * showFull freezes game time, and the state callback given to that call releases it. One
 * registered instance handles messages at a time.
 */
#include "ads/mediation/GameAdsHelperBridge.h"

#include "ads/billboards/AdmixHelper.h"
#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsHost.h"
#include "ads/mediation/AdsProcessCB.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace orvex::sdk {
namespace {
constexpr int kOpenAdLevel = 99;
constexpr float kResumeCheckDelay = 2;  ///< seconds after the app came back
constexpr size_t kMinConsentLength = 10;
}  // namespace

// The first component wins. A later one keeps its own name, and its onMessage answers false.
void GameAdsHelperBridge::onCreate() {
    if (Instance) return;
    Instance = this;
    object().setName("GameAdsHelperBridge");
}

// Only the registered component clears the pointer, so destroying a duplicate leaves the working
// one in place.
void GameAdsHelperBridge::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Queues a member call with its own copy of the text. The action holds a Ref and tests it when it
// runs, so it does nothing once the component is gone. AdsProcessCB::Instance() throws when the
// scene has no queue.
void GameAdsHelperBridge::post(void (GameAdsHelperBridge::*fn)(const std::string&), std::string description) {
    eng::Ref<GameAdsHelperBridge> self(this);
    AdsProcessCB::Instance().Enqueue([self, fn, description = std::move(description)] {
        if (GameAdsHelperBridge* b = self.get()) (b->*fn)(description);
    });
}

// Answers true for a known method name even when there is no AdsHelper to act on it, and false for
// an unknown name.
bool GameAdsHelperBridge::onMessage(std::string_view method, std::string_view arg) {
    if (Instance != this) return false;
    std::string description(arg);
    AdsHelper* ads = AdsHelper::Instance;
    if (method == "showOpenAd") {
        post(&GameAdsHelperBridge::_showOpenAds, description);
    } else if (method == "showOpenAdsRe") {
        post(&GameAdsHelperBridge::_showOpenAdsRe, description);
    } else if (method == "onShowOpenNative") {
        post(&GameAdsHelperBridge::_onShowOpenNative, description);
    } else if (method == "requestIDFACallBack") {
        eng::log::info("orvkit: GameAdsHelperBridge requestIDFACallBack={}", description);
        // The answer text is only logged; initAds runs whatever it says.
        if (ads) ads->initAds();
    } else if (method == "gameIsResignActive") {
        eng::log::info("GameAdsHelperBridge gameIsResignActive");
        if (ads) {
            // Only 1 moves to 2, so other values and repeated resign notices change nothing. A 2
            // is what makes gameIsBecomeActive schedule the delayed check.
            if (ads->statuschekAdsFullErr == 1) ads->statuschekAdsFullErr = 2;
            if (ads->statuschekAdsGiftErr == 1) ads->statuschekAdsGiftErr = 2;
        }
    } else if (method == "gameIsBecomeActive") {
        eng::log::info("GameAdsHelperBridge gameIsBecomeActive");
        if (ads && (ads->statuschekAdsFullErr == 2 || ads->statuschekAdsGiftErr == 2))
            invoke("waitCheckAdsCloseErr", kResumeCheckDelay, [this] { waitCheckAdsCloseErr(); });
    } else if (method == "AndroidCBOnShowCMP" || method == "iOSCBOnShowCMP") {
        eng::log::info("orvkit: GameAdsHelperBridge {}", method);
        AdmixHelper::onShowCmpNative();
    } else if (method == "AndroidCBCMP" || method == "iOSCBCMP") {
        eng::log::info("orvkit: GameAdsHelperBridge {}={}", method, description);
        // The comparison is strict: a text of 10 characters is only logged, one of 11 is passed
        // on.
        if (description.size() > kMinConsentLength) AdmixHelper::onCMPOK(description);
    } else {
        return false;
    }
    return true;
}

void GameAdsHelperBridge::waitCheckAdsCloseErr() {
    eng::log::debug("GameAdsHelperBridge waitCheckAdsCloseErr");
    // The helper is looked up again because it may have changed during the delay.
    if (AdsHelper* ads = AdsHelper::Instance) ads->waitStatusAdsCloseErr();
}

// Runs the gates first, then tries the house ad, the interstitial and the platform ad in that
// order, stopping at the first that shows. A request stopped by a gate leaves isFirst as it was.
void GameAdsHelperBridge::_showOpenAds(const std::string& description) {
    eng::log::debug("orvkit: call _showOpenAds={}", description);
    AdsHelper* ads = AdsHelper::Instance;
    AdsHost& host = AdsHost::current();
    bool showing = ads && ads->isAdsShowing;
    bool allow = host.isAlowShowOpen();
    // Reset before the gates below, so the skip is spent even when another gate would have stopped
    // this request anyway.
    if (!allow) host.setAlowShowOpen(true);  // the one-shot skip is used up
    eng::log::debug("orvkit: _showOpenAds isAdsShowing={}", showing ? "True" : "False");
    if (!allow || showing || !ads || ads->isShowOpenAds(false) <= 0) return;
    // A house ad that went on screen ends the route here, and so does a host without the core.
    if (host.hasSdkCore() && !host.showMyOpenAds()) {
        eng::Ref<GameAdsHelperBridge> self(this);
        bool shown =
            ads->showFull(isFirst, kOpenAdLevel, false, false, "OpenAds", true, false, [self](AD_State s) {
                if (GameAdsHelperBridge* b = self.get()) b->onOpenAdState(s);
            });
        // Time is frozen only when showFull reports success, because only then is a closing state
        // expected to release it.
        if (shown) {
            host.openAdPause(true);
            world().setTimeScale(0);
        } else if (ads->currConfig && ads->currConfig->OpenAdShowtype == 3) {
            host.showAppOpenAd(false);
        }
    }
    // Reached once the gates are passed, whether or not an ad was shown.
    isFirst = false;
}

// Undoes the freeze from _showOpenAds. Other states are ignored, so the game stays paused while
// the ad is still up. The scale becomes 1 whatever it was before the ad.
void GameAdsHelperBridge::onOpenAdState(AD_State state) {
    if (state != AD_CLOSE && state != AD_SHOW_FAIL) return;
    AdsHost::current().openAdPause(false);
    world().setTimeScale(1);
}

void GameAdsHelperBridge::_showOpenAdsRe(const std::string& description) {
    eng::log::debug("orvkit: call _showOpenAdsRe={}", description);
    AdsHelper* ads = AdsHelper::Instance;
    // This message counts only for show type 2; the gates in _showOpenAds still apply after it.
    if (ads && ads->currConfig && ads->currConfig->OpenAdShowtype == 2) _showOpenAds(description);
}

void GameAdsHelperBridge::_onShowOpenNative(const std::string& description) {
    eng::log::debug("orvkit: call _onShowOpenNative={}", description);
    // A close is logged as "show_ads_open_onAdClose". Reports other than the two tested here leave
    // only the debug line.
    if (description == "onAdClose")
        AdsHost::current().logEvent("show_ads_open_" + description);
    else if (description == "onFirstAdOpen")
        AdsHost::current().onFirstAdShow();
}

}  // namespace orvex::sdk
