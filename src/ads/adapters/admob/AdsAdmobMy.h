#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ads/adapters/admob/AdsAdmobMyBridge.h"
#include "ads/mediation/AdsBase.h"
#include "ads/mediation/AdsFloorLists.h"

namespace orvex::sdk {

/// What both AdMob adapters share: rewarded ads from one unit, the shows, the show events
/// and the inert native slot. Every plug-in outcome reaches them as an event of their
/// bridge, already on the main loop. A show the plug-in refuses (its show answers false)
/// counts as not shown: the adapter answers false and reports nothing later.
class AdsAdmobCommon : public AdsBase {
public:
    void tryLoadNative() override {}
    void loadNative(AdCallBack) override {}
    bool showNative(AdRect, AdCallBack) override { return false; }
    void hideNative() override {}
    bool showBanner(int type, AdRect rect, AdCallBack cb) override;
    void hideBanner(int type) override;
    void destroyBanner(int type) override;
    bool showFull(bool isSplash, AdCallBack cb) override;
    void tryloadGift() override;
    void loadGift(AdCallBack cb) override;
    bool showGift(AdCallBack cb) override;
    void AdsAwake() override { isEnable = true; }

    float _membnDxCenter = 0;

protected:
    virtual AdsAdmobBridge* bridge() const = 0;
    virtual AdmobChannel& channel() const = 0;
    /// Short prefix of the diagnostics.
    virtual const char* tag() const = 0;
    void onStart() override;
    void onDestroy() override;

    // Plug-in outcomes.
    virtual void OnBannerAdLoadedEvent() = 0;
    virtual void OnBannerAdLoadFailedEvent(const std::string& err) = 0;
    void OnInterstitialLoadedEvent();
    virtual void OnInterstitialFailedEvent(const std::string& err) = 0;
    void OnInterstitialDisplayedEvent() {}
    void onInterstitialFailedToShow(const std::string& err);
    void OnInterstitialDismissedEvent();
    void OnRewardedAdLoadedEvent();
    void OnRewardedAdFailedEvent(const std::string& err);
    void OnRewardedAdFailedToDisplayEvent(const std::string& err);
    void OnRewardedAdDisplayedEvent();
    void OnRewardedAdDismissedEvent();
    void OnRewardedAdReceivedRewardEvent();
    /// Starts the display of a loaded ad of one format on the plug-in; false, with no
    /// callback kept, when nothing is loaded or the plug-in refuses.
    bool startShow(bool& loaded, AdCallBack& slot, AdCallBack cb, bool (AdsAdmobBridge::*show)(),
                   const char* what);
    /// The plug-in delivered a banner: the waiting request and the controller hear of it.
    void bannerDelivered();
    /// Asks the plug-in for an interstitial of `unit`; an unusable unit (not an AdMob one)
    /// fails the waiting load at once.
    void requestFull(const std::string& unit);
    /// The last unit failed: one more try after a moment, counted against `toTryLoad`.
    void retryFullLater();
    /// A format's ad has loaded: the waiting load hears AD_LOAD_OK.
    void onLoaded(int& tries, bool& loading, bool& loaded, AdCallBack& slot);
    /// Builds the floor lists before the events are subscribed (primary adapter).
    virtual void beforeSubscribe() {}

private:
    std::vector<std::pair<AdmobEvent, int>> subscriptions_;
};

/// The primary AdMob adapter (network id 0): its banner and interstitial walk a floor
/// list of units from the country configuration with the scene's own unit last; it also
/// serves the splash unit and the controller's static-ads mode.
class AdsAdmobMy final : public AdsAdmobCommon, public AdsFloorLists {
public:
    std::string getname() override { return "adsmobMy"; }
    void tryLoadBanner(int type) override;
    void loadBanner(int type, AdCallBack cb) override;
    bool showBanner(int type, int pos, int width, AdCallBack cb, float dxCenter) override;
    using AdsAdmobCommon::showBanner;
    void tryLoadFull(bool isSplash) override;
    void loadFull(bool isSplash, AdCallBack cb) override;
    void InitAds() override;
    void initBanner() override;
    void initFull() override;

    std::vector<AdsECPM> listBannerEcpm;
    int idxCurrEcpmBN = 0;
    bool isProcessShowBN = false;
    std::vector<AdsECPM> listFullEcpm;
    int idxCurrEcpmFull = 0;

protected:
    AdsAdmobBridge* bridge() const override { return AdsAdmobMyBridge::Instance(); }
    AdmobChannel& channel() const override { return AdsAdmobMyBridge::Channel(); }
    const char* tag() const override { return "ads admobmy "; }
    void beforeSubscribe() override;
    void OnBannerAdLoadedEvent() override;
    void OnBannerAdLoadFailedEvent(const std::string& err) override;
    void OnInterstitialFailedEvent(const std::string& err) override;
};

/// The second AdMob adapter (network id 10): one unit per format, through its own bridge
/// and plug-in object.
class AdsAdmobMyLow final : public AdsAdmobCommon {
public:
    std::string getname() override { return "adsmobMyLow"; }
    void tryLoadBanner(int type) override;
    void loadBanner(int type, AdCallBack cb) override;
    bool showBanner(int type, int pos, int width, AdCallBack cb, float dxCenter) override;
    using AdsAdmobCommon::showBanner;
    void tryLoadFull(bool isSplash) override;
    void loadFull(bool isSplash, AdCallBack cb) override;
    void loadGift(AdCallBack cb) override;
    void InitAds() override { isEnable = true; }

protected:
    AdsAdmobBridge* bridge() const override { return AdsAdmobMyLowBridge::Instance(); }
    AdmobChannel& channel() const override { return AdsAdmobMyLowBridge::Channel(); }
    const char* tag() const override { return "ads admobmyLow "; }
    void OnBannerAdLoadedEvent() override;
    void OnBannerAdLoadFailedEvent(const std::string& err) override;
    void OnInterstitialFailedEvent(const std::string& err) override;
};

/// The ad units of a floor string: the items between ";" that begin with "ca-app", in
/// order (untrimmed), then `own`.
std::vector<AdsECPM> parseFloorUnits(const std::string& floor, const std::string& own);

}  // namespace orvex::sdk
