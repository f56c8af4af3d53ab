#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/mediation/AdState.h"
#include "ads/mediation/AdsBase.h"
#include "ads/mediation/ObjectAdsCf.h"
#include "engine/scene/Component.h"

namespace eng {
class UiButton;
}

namespace orvex::sdk {

class AdsHost;

/// The ad mediation controller. It owns the network adapters by network id, builds for
/// each format a circle list and a fallback list of adapters from the country
/// configuration in force, and answers every ad request of the game and the SDK: banners
/// and native ads, interstitials ("full") and rewarded ads ("gift") with their gates, caps,
/// counters and missed-callback watchdogs. Main thread only; adapter answers arrive
/// through AdsProcessCB.
class AdsHelper final : public eng::Component {
public:
    static inline AdsHelper* Instance = nullptr;  ///< the first controller created
    static inline int countTotalShowAds = 0;      ///< ads shown since install

    void describe(eng::Fields& f) override;

    // ---- start-up and configuration --------------------------------------------------
    /// Picks the configuration for the device's country, or "default", stores it and
    /// rebuilds every list.
    void configWithRegion();
    /// Starts every adapter, then the start-up preloads.
    void initAds();
    /// The app-open gate: 0 no; for the first open the first-open mode; otherwise 1.
    int isShowOpenAds(bool isShowFirst);
    void setIsAdsShowing(bool isshow);
    /// Rebuilds the AdMob adapter's floor lists.
    void initECPMFloorAdMobMy();
    /// Rebuilds the four lists; failures inside are ignored.
    void reinit();

    // ---- banners and native ads ------------------------------------------------------
    /// Starts the banner waterfall.
    void showBanner(AD_BANNER_POS location, int width, float dxCenter);
    void hideBanner(int type);
    void destroyBanner(int type);
    /// Adapters report banner outcomes here for the banner watchdog.
    void onBannerLoadOk(int adsType);
    void onBannerLoadFail(int adsType);
    void showNative(float x, float y, float width, float height);
    void hideNative();
    /// The house banner on `button`: a click opens its link; the button is enabled once
    /// its picture has come, unless a network banner has shown by then.
    void showMyBanner(eng::UiButton* button);

    // ---- interstitials ---------------------------------------------------------------
    /// True when an interstitial went on screen; `cb` then gets its outcomes, and the
    /// caller goes on at AD_CLOSE or AD_SHOW_FAIL.
    bool showFull(bool isSplash, int level, bool isShowOnPlaying, bool isExcluse, std::string_view showWhere,
                  bool isShowLoad, bool ischecknumover, AdCallBack cb);
    /// Preloads an interstitial; `cb` gets AD_LOAD_OK or AD_LOAD_FAIL once.
    void loadFull4ThisTurn(bool isSplash, int level, bool ischecknumover, AdCallBack cb);
    bool isFull4Show(bool isOpenAds, bool isAll, bool isExcluse);
    /// Would showFull show now? Shows nothing.
    bool checkFullWillShow(bool isSplash, int level, bool isShowOnPlaying, bool isExcluse,
                           bool ischecknumover);
    void setTimeShowFull();

    // ---- rewarded ads ----------------------------------------------------------------
    /// 0 shown; -1 day cap or too soon; -2 nothing loaded; -3 another ad is on screen.
    int showGift(int lv, std::string_view showWhere, AdCallBack cb);
    /// Preloads a rewarded ad; `cb` gets AD_LOAD_OK or AD_LOAD_FAIL once, or nothing when
    /// today's allowance is used up.
    void loadGift4ThisTurn(int lv, AdCallBack cb);
    bool isGift4Show(bool isAll);

    /// Day allowances from the store, refilled on a new day.
    void checkTotalShowGiftFull();

    // ---- resume check (native bridge) ------------------------------------------------
    /// Reports a missed end for each format whose state is 2 (left while showing).
    void waitStatusAdsCloseErr();
    /// The same for state 1.
    void waitStatusAdsShowErr();

    // ---- no-ads window ---------------------------------------------------------------
    void setStartTimeNoAds();
    bool isNoAdsTime();

    // ---- scene data ------------------------------------------------------------------
    std::string OpenAdIdAndroid;
    int LowPoint4LogVipAds = 15, StepPoint4LogVipAds = 5;
    eng::Ref<AdsBase> adsAdmob, adsAdmobMy, adsAdmobLower, adsFb, adsNubra, adsIron, adsApplovinMax,
        adsApplovinMaxLow, adsMopb;
    bool isFullLoadStart = false, isFullLoadWhenClose = false;
    bool isGiftLoadStart = false, isGiftLoadWhenClose = false;

    // ---- registry and configuration --------------------------------------------------
    std::vector<std::pair<int, eng::Ref<AdsBase>>> listAds;  ///< in registry order
    std::map<std::string, std::shared_ptr<ObjectAdsCf>> adsConfigAllRegion;
    std::shared_ptr<ObjectAdsCf> currConfig;
    /// The registered adapter of a network, or null.
    AdsBase* adapter(int networkId) const;

    // ---- banner state ----------------------------------------------------------------
    bool isShowBanner = false;
    int bnLocation = 0, idxBNLoad = 0, stepBNLoad = 0, countBNLoad = 0, idxBNShowCircle = 0, typeBn = -1;
    bool isCallReloadBanner = false;
    int statusLoadBanner = 0;  ///< 1 loaded, -1 failed, 0 idle
    bool isLoadBannerok = false;
    int64_t tbnLoadFail = 0, tbnLoadOk = 0;
    int bannerWidth = 0;
    float dxCenter = 0;
    std::vector<eng::Ref<AdsBase>> listStepShowBNCircle, listStepShowBNRe;
    std::string imgBanner, actionBanner;
    int stateMybanner = 0;
    bool isShowBNAdsMob = false;

    // ---- native state ----------------------------------------------------------------
    std::vector<eng::Ref<AdsBase>> listStepShowNative;
    AdRect posNative;
    bool isShowNatie = false;
    int idxNative = 0;

    // ---- interstitial state ----------------------------------------------------------
    bool fullIsloadWhenErr = false;
    int64_t tFullShow = 0;
    int deltaloverCountFull = 100;
    int countFullShowOfDay = 0;
    int idxFullLoad = 0, stepFullLoad = 0, countFullLoad = 0, idxFullShowCircle = 0;
    bool isFullCallMissCB = false;
    int level4ApplovinFull = 0;
    AdCallBack _cbFullLoad, _cbFullShow;
    std::vector<eng::Ref<AdsBase>> listStepShowFullCircle, listStepShowFullRe;
    bool isShowFulled = false;

    // ---- rewarded state --------------------------------------------------------------
    bool giftIsloadWhenErr = false;
    int64_t tGiftShow = 0;
    int countGiftShowOfDay = 0;
    int idxGiftLoad = 0, stepGiftLoad = 0, countGiftLoad = 0, idxGiftShowCircle = 0;
    bool isGiftCallMissCB = false;
    AdCallBack _cbGiftLoad, _cbGiftShow;
    std::vector<eng::Ref<AdsBase>> listStepShowGiftCircle, listStepShowGiftRe;

    // ---- shared ----------------------------------------------------------------------
    bool isAdsShowing = false;
    int64_t tShowAdsCheckContinue = 0;
    int statuschekAdsFullErr = 0, statuschekAdsGiftErr = 0;
    int level4ApplovinGift = 0;
    bool isChangeToStaticAds = false;
    int levelCurr4Full = 0, levelCurr4Gift = 0;
    bool isinitafteridfa = true;

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    using AdList = std::vector<eng::Ref<AdsBase>>;
    static constexpr float kMissCallbackDelay = 3.f;  ///< seconds from a show to its watchdog
    static constexpr size_t kMinMaxLowUnitId = 4;     ///< the second mediator preloads with such a unit
    /// Answers of the cap tests.
    static constexpr int kShow = 1, kNo = 0, kDayCap = -1, kTooSoon = 2;
    AdsHost& host() const;
    bool passesFilter(const AdsBase* ad, bool anyEnabled) const;
    bool anyEnabled() const;
    void buildList(const std::vector<int>& circleIds, const std::vector<int>& reIds, AdList& circle,
                   AdList& re, int& rotation, std::string_view label);
    void buildListBanner();
    void buildListNative();
    void buildListFull();
    void buildListGift();
    void logList(std::string_view label, const AdList& circle, const AdList& re) const;
    void readMyBanner();

    void showBNCircle();
    eng::Routine bannerWatchdog();
    void nextNative();
    eng::Routine startPreloads();

    bool showingGuardBlocks();
    int numoverFor(int level) const;
    int checkShowFull(bool isSplash, int level) const;
    int checkShowGift() const;
    bool policyMode2Skips(const AdsBase* ad, int level, const AdList& circle, const AdList& re) const;
    static bool inLists(const AdsBase* ad, const AdList& circle, const AdList& re);

    /// Walks a format's circle from its rotation index, one attempt per entry, showing the
    /// first ready network that is not skipped and reloading the others (when `reload` is
    /// set); then shows the first ready fallback network.
    bool showPass(AdList& circle, const AdList& re, int& rotation, bool reload,
                  const std::function<bool(AdsBase*)>& skipped, const std::function<bool(AdsBase*)>& ready,
                  const std::function<bool(AdsBase*)>& present, const std::function<void(AdsBase*)>& load);
    bool showFullCircle(bool isSplash, const std::vector<int>& exclusion, std::string_view showWhere,
                        bool isShowLoad);
    bool presentFull(AdsBase* ad, bool isSplash, std::string_view showWhere, bool isShowLoad);
    bool showGiftCircle();
    bool presentGift(AdsBase* ad);
    void onFullShowState(uint32_t attempt, AD_State state);
    void onGiftShowState(uint32_t attempt, AD_State state);
    void waitCheckCbFullErr();
    void waitCheckCbGiftErr();
    /// A show went on screen: the ad points, attribution and event-log server hear of it,
    /// and the format's missed-callback watchdog is armed.
    void countShown(bool full, std::string_view showWhere);
    void logCountTotal();
    void checkLogVipAds();
    void resumeCheck(int state);

    /// Sets a load walk at the start of a format's lists: the circle from the adapter that
    /// the next show tries first, else the fallback list.
    static void startLoadWalk(int& step, int& idx, int& count, const AdList& circle, const AdList& re,
                              int rotation);
    /// Takes the walk's next candidate and moves the walk on; false when no attempt is
    /// left. The candidate may be null (an adapter that has gone).
    static bool takeLoadCandidate(int& step, int& idx, int& count, const AdList& circle, const AdList& re,
                                  AdsBase*& candidate);
    void loadFullCircle(uint32_t turn, bool isSplash, int lv);
    void loadGiftCircle(uint32_t turn, int lv);
    void checkStaticAdsFull(int lv);

    /// The callers of accepted shows that have not ended yet. The showing guard lets a
    /// new show through 30 s after the last one began; the earlier show's end, when it
    /// comes at last, still goes to its own caller, once.
    struct OpenShows {
        bool currentOpen = false;                   ///< the accepted show has not ended
        std::map<uint32_t, AdCallBack> superseded;  ///< by attempt, until they end
        /// A new show request takes the callback slot; the open show's caller is kept.
        AdCallBack take(AdCallBack& slot) { return currentOpen ? std::exchange(slot, nullptr) : nullptr; }
        /// The new request was accepted: the kept caller waits for its show's end.
        void accepted(uint32_t prevAttempt, AdCallBack kept) {
            if (kept) superseded[prevAttempt] = std::move(kept);
            currentOpen = true;
        }
        /// The new request was not accepted: the open show's caller is back in its slot.
        static void refused(AdCallBack& slot, AdCallBack kept) {
            if (kept) slot = std::move(kept);
        }
        /// A state of a show that is not the current one; false when it has no caller.
        bool forward(uint32_t attempt, AD_State state) {
            auto it = superseded.find(attempt);
            if (it == superseded.end()) return false;
            AdCallBack cb = it->second;
            if (state == AD_CLOSE || state == AD_SHOW_FAIL) superseded.erase(it);
            sendState(cb, state);
            return true;
        }
    };
    /// The shows of one format. A show's callbacks count only for the show the controller
    /// accepted; a refused show (the adapter answered false) is not on screen and its
    /// callbacks go nowhere. States an adapter reports inside its show call wait until the
    /// show is accepted.
    struct ShowTrack {
        uint32_t attempt = 0, accepted = 0;
        bool calling = false;
        std::vector<AD_State> early;
        OpenShows open;
    };
    /// Asks `ad` to show (interstitial or rewarded), with the showing state set first and
    /// put back when the adapter refuses; `tShow` is the format's last-show time.
    bool putOnScreen(ShowTrack& t, AdsBase* ad, bool full, bool isSplash, int64_t& tShow);
    /// False for a state that is not the current show's: held while the show call runs,
    /// forwarded to a superseded show's caller, or dropped for a refused show.
    static bool isCurrentShow(ShowTrack& t, uint32_t attempt, AD_State state);
    /// The show was accepted: the states reported inside its call reach the caller after
    /// the show request has returned.
    void replayEarly(ShowTrack& t, bool full);
    ShowTrack fullTrack_, giftTrack_;
    // Each preload turn has its own number, so that a late answer to an earlier turn does
    // not step the walk of the current one.
    uint32_t fullLoadTurn_ = 0, giftLoadTurn_ = 0;
};

}  // namespace orvex::sdk
