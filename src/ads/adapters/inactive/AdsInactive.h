#pragma once
#include <string>

#include "ads/mediation/AdsBase.h"

namespace orvex::sdk {

/// A network adapter with no network behind it: every load answers AD_LOAD_FAIL, nothing
/// is ever ready and nothing goes on screen. It never sets isEnable, so while a live
/// adapter is enabled the controller keeps it out of every waterfall; when it does get
/// in, each attempt on it fails at once and the waterfall moves on.
class AdsInactive : public AdsBase {
public:
    void tryLoadBanner(int type) override;
    void loadBanner(int type, AdCallBack cb) override;
    bool showBanner(int type, int pos, int width, AdCallBack cb, float dxCenter) override;
    bool showBanner(int type, AdRect rect, AdCallBack cb) override;
    void hideBanner(int type) override;
    void destroyBanner(int type) override;
    void tryLoadNative() override {}
    void loadNative(AdCallBack cb) override;
    bool showNative(AdRect rect, AdCallBack cb) override;
    void hideNative() override {}
    void tryLoadFull(bool isSplash) override;
    void loadFull(bool isSplash, AdCallBack cb) override;
    bool showFull(bool isSplash, AdCallBack cb) override;
    void tryloadGift() override;
    void loadGift(AdCallBack cb) override;
    bool showGift(AdCallBack cb) override;
    void InitAds() override {}
    void AdsAwake() override {}
    int getFullLoaded(bool) override { return 0; }
    bool getGiftLoaded() override { return false; }

protected:
    /// Banner operations on slot 0 whatever the type asks (IronSource, MoPub).
    bool slotZero_ = false;
    /// showBanner marks the slot wanted.
    bool marksWanted_ = true;
    /// Natives answer AD_LOAD_FAIL instead of nothing.
    bool nativeFails_ = false;
    int slot(int type) const { return slotZero_ ? 0 : type; }
    /// Hides slot 0 and forgets its banner (IronSource, MoPub).
    void dropSlotZero();
};

class AdsFB final : public AdsInactive {
public:
    std::string getname() override { return "fb"; }
};

class AdsNubra final : public AdsInactive {
public:
    AdsNubra() { nativeFails_ = true; }
    std::string getname() override { return "nubra"; }
    void tryLoadBanner(int type) override;
    void hideBanner(int type) override;
    void destroyBanner(int /*type*/) override { hideBanner(0); }
};

class AdsIron final : public AdsInactive {
public:
    AdsIron() {
        slotZero_ = true;
        marksWanted_ = false;
        nativeFails_ = true;
    }
    std::string getname() override { return "iron"; }
    void hideBanner(int type) override;
    void destroyBanner(int) override { dropSlotZero(); }
    int getFullLoaded(bool) override { return isFullLoaded ? 1 : 0; }
};

/// Its network SDK is never started here: loads fail straight to the caller and are
/// remembered as waiting.
class AdsMoPub final : public AdsInactive {
public:
    AdsMoPub() {
        slotZero_ = true;
        marksWanted_ = false;
        nativeFails_ = true;
    }
    std::string getname() override { return "MoPub"; }
    void loadBanner(int type, AdCallBack cb) override;
    void loadFull(bool isSplash, AdCallBack cb) override;
    void loadGift(AdCallBack cb) override;
    void destroyBanner(int) override { dropSlotZero(); }
    /// The SDK reported it started: waiting loads go again.
    void OnSdkInitializedEvent(const std::string& adUnitId);
    bool isWaitLoadBanner = false, isWaitLoadFull = false, isWaitLoadGift = false, isInitSdk = false;
};

/// The legacy AdMob slot; the controller never registers it.
class AdsAdmob final : public AdsInactive {
public:
    std::string getname() override { return "adsmob"; }
    bool showBanner(int type, int pos, int width, AdCallBack cb, float dxCenter) override;
};

}  // namespace orvex::sdk
