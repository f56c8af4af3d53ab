#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "sdk/config/AttributionTypes.h"

namespace orvex::sdk {

/// One entry of the attribution token list.
struct MyAdjustEvent {
    std::string name, TokenAndroid, TokenIOS;
    void describe(eng::Fields& f);
};

using AdjustParams = std::vector<std::pair<std::string, std::string>>;

/// Starts attribution from the scene's settings and sends its events, each with the
/// partner parameters "Count_show_full", "Count_show_gift" and "gcm_key" first.
class AdjustHelper final : public eng::Component {
public:
    static AdjustHelper* Instance();

    bool eventBuffering = false, sendInBackground = false, launchDeferredDeeplink = true;
    std::string appTokenAndroid = "{YourAppToken}", appTokeniOS = "{YourAppToken}";
    std::string logLevel = "info";
    std::string environment = "production";
    std::vector<MyAdjustEvent> listEvent{{"AdsFull", {}, {}}, {"AdsGift", {}, {}}, {"AdsTotal", {}, {}}};
    bool isInit = false;

    void describe(eng::Fields& f) override;
    static void LogEvent(AdjustEventName nameEvent, const AdjustParams* dicparam = nullptr);

private:
    void onCreate() override;
    void onDestroy() override;
    void onAppPause(bool paused) override;
    bool first_ = false;
};

/// Analytics counters kept straight in the preference store.
class AnalyticCommonParam final : public eng::Component {
public:
    static AnalyticCommonParam* Instance();
    static int countShowAdsFull();
    static void setCountShowAdsFull(int v);
    static int countShowAdsGift();
    static void setCountShowAdsGift(int v);
    static int spendMoneyBuySkin();
    static void setSpendMoneyBuySkin(int v);
    static int selectCurrentGun();
    static void setSelectCurrentGun(int v);
    static int spendMoneyBuyGun();
    static void setSpendMoneyBuyGun(int v);
    static int totalEarnMoney();
    static void setTotalEarnMoney(int v);
    static int totalSpendMoney() { return spendMoneyBuyGun(); }

private:
    void onCreate() override;
};

}  // namespace orvex::sdk
