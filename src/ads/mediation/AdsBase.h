#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "ads/mediation/AdState.h"
#include "engine/scene/Component.h"

namespace orvex::sdk {

class AdsHelper;

/// One banner slot of an adapter.
struct BannerType {
    bool isBNLoading = false;
    bool isBNloaded = false;
    bool isBNShow = false;  ///< the controller wants it shown
    bool isBNHide = false;
    bool isBNHasLoaded = false;
    int posBanner = 0;  ///< an AD_BANNER_POS
    int typeSize = 0;
    bool isShowing = false;
};

/// One ad unit of a floor list, tried in order.
struct AdsECPM {
    explicit AdsECPM(std::string id) : adsid(std::move(id)) {}
    std::string adsid;
    bool isLoaded = false;
};

/// The contract between the mediation controller and one ad network. The controller
/// holds adapters by network id and drives them only through these operations; every
/// outcome comes back through the one-shot callbacks as an AD_State.
///
/// Adapters whose network answers on its own thread post every answer to AdsProcessCB;
/// their fields are read and written on the main thread.
class AdsBase : public eng::Component {
public:
    void describe(eng::Fields& f) override;

    // ---- the contract, in slot order -------------------------------------------------
    /// Short name used in logs.
    virtual std::string getname() = 0;
    /// One banner load attempt (adapter-internal).
    virtual void tryLoadBanner(int type) = 0;
    /// Stores `cb` as cbBanner and loads; reports AD_LOAD_OK or AD_LOAD_FAIL once.
    virtual void loadBanner(int type, AdCallBack cb) = 0;
    /// Marks the slot wanted and shows a loaded banner at `pos`, offset by `dxCenter`, or
    /// loads one. `cb` gets AD_LOAD_FAIL when no banner can come, else AD_LOAD_OK or AD_SHOW.
    virtual bool showBanner(int type, int pos, int width, AdCallBack cb, float dxCenter) = 0;
    /// A banner at a custom rectangle.
    virtual bool showBanner(int type, AdRect rect, AdCallBack cb) = 0;
    /// Hides the slot and clears isBNShow.
    virtual void hideBanner(int type) = 0;
    /// Drops the slot's banner so that the next show loads a new one.
    virtual void destroyBanner(int type) = 0;
    virtual void tryLoadNative() = 0;
    virtual void loadNative(AdCallBack cb) = 0;
    /// A native ad in `rect`; AD_LOAD_FAIL lets the controller try the next adapter.
    virtual bool showNative(AdRect rect, AdCallBack cb) = 0;
    virtual void hideNative() = 0;
    /// One interstitial load attempt (adapter-internal).
    virtual void tryLoadFull(bool isSplash) = 0;
    /// Stores `cb` (may be empty) as cbFullLoad and loads unless a load runs or an ad is
    /// loaded; a load that ends reports AD_LOAD_OK, AD_LOAD_OK_WAIT or AD_LOAD_FAIL once.
    virtual void loadFull(bool isSplash, AdCallBack cb) = 0;
    /// With getFullLoaded(isSplash) > 0: clears isFullLoaded, stores `cb` as cbFullShow,
    /// starts the display and answers true. Otherwise answers false and never calls `cb`.
    virtual bool showFull(bool isSplash, AdCallBack cb) = 0;
    virtual void tryloadGift() = 0;
    /// As loadFull, for the rewarded ad (cbGiftLoad).
    virtual void loadGift(AdCallBack cb) = 0;
    /// As showFull, for the rewarded ad (cbGiftShow).
    virtual bool showGift(AdCallBack cb) = 0;
    /// Starts the network SDK; the controller calls it at start-up.
    virtual void InitAds() = 0;
    /// Adapter hook at the end of the creation step.
    virtual void AdsAwake() = 0;
    /// 0 nothing ready; above 0 ready.
    virtual int getFullLoaded(bool isSplash);
    /// A rewarded ad is ready.
    virtual bool getGiftLoaded();

    // ---- close hooks -------------------------------------------------------------------
    /// After an interstitial closed or failed: preload again when the controller asks so.
    void onFullClose();
    /// After a rewarded ad closed or failed: preload again when the controller asks so.
    void onGiftClose();

    const std::string& getSplashId() const { return splashId; }
    const std::string& getFullId() const { return fullId; }
    const std::string& getGiftId() const { return giftId; }

    // ---- scene data ------------------------------------------------------------------
    eng::Ref<AdsHelper> advhelper;
    int toTryLoad = 1;  ///< load attempts per request before AD_LOAD_FAIL
    int adsType = 0;    ///< this adapter's network id
    std::string android_app_id, android_bn_id, android_native_id, android_splash_id, android_full_id,
        android_gift_id;

    // ---- state -----------------------------------------------------------------------
    std::string appId, bannerId, nativeId, splashId, fullId, giftId;  ///< the ids in force
    bool isEnable = false;                                            ///< usable; live adapters set it
    int64_t timeLoadBN = 0;                                           ///< epoch ms
    int BNTryLoad = 0;
    int bnWidth = 0;
    std::map<int, BannerType> dicBanner;
    AdCallBack cbBanner;
    bool isNTLoading = false, isNTloaded = false;
    int NTTryLoad = 0;
    AdCallBack cbNative;
    bool isFullLoading = false, isFullLoaded = false;
    int64_t timeLoadFull = 0;  ///< epoch ms
    int FullTryLoad = 0;
    bool isSplash = false;
    AdCallBack cbFullLoad, cbFullShow;
    int adsFullSubType = 0;  ///< network that served the loaded interstitial
    bool isGiftLoading = false, isGiftLoaded = false;
    int64_t timeLoadGift = 0;  ///< epoch ms
    int tLoadGiftErr = 15;     ///< seconds a rewarded load may take
    int GiftTryLoad = 0;
    bool isRewardCom = false;
    AdCallBack cbGiftLoad, cbGiftShow;

protected:
    void onCreate() final;
    /// The controller: the scene's reference, else the registered one.
    AdsHelper* controller() const;

    // What live adapters share, on the main loop through the callback queue.
    /// Runs `fn` on the main loop (after `delay` seconds), unless this adapter is gone.
    void post(std::function<void()> fn, float delay = 0);
    /// The ad on screen is displayed: its caller (the show callback, kept for the end of
    /// the show) hears `AD_SHOW`.
    void reportShown(const AdCallBack& showCb);
    /// The interstitial on screen failed to show: its caller hears `AD_SHOW_FAIL` once.
    void failFullShow(float delay = 0);
    /// The interstitial on screen closed: its caller hears `AD_CLOSE`.
    void closeFullShow(float delay = 0);
    /// The rewarded ad on screen failed to show: `AD_REWARD_FAIL`, then `AD_SHOW_FAIL`.
    void failGiftShow();
    /// The rewarded ad on screen closed: whether it earned its reward, then `AD_CLOSE`.
    void closeGiftShow();

private:
    /// After a close or a failed show: the controller preloads the format again, when its
    /// scene setting asks so.
    void reloadAfterClose(bool full);
};

}  // namespace orvex::sdk
