#pragma once
#include <atomic>
#include <functional>
#include <string>

namespace orvex::sdk {

/// One event of the mediation SDK. Each names the ad unit it concerns; load events also
/// name the network that served the ad.
struct MaxEvent {
    enum Kind {
        SdkInitialized,
        BannerLoaded,
        BannerLoadFailed,
        InterstitialLoaded,
        InterstitialLoadFailed,
        InterstitialDisplayed,
        InterstitialDisplayFailed,
        InterstitialHidden,
        RewardedLoaded,
        RewardedLoadFailed,
        RewardedDisplayed,
        RewardedDisplayFailed,
        RewardedClicked,
        RewardedReceivedReward,
        RewardedHidden,
    };
    Kind kind = SdkInitialized;
    std::string adUnitId;
    std::string networkName;  ///< load events only
    std::string error;        ///< failure events only
};

/// Where the SDK puts a banner.
enum class MaxBannerPosition { TopCenter, BottomCenter };

/// The mediation SDK as the adapter uses it: start with the SDK key; banner,
/// interstitial and rewarded ads by ad-unit id; readiness by unit; events on the SDK's
/// own thread. The platform installs the implementation; without one the adapter stays
/// uninitialised and every load fails.
class MaxSdk {
public:
    using Handler = std::function<void(const MaxEvent&)>;
    virtual ~MaxSdk() = default;

    /// The installed SDK, or null.
    static MaxSdk* current() { return current_.load(); }
    /// Installs `sdk` (null removes it); returns the previous one.
    static MaxSdk* install(MaxSdk* sdk) { return current_.exchange(sdk); }

    virtual void setSdkKey(const std::string& key) = 0;
    /// Starts the SDK; SdkInitialized follows on the SDK's thread.
    virtual void initializeSdk() = 0;
    /// Adds an event handler; it is called on the SDK's thread. Returns its id.
    virtual int subscribe(Handler handler) = 0;
    virtual void unsubscribe(int id) = 0;

    virtual void createBanner(const std::string& adUnitId, MaxBannerPosition pos) = 0;
    virtual void setBannerWidth(const std::string& adUnitId, float width) = 0;
    virtual void updateBannerPosition(const std::string& adUnitId, MaxBannerPosition pos) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner(const std::string& adUnitId) = 0;

    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialReady(const std::string& adUnitId) = 0;
    virtual void showInterstitial(const std::string& adUnitId) = 0;

    virtual void loadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool isRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void showRewardedAd(const std::string& adUnitId) = 0;

private:
    static inline std::atomic<MaxSdk*> current_{nullptr};
};

}  // namespace orvex::sdk
