#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "ads/adapters/max/MaxSdk.h"
#include "platform/DeviceConfig.h"
#include "platform/desktop/SdkThread.h"

namespace plat {

/// The desktop's mediation SDK: the same shape as the phone's, with adverts that are
/// local placeholders (PretendAdScreen). device.json's "ads" decides: "fill" loads and
/// shows, "none" never fills, "failShow" fills and then fails every show. Calls come
/// on the main thread; every event goes out on the SDK's own thread, in order.
class DesktopMaxSdk final : public orvex::sdk::MaxSdk {
public:
    DesktopMaxSdk();
    ~DesktopMaxSdk() override;

    void setSdkKey(const std::string& key) override;
    void initializeSdk() override;
    int subscribe(Handler handler) override;
    void unsubscribe(int id) override;

    void createBanner(const std::string& adUnitId, orvex::sdk::MaxBannerPosition pos) override;
    void setBannerWidth(const std::string& adUnitId, float width) override;
    void updateBannerPosition(const std::string& adUnitId, orvex::sdk::MaxBannerPosition pos) override;
    void showBanner(const std::string& adUnitId) override;
    void hideBanner(const std::string& adUnitId) override;

    void loadInterstitial(const std::string& adUnitId) override;
    bool isInterstitialReady(const std::string& adUnitId) override;
    void showInterstitial(const std::string& adUnitId) override;

    void loadRewardedAd(const std::string& adUnitId) override;
    bool isRewardedAdReady(const std::string& adUnitId) override;
    void showRewardedAd(const std::string& adUnitId) override;

    /// The network name that load events report.
    void setServingNetwork(std::string name);
    /// Waits until every event posted so far has been delivered.
    void flush() { thread_.flush(); }
    const std::string& sdkKey() const { return key_; }

private:
    void emit(orvex::sdk::MaxEvent e);
    void load(const std::string& unit, bool full);
    void show(const std::string& unit, bool full);

    mutable std::mutex mutex_;
    std::map<int, Handler> handlers_;
    int nextId_ = 1;
    std::set<std::string> readyFull_, readyGift_;
    std::string network_ = "Desktop House";
    std::string key_;
    std::string bannerUnit_;
    bool bannerTop_ = false, bannerCreated_ = false;
    bool initialized_ = false;  ///< the start event went out (guarded by mutex_)
    SdkThread thread_;          ///< last: joined before the rest goes
};

/// What the pretend ad SDKs do: the override when set, else device.json's "ads" (fill
/// when there is no platform or no file).
AdsMode deviceAdsMode();
/// Replaces device.json's choice for every pretend ad SDK (tests, tools); nullopt goes
/// back to it.
void setAdsModeOverride(std::optional<AdsMode> mode);

/// Scripts one ad unit of the pretend networks apart from the rest (tests, tools): it
/// fills, never fills or fails its shows whatever the phone-wide mode; nullopt forgets it.
void setAdUnitMode(const std::string& unit, std::optional<AdsMode> mode);
/// What the pretend networks do for `unit`: its own script, else the phone-wide mode.
AdsMode adsModeFor(const std::string& unit);
/// Load requests the pretend networks have had for `unit` (banners: requests to show one)
/// since the scripts were last cleared.
int adUnitLoads(const std::string& unit);
/// Forgets every unit's script and count.
void clearAdUnitScripts();
/// Counts a load request of `unit` (the pretend SDKs).
void countLoad(const std::string& unit);

}  // namespace plat
