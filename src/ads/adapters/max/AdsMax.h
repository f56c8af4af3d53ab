#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ads/adapters/max/MaxSdk.h"
#include "ads/mediation/AdsBase.h"

namespace orvex::sdk {

class ObjectAdsCf;

/// The adapter of the mediation SDK (network id 6, and a second instance as 11 that
/// waits for the same SDK start). Serves a banner, interstitials from a full unit and a
/// splash unit, and rewarded ads, and applies the adapter's share of the demand policy
/// for ads that the mediation's own demand filled: held back (mode 1), not offered as
/// rewarded (mode 2) or thrown away and loaded again (mode 3) below a configured level.
///
/// The SDK calls back on its own thread: the handler posts each event, unchanged, to
/// AdsProcessCB, so that every field of the adapter is read and written on the main
/// loop, in the order the events came.
class AdsMax final : public AdsBase {
public:
    // The contract.
    std::string getname() override { return "max"; }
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
    void InitAds() override;
    void AdsAwake() override;
    int getFullLoaded(bool isSplash) override;
    bool getGiftLoaded() override;

    /// The network id of a served network's name, for the controller's exclusion list:
    /// the first known name the text contains; 6 for none.
    static int getAdsType(std::string_view networkName);

    /// Runs one SDK event; the SDK-thread handler posts every event here.
    void handleEvent(const MaxEvent& e);

    // State.
    bool isAdsInited = false;
    int64_t timeLoadFull4Wait = 0, timeLoadGift4Wait = 0;  ///< epoch ms
    int fullReloadWithApplovin = 1, giftReloadWithApplovin = 1;
    std::string nameFullCurr, nameGiftCurr;
    int timewaitload = 60000;  ///< ms an own-demand ad is held back in mode 1

protected:
    void onDestroy() override;

private:
    enum class Verdict { Accept, Hold, Discard };
    const ObjectAdsCf* config() const;
    bool splashUnit(bool isSplash) const { return isSplash && splashId.size() >= 10; }
    bool belowFull() const;
    bool belowGift() const;
    bool holdFull() const;
    bool holdGift() const;
    bool ready(const std::string& unit, bool full) const;
    void postAnswer(AdCallBack& slot, AD_State state);
    void onSdkInitialized();
    /// What the demand policy makes of a loaded ad: below the policy level an ad of the
    /// mediation's own demand is discarded (mode 3, while discards are left) or held back
    /// from now (mode 1).
    Verdict judge(const MaxEvent& e, bool below, int& discardsLeft, int64_t& heldSince) const;
    /// Answers the waiting load of a format after its loaded event.
    void answerLoad(Verdict verdict, AdCallBack& slot, const std::string& unit, bool full,
                    const std::function<void()>& reload);
    void onFullLoaded(const MaxEvent& e);
    void onGiftLoaded(const MaxEvent& e);

    int subscription_ = -1;
    bool eventsStarted_ = false;
};

}  // namespace orvex::sdk
