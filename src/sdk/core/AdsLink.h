#pragma once
#include <functional>
#include <optional>
#include <string>

namespace orvex::sdk {

/// The members of one country object of the remote key "ads_region_android", as the
/// remote-configuration parser read them (absent members are empty). Integers are
/// already 32-bit; "fullDeltatime" and "giftDeltatime" are still in seconds, as sent.
/// The advertising core applies them to its per-country record in its own member order.
struct AdsRegionMembers {
    std::optional<int> fullTotalOfday, fullLevelStart, defaultFullNumover, fullLoadAdsMobStatic,
        fullShowPlaying;
    std::optional<std::string> fullExcluseRun;
    std::optional<int> fullDeltatime, loadMaxLow, giftTotalOfday, giftDeltatime, Sdk_version_show_banner;
    std::optional<std::string> interval_showfull;
    std::optional<int> bn_change_static;
    std::optional<std::string> step_show_banner_n, step_show_native, step_show_full, step_show_gift;
    std::optional<int> cf_state_show_applovin, lv_show_apploovin, cf_try_reload_applovin,
        cf_load_other_max_loaded;
    std::optional<int> cf_open_ad_typen, cf_open_ad_showat, cf_open_ad_show_firstopen, cf_open_ad_deltime,
        cf_open_ad_level_show, cf_open_ad_wait_first, cf_lv_static_ads;
};

/// The house open-ad campaign of the remote key "cf_my_open_ads_android".
struct HouseOpenAdRecord {
    int idOb = 0, status = 0, countShow = 0, playOnClient = 0, isStatic = 0;
    std::string linkAds, btNo, posBtNo;
};

/// What a show request of an interstitial asks for.
struct FullShowRequest {
    bool isSplash = false;
    int level = 0;
    bool isPlaying = false;
    bool isExclusive = false;
    std::string placement;
    bool showLoading = false;
    bool checkNumover = false;
};

/// The SDK services' one way into the advertising core: exactly the operations that the
/// start-up, the device bridge and the remote-configuration parser need of it. The
/// advertising core installs an implementation; while none is installed there is no ad
/// controller, and the SDK behaves as it must without one.
class AdsLink {
public:
    virtual ~AdsLink() = default;

    /// The installed link, or null: "no ad controller".
    static AdsLink* current();
    /// Installs (null removes) the link of the running app; it must outlive its use.
    static void install(AdsLink* link);

    // States of an ad callback, as the advertising core numbers them.
    static constexpr int kAdShowFail = 4, kAdShow = 5, kAdClose = 9;
    using AdCallBack = std::function<void(int adState)>;

    // Open-ad gate.
    /// The first-open (or later open) value when the open-ad gates pass, else 0.
    virtual int isShowOpenAds(bool isFirstOpen) = 0;
    /// Whether an interstitial is loaded that may show with these flags.
    virtual bool isFull4Show(bool isOpenAd, bool isAllList, bool isExclusive) = 0;
    /// An interstitial was shown since launch.
    virtual bool isShowFulled() = 0;
    /// An ad is on screen.
    virtual bool isAdsShowing() = 0;
    /// The open-ad show type and the first-open wait (seconds) of the configuration in force.
    virtual int currOpenAdShowtype() = 0;
    virtual int currOpenAdTimeWaitShowFirst() = 0;
    /// Shows an interstitial; true when it went on screen.
    virtual bool showFull(const FullShowRequest& request, AdCallBack cb) = 0;
    /// Preloads an interstitial for this turn.
    virtual void loadFull4ThisTurn(bool isSplash, int level, bool checkNumover) = 0;

    // Per-country configuration from remote keys.
    /// Empties the map of per-country records.
    virtual void clearRegionConfigs() = 0;
    virtual bool hasRegionConfig(const std::string& code) = 0;
    /// Forms a record for `code` (a copy of the "default" record when `fromDefault`, else
    /// from the stored ad keys), applies the members and adds it. False when a record of
    /// that code is already present (nothing is changed then).
    virtual bool addRegionConfig(const std::string& code, bool fromDefault,
                                 const AdsRegionMembers& members) = 0;
    /// Sets the AdMob floor strings of the record of `code`; makes the record first, as
    /// addRegionConfig does, when it is missing.
    virtual void setRegionFloors(const std::string& code, bool fromDefault,
                                 const std::optional<std::string>& banner,
                                 const std::optional<std::string>& full) = 0;
    /// Picks and stores the record of the device's country.
    virtual void configWithRegion() = 0;

    // Other remote keys that advertising reads.
    /// A new house open-ad campaign (its id above the stored one): store its record text
    /// and download its creative.
    virtual void setHouseOpenAd(const HouseOpenAdRecord& record) = 0;
    /// Starts the house open ads: subscribe to the player's events, load the stored record.
    virtual void startHouseOpenAds() = 0;
    /// The billboards' default creatives changed.
    virtual void configDefaultBillboards() = 0;

    /// The country check turned ads off for this process: every later ad call site must
    /// find no ad controller.
    virtual void dropController() = 0;
};

}  // namespace orvex::sdk
