#pragma once
#include <memory>

#include "ads/mediation/AdsHost.h"
#include "ads/openads/MyOpenAdsHouse.h"
#include "sdk/core/AdsLink.h"

namespace brick {

/// The advertising core's view of the SDK services and the save layer, answered by the
/// real ones: analytics and attribution, the event-log server, the SDK core's ad cover,
/// day flag and open-ad pause, the device helper, the image loader and the downloader.
/// A service of the engine, so that `AdsHost::current()` finds it.
class AppAdsHost final : public orvex::sdk::AdsHost {
public:
    void logEvent(std::string_view name) override;
    void setCountShowAdsFull(int count) override;
    void setCountShowAdsGift(int count) override;
    void adjustLog(orvex::sdk::AdjustEventName name) override;
    void logAdsApi(orvex::sdk::AdsTypeLog type, std::string_view where) override;

    void showWaitShowFull() override;
    void closeWaitShowFull() override;
    bool flagNewDay() override;

    std::string countryCode() override;
    bool requestIDFA() override;
    void setFlagAdShowing(bool isShowing) override;
    void loadAppOpenAdFull4First() override;
    void configAppOpenAd(int typeShow, int showAt, int isShowFirst, int deltaTimeShow,
                         std::string_view adUnitId) override;
    bool isInternetReachable() override;
    int androidBuildVersion() override;

    bool hasSdkCore() override;
    bool showMyOpenAds() override;
    void openAdPause(bool paused) override;
    bool isAlowShowOpen() override;
    void setAlowShowOpen(bool allow) override;
    void showAppOpenAd(bool isShowFirst) override;
    void onFirstAdShow() override;
    void gotoLink(std::string_view url) override;
    void gotoStore(std::string_view packageId) override;
    void showCMP(bool isTest) override;

    void loadImageTexture(std::string_view url, int width, int height,
                          std::function<void(std::shared_ptr<eng::Sprite>)> done) override;
    std::string cachePath(std::string_view url) override;
    void downloadImg(std::string_view url) override;
    void downloadText(std::string_view url, std::function<void(int)> done) override;

    int gameResLevel() override;
};

/// The SDK's one way into advertising, answered by the ad controller of the scene
/// (`AdsHelper::Instance`), the per-country records, the house open ad and the billboards.
/// Without a controller in the scene it answers as "no ads".
class AppAdsLink final : public orvex::sdk::AdsLink {
public:
    int isShowOpenAds(bool isFirstOpen) override;
    bool isFull4Show(bool isOpenAd, bool isAllList, bool isExclusive) override;
    bool isShowFulled() override;
    bool isAdsShowing() override;
    int currOpenAdShowtype() override;
    int currOpenAdTimeWaitShowFirst() override;
    bool showFull(const orvex::sdk::FullShowRequest& request, AdCallBack cb) override;
    void loadFull4ThisTurn(bool isSplash, int level, bool checkNumover) override;

    void clearRegionConfigs() override;
    bool hasRegionConfig(const std::string& code) override;
    bool addRegionConfig(const std::string& code, bool fromDefault,
                         const orvex::sdk::AdsRegionMembers& members) override;
    void setRegionFloors(const std::string& code, bool fromDefault, const std::optional<std::string>& banner,
                         const std::optional<std::string>& full) override;
    void configWithRegion() override;

    void setHouseOpenAd(const orvex::sdk::HouseOpenAdRecord& record) override;
    void startHouseOpenAds() override;
    void configDefaultBillboards() override;
    void dropController() override;

    /// The house open ad's campaign and player state.
    orvex::sdk::MyOpenAdsHouse house;
};

/// Owns the link and the house open ad; installs the link while it lives.
struct AdsWiring final : eng::Service {
    AdsWiring();
    ~AdsWiring() override;
    AppAdsLink link;
};

/// Adds the host and the link to the engine (once).
void installAdsWiring(eng::Engine& engine);

}  // namespace brick
