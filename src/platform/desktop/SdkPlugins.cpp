/*
 * Answers the game's calls to its Java plug-in classes on the desktop and records them for tests.
 * registerSdkPlugins() makes one shared SdkPluginState and defines three classes whose handlers
 * hold it. Handlers read and write it under its mutex, while answers to a listener are queued on
 * the PluginWorker and arrive later on its thread. Advertising calls are noted first and then
 * passed on to gameUtilAdsCall() with the lock released.
 */
#include "platform/desktop/SdkPlugins.h"

#include <fmt/format.h>

#include <functional>

#include "platform/Device.h"
#include "platform/Java.h"
#include "platform/NativeMessages.h"
#include "platform/desktop/DesktopHousePlugins.h"
#include "platform/desktop/JavaBackend.h"

namespace plat {

PluginWorker::PluginWorker() {
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        for (;;) {
            cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // The wait also ends on stopping_, but the thread leaves only when the queue is empty,
            // so jobs posted before the destructor still run.
            if (jobs_.empty()) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            // Counted under the same lock that takes the job off the queue, so flush() can't see
            // an empty queue and miss the job about to run.
            ++running_;
            // The job runs unlocked so that it, or another thread, can call post() meanwhile.
            lock.unlock();
            job();
            job = nullptr;  // drop the listener outside the lock
            lock.lock();
            --running_;
            // The worker and callers of flush() wait on one condition variable, so everyone is
            // woken; waking a single waiter might pick the wrong one.
            cv_.notify_all();
        }
    });
}

PluginWorker::~PluginWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    thread_.join();
}

void PluginWorker::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    cv_.notify_all();
}

void PluginWorker::flush() {
    // Waits for an empty queue and no running job, which includes jobs posted during the wait. It
    // must not be called from a job: that job keeps running_ at 1 and the wait would never end.
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

namespace {

constexpr const char* kGameUtil = "orvex.plugin.util.GameUtil";
constexpr const char* kDeviceUtil = "orvex.plugin.util.DeviceUtil";
constexpr const char* kZetHelper = "com.helper.game.ZetHelper";

/// An advertising id in the usual 8-4-4-4-12 form, the same for the same device.
std::string adsIdFor(const std::string& deviceId) {
    uint64_t h1 = std::hash<std::string>{}(deviceId + "/ads"),
             h2 = std::hash<std::string>{}(deviceId + "/id");
    // Each hash is padded to 16 digits, so there are exactly 32 to cut up. "0123456789abcdef"
    // twice gives "01234567-89ab-cdef-0123-456789abcdef".
    std::string hex = fmt::format("{:016x}{:016x}", h1, h2);
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4),
                       hex.substr(16, 4), hex.substr(20, 12));
}

/// Instances of GameUtil only serve to reach its static methods.
class GameUtilObject final : public JavaInstance {
public:
    GameUtilObject() : JavaInstance(kGameUtil) {}
};

// Holds the listener given at construction and answers country and advertising id through it; the
// language is returned directly.
class DeviceUtilObject final : public JavaInstance {
public:
    DeviceUtilObject(std::shared_ptr<SdkPluginState> state, const JavaArgs& args)
        : JavaInstance(kDeviceUtil), state_(std::move(state)) {
        if (args.size() != 2)
            throw JavaException(java_errors::kNoMethod, "DeviceUtil.<init> takes (Activity, IFGetCountry)");
        listener_ = args[1].asProxy();
    }

    JavaValue call(std::string_view method, const JavaArgs& args) override {
        if (method == "getCountryCode") {
            (void)args.at(0).asBool();
            std::lock_guard lock(state_->mutex);
            // Counted before answer() looks at `silent`, so a test sees the request even when no
            // answer is sent.
            ++state_->countryRequests;
            answer(state_->country);
            // The caller gets nothing useful back here, as the country travels through the
            // listener.
            return std::string();
        }
        if (method == "getAdsIdentify") {
            std::lock_guard lock(state_->mutex);
            ++state_->adsIdRequests;
            // Goes out through the same listener method as the country, so the listener can't tell
            // the two apart by the method's name.
            answer(state_->adsId);
            return std::string();
        }
        if (method == "getLanguageCode") {
            std::lock_guard lock(state_->mutex);
            return state_->language;
        }
        noSuchMethod(method);
    }

private:
    /// Called with the state locked.
    void answer(const std::string& value) {
        if (state_->silent || !listener_) return;
        // The job owns copies of the listener and the value and doesn't touch the state. The
        // listener is called without the state's lock, so it may call back into the plug-ins.
        state_->worker.post([listener = listener_, value] { listener->call("ongetCountry", value); });
    }

    std::shared_ptr<SdkPluginState> state_;
    std::shared_ptr<JavaProxy> listener_;
};

/// Notes an advertising call in the plug-in state, for tests and tools (state locked).
void noteAdsCall(SdkPluginState& s, std::string_view method, const JavaArgs& a) {
    // Argument 0 of this call isn't recorded; the settings start at index 1.
    if (method == "configAppOpenAd") {
        s.typeShow = a.at(1).asInt();
        s.showAtOpen = a.at(2).asInt();
        s.isShowFirst = a.at(3).asInt();
        s.deltaTimeShow = a.at(4).asInt();
        s.openAdUnit = a.at(5).asString();
    } else if (method == "setAllowShowOpen") {
        s.allowShowOpen = a.at(0).asBool();
    } else if (method == "showAppOpenAd") {
        ++s.openAdShows;
    } else if (method == "ShowconsentCMP") {
        (void)a.at(1).asBool();
        ++s.consentForms;
    }
}

JavaValue gameUtilStatic(SdkPluginState& s, std::string_view method, const JavaArgs& a) {
    // The platform app-open ad and the consent form belong to the desktop's advertising:
    // one GameUtil class answers both halves, so these go there after being noted here.
    if (method == "configAppOpenAd" || method == "isOpenAdLoaded" || method == "setAllowShowOpen" ||
        method == "showAppOpenAd" || method == "ShowconsentCMP") {
        {
            std::lock_guard lock(s.mutex);
            noteAdsCall(s, method, a);
        }
        bool handled = false;
        // The answer comes from the advertising half, and the state's mutex is taken again
        // afterwards only to note it.
        JavaValue v = gameUtilAdsCall(method, a, handled);  // outside the lock: it may show an ad
        {
            std::lock_guard lock(s.mutex);
            // Keeps the last answer given to the game; the field doesn't decide that answer.
            if (method == "isOpenAdLoaded") s.openAdLoaded = v.asBool();
        }
        return v;
    }
    std::lock_guard lock(s.mutex);
    if (method == "vibrate") {
        s.lastAmplitude = a.at(1).asInt();
        s.lastLength = a.at(2).asInt();
        ++s.vibrations;
        return {};
    }
    if (method == "appReview") {
        ++s.reviews;
        return {};
    }
    throw JavaException(java_errors::kNoMethod, fmt::format("{}.{}", kGameUtil, method));
}

JavaValue zetStatic(SdkPluginState& s, std::string_view method, const JavaArgs& a) {
    // Held for the whole call, which only counts: no login, score or leaderboard leaves this
    // function.
    std::lock_guard lock(s.mutex);
    if (method == "login") {
        ++s.logins;
        return {};
    }
    if (method == "submitScore") {
        (void)a.at(0).asInt();
        (void)a.at(1).asString();
        ++s.scoresSubmitted;
        return {};
    }
    if (method == "showLeaderBoard") {
        ++s.leaderboardsShown;
        return {};
    }
    throw JavaException(java_errors::kNoMethod, fmt::format("{}.{}", kZetHelper, method));
}

}  // namespace

std::shared_ptr<SdkPluginState> registerSdkPlugins(JavaBackend& backend, const Device& device, AdsMode ads) {
    // The handlers below capture this pointer by value, so the state lives as long as any of them,
    // a DeviceUtil instance or the caller holds it. It is filled in before the first define(),
    // while nobody else can reach it, and so needs no lock yet.
    auto state = std::make_shared<SdkPluginState>();
    state->country = device.country();
    state->language = device.language();
    state->adsId = adsIdFor(device.uniqueId());
    state->ads = ads;

    backend.define(kGameUtil,
                   JavaBackend::ClassDef{[](const JavaArgs&) { return std::make_shared<GameUtilObject>(); },
                                         [state](std::string_view m, const JavaArgs& a) {
                                             return gameUtilStatic(*state, m, a);
                                         },
                                         {}});
    backend.define(
        kDeviceUtil,
        JavaBackend::ClassDef{
            [state](const JavaArgs& a) { return std::make_shared<DeviceUtilObject>(state, a); }, {}, {}});
    backend.define(
        kZetHelper,
        JavaBackend::ClassDef{
            {}, [state](std::string_view m, const JavaArgs& a) { return zetStatic(*state, m, a); }, {}});
    return state;
}

}  // namespace plat
