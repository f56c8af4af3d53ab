#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/DeviceConfig.h"

namespace plat {

class JavaBackend;
class Device;

/// A thread on which the desktop plug-ins answer their listeners, as the phone's do on
/// threads of their own. Jobs run in the order posted; the thread is joined on the way out.
class PluginWorker {
public:
    PluginWorker();
    ~PluginWorker();
    void post(std::function<void()> job);
    /// Waits until every job posted so far has run; for tests.
    void flush();

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    int running_ = 0;
    std::thread thread_;
};

/// What the desktop's SDK plug-ins remember, and how a test may script them. Written by
/// the plug-ins under `mutex`; read it under the same lock.
struct SdkPluginState {
    std::mutex mutex;
    // orvex.plugin.util.DeviceUtil
    std::string country;   ///< the answer of getCountryCode (the device's by default)
    std::string language;  ///< the answer of getLanguageCode
    std::string adsId;     ///< the answer of getAdsIdentify
    bool silent = false;   ///< give no listener answers at all
    int countryRequests = 0, adsIdRequests = 0;
    // orvex.plugin.util.GameUtil
    int vibrations = 0, lastAmplitude = 0, lastLength = 0;
    int typeShow = -1, showAtOpen = -1, isShowFirst = 0, deltaTimeShow = 0;
    std::string openAdUnit;
    bool openAdLoaded = false, allowShowOpen = true;
    int openAdShows = 0, reviews = 0, consentForms = 0;
    AdsMode ads = AdsMode::Fill;
    // com.helper.game.ZetHelper
    int logins = 0, scoresSubmitted = 0, leaderboardsShown = 0;

    PluginWorker worker;
};

/// Registers the desktop stand-ins for the SDK's Java plug-ins by their class names:
/// "orvex.plugin.util.GameUtil" (vibration, the platform app-open ad, review, consent),
/// "orvex.plugin.util.DeviceUtil" (country, language and advertising id; the country and
/// the advertising id are answered through its "orvex.plugin.util.IFGetCountry" listener
/// on the worker thread) and "com.helper.game.ZetHelper" (leaderboards).
std::shared_ptr<SdkPluginState> registerSdkPlugins(JavaBackend& backend, const Device& device, AdsMode ads);

}  // namespace plat
