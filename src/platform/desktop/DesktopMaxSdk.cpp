/*
 * Plays a mediation network without any network: calls update a little state on the caller's
 * thread, and their outcome comes back as MaxEvents that emit posts to thread_ for the subscribed
 * handlers. A unit's behaviour comes from its own script, then the phone-wide override, then the
 * platform's config, then Fill. A full-screen unit has to be loaded before each show, because show
 * uses up its ready mark. g_modeMutex guards the process-wide scripts and counts, while mutex_
 * guards one SDK's handlers, ready sets and network name.
 */
#include "platform/desktop/DesktopMaxSdk.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "platform/Platform.h"
#include "platform/desktop/PretendAdScreen.h"

namespace plat {

using orvex::sdk::MaxBannerPosition;
using orvex::sdk::MaxEvent;

namespace {
std::mutex g_modeMutex;
// Empty means no override, which differs from an override of Fill: that one hides the platform's
// choice.
std::optional<AdsMode> g_mode;
std::map<std::string, AdsMode> g_unitModes;  ///< under g_modeMutex
std::map<std::string, int> g_unitLoads;      ///< under g_modeMutex
}  // namespace

void countLoad(const std::string& unit) {
    std::lock_guard lock(g_modeMutex);
    // A unit not seen before starts at 0, so its first load makes the count 1.
    ++g_unitLoads[unit];
}

void setAdUnitMode(const std::string& unit, std::optional<AdsMode> mode) {
    std::lock_guard lock(g_modeMutex);
    if (mode)
        g_unitModes[unit] = *mode;
    else
        g_unitModes.erase(unit);
}

AdsMode adsModeFor(const std::string& unit) {
    {
        // The block ends the lock before deviceAdsMode takes the same mutex; std::mutex is not
        // recursive, so holding it across that call would deadlock.
        std::lock_guard lock(g_modeMutex);
        auto it = g_unitModes.find(unit);
        if (it != g_unitModes.end()) return it->second;
    }
    return deviceAdsMode();
}

int adUnitLoads(const std::string& unit) {
    std::lock_guard lock(g_modeMutex);
    // find, unlike operator[], adds no entry for a unit that was merely asked about.
    auto it = g_unitLoads.find(unit);
    return it == g_unitLoads.end() ? 0 : it->second;
}

void clearAdUnitScripts() {
    std::lock_guard lock(g_modeMutex);
    // The phone-wide override in g_mode is left as it is; setAdsModeOverride(nullopt) clears that.
    g_unitModes.clear();
    g_unitLoads.clear();
}

void setAdsModeOverride(std::optional<AdsMode> mode) {
    std::lock_guard lock(g_modeMutex);
    g_mode = mode;
}

AdsMode deviceAdsMode() {
    {
        std::lock_guard lock(g_modeMutex);
        if (g_mode) return *g_mode;
    }
    // Without device.json the adverts still fill: they are local placeholders and send
    // nothing anywhere.
    if (Platform* p = Platform::current()) return p->config().ads;
    return AdsMode::Fill;
}

DesktopMaxSdk::DesktopMaxSdk() = default;
DesktopMaxSdk::~DesktopMaxSdk() = default;

void DesktopMaxSdk::setServingNetwork(std::string name) {
    std::lock_guard lock(mutex_);
    network_ = std::move(name);
}

void DesktopMaxSdk::emit(MaxEvent e) {
    thread_.post([this, e = std::move(e)] {
        // Handlers are copied under the lock and called after it is released, so a handler may
        // itself subscribe, load or show, all of which take mutex_.
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(mutex_);
            // Under the same lock as subscribe: a handler is either in this delivery or
            // told of the start when it subscribes, never both and never neither.
            if (e.kind == MaxEvent::SdkInitialized) initialized_ = true;
            for (auto& [id, h] : handlers_)
                handlers.push_back(h);
        }
        for (auto& h : handlers)
            h(e);
    });
}

void DesktopMaxSdk::setSdkKey(const std::string& key) {
    key_ = key;
}

void DesktopMaxSdk::initializeSdk() {
    // No key is checked, and each call sends the start event again.
    eng::log::debug("pretend mediation sdk: started");
    emit({MaxEvent::SdkInitialized, {}, {}, {}});
}

int DesktopMaxSdk::subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    int id = nextId_++;
    // Copied, not moved, because the late-start task below still needs the handler.
    handlers_[id] = handler;
    // A second instance of the adapter waits for the start that the first asked for; it
    // may subscribe after the start went out, and is then told on the SDK's thread.
    if (initialized_) thread_.post([h = std::move(handler)] { h({MaxEvent::SdkInitialized, {}, {}, {}}); });
    return id;
}

void DesktopMaxSdk::unsubscribe(int id) {
    // Stops deliveries that have yet to copy the handler list; one that already has its copy still
    // calls the handler. An unknown id is ignored.
    std::lock_guard lock(mutex_);
    handlers_.erase(id);
}

// ---- banner -----------------------------------------------------------------------

void DesktopMaxSdk::createBanner(const std::string& unit, MaxBannerPosition pos) {
    // There is one banner at a time: creating another unit's takes its place, and later calls that
    // name the old unit are ignored.
    bannerUnit_ = unit;
    bannerTop_ = pos == MaxBannerPosition::TopCenter;
    countLoad(unit);
    // Only None keeps a banner from being created; under FailShow it loads and shows as usual.
    bannerCreated_ = adsModeFor(unit) != AdsMode::None;
    if (bannerCreated_)
        emit({MaxEvent::BannerLoaded, unit, {}, {}});
    else
        emit({MaxEvent::BannerLoadFailed, unit, {}, "No fill"});
}

void DesktopMaxSdk::setBannerWidth(const std::string&, float) {}

void DesktopMaxSdk::updateBannerPosition(const std::string& unit, MaxBannerPosition pos) {
    if (unit != bannerUnit_) return;
    bannerTop_ = pos == MaxBannerPosition::TopCenter;
    auto& screen = PretendAdScreen::current();
    // A hidden banner is not brought up by a move. The new edge is kept in bannerTop_ for the next
    // showBanner.
    if (screen.bannerVisible()) screen.showBanner(bannerTop_);
}

void DesktopMaxSdk::showBanner(const std::string& unit) {
    if (unit != bannerUnit_ || !bannerCreated_) return;
    PretendAdScreen::current().showBanner(bannerTop_);
}

void DesktopMaxSdk::hideBanner(const std::string& unit) {
    if (unit != bannerUnit_) return;
    PretendAdScreen::current().hideBanner();
}

// ---- full-screen adverts ----------------------------------------------------------

void DesktopMaxSdk::load(const std::string& unit, bool full) {
    // Counted before the mode is looked at, so loads that do not fill count too.
    countLoad(unit);
    if (adsModeFor(unit) == AdsMode::None) {
        emit({full ? MaxEvent::InterstitialLoadFailed : MaxEvent::RewardedLoadFailed, unit, {}, "No fill"});
        return;
    }
    std::string network;
    {
        std::lock_guard lock(mutex_);
        (full ? readyFull_ : readyGift_).insert(unit);
        // Copied under the lock, as setServingNetwork may change the name meanwhile.
        network = network_;
    }
    emit({full ? MaxEvent::InterstitialLoaded : MaxEvent::RewardedLoaded, unit, network, {}});
}

void DesktopMaxSdk::show(const std::string& unit, bool full) {
    bool wasReady;
    {
        std::lock_guard lock(mutex_);
        // erase returns 1 or 0, so testing and using up the ready mark are one step. A show that
        // fails under FailShow has used it up as well, and the unit needs a new load.
        wasReady = (full ? readyFull_ : readyGift_).erase(unit) > 0;
    }
    if (!wasReady || adsModeFor(unit) == AdsMode::FailShow) {
        emit({full ? MaxEvent::InterstitialDisplayFailed : MaxEvent::RewardedDisplayFailed,
              unit,
              {},
              wasReady ? "Display failed" : "Not ready"});
        return;
    }
    auto& screen = PretendAdScreen::current();
    if (full) {
        screen.showInterstitial(
            [this, unit] {
                emit({MaxEvent::InterstitialDisplayed, unit, {}, {}});
            },
            [this, unit] {
                emit({MaxEvent::InterstitialHidden, unit, {}, {}});
            });
    } else {
        // The reward has a callback and an event of its own; being hidden does not by itself mean
        // that a reward was given.
        screen.showRewarded(
            [this, unit] {
                emit({MaxEvent::RewardedDisplayed, unit, {}, {}});
            },
            [this, unit] {
                emit({MaxEvent::RewardedReceivedReward, unit, {}, {}});
            },
            [this, unit] {
                emit({MaxEvent::RewardedHidden, unit, {}, {}});
            });
    }
}

void DesktopMaxSdk::loadInterstitial(const std::string& unit) {
    load(unit, true);
}

bool DesktopMaxSdk::isInterstitialReady(const std::string& unit) {
    std::lock_guard lock(mutex_);
    return readyFull_.count(unit) > 0;
}

void DesktopMaxSdk::showInterstitial(const std::string& unit) {
    show(unit, true);
}

void DesktopMaxSdk::loadRewardedAd(const std::string& unit) {
    load(unit, false);
}

bool DesktopMaxSdk::isRewardedAdReady(const std::string& unit) {
    std::lock_guard lock(mutex_);
    return readyGift_.count(unit) > 0;
}

void DesktopMaxSdk::showRewardedAd(const std::string& unit) {
    show(unit, false);
}

}  // namespace plat
