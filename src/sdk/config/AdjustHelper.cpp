#include "sdk/config/AdjustHelper.h"

#include "engine/core/Log.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "foundation/util/AppState.h"
#include "platform/desktop/SdkServices.h"

namespace orvex::sdk {
namespace {

struct AdjustState : eng::Service {
    eng::Ref<AdjustHelper> adjust;
    eng::Ref<AnalyticCommonParam> common;
};

AdjustState& state() {
    return Drevak::appState<AdjustState>();
}

int prefInt(const char* key) {
    return PlayerPrefsBase::Instance().getInt(key, 0);
}
void setPref(const char* key, int v) {
    PlayerPrefsBase::Instance().setInt(key, v);
}

}  // namespace

void MyAdjustEvent::describe(eng::Fields& f) {
    f("name", name);
    f("TokenAndroid", TokenAndroid);
    f("TokenIOS", TokenIOS);
}

AdjustHelper* AdjustHelper::Instance() {
    return state().adjust.get();
}

void AdjustHelper::describe(eng::Fields& f) {
    f("eventBuffering", eventBuffering);
    f("sendInBackground", sendInBackground);
    f("launchDeferredDeeplink", launchDeferredDeeplink);
    f("appTokenAndroid", appTokenAndroid);
    f("appTokeniOS", appTokeniOS);
    f("logLevel", logLevel);
    f("environment", environment);
    f("listEvent", listEvent);
}

void AdjustHelper::onCreate() {
    auto& s = state();
    if (s.adjust) return;
    s.adjust = this;
    first_ = true;
    isInit = false;
    plat::AdjustConfig config;
    config.appToken = appTokenAndroid;
    config.environment = environment;
    config.logLevel = logLevel;
    config.allowSuppressLogLevel = logLevel == "suppress";
    config.sendInBackground = sendInBackground;
    config.eventBuffering = eventBuffering;
    config.launchDeferredDeeplink = launchDeferredDeeplink;
    if (auto* adjust = plat::Adjust::current()) adjust->start(config);
    isInit = true;
}

void AdjustHelper::onDestroy() {
    if (first_) state().adjust.reset();
}

void AdjustHelper::onAppPause(bool paused) {
    if (!first_) return;
    if (auto* adjust = plat::Adjust::current()) paused ? adjust->onPause() : adjust->onResume();
}

void AdjustHelper::LogEvent(AdjustEventName nameEvent, const AdjustParams* dicparam) {
    AdjustHelper* self = Instance();
    if (!self || !self->isInit) return;
    size_t index = size_t(nameEvent);
    if (index >= self->listEvent.size()) return;
    AdjustParams partner{
        {"Count_show_full", std::to_string(AnalyticCommonParam::countShowAdsFull())},
        {"Count_show_gift", std::to_string(AnalyticCommonParam::countShowAdsGift())},
        {"gcm_key", PlayerPrefsBase::Instance().getString("get_gcm_id", "")},
    };
    if (dicparam) partner.insert(partner.end(), dicparam->begin(), dicparam->end());
    if (auto* adjust = plat::Adjust::current())
        adjust->trackEvent(self->listEvent[index].TokenAndroid, partner);
}

AnalyticCommonParam* AnalyticCommonParam::Instance() {
    return state().common.get();
}
void AnalyticCommonParam::onCreate() {
    state().common = this;
}
int AnalyticCommonParam::countShowAdsFull() {
    return prefInt("analy_pr_countShowAdsFull");
}
void AnalyticCommonParam::setCountShowAdsFull(int v) {
    setPref("analy_pr_countShowAdsFull", v);
}
int AnalyticCommonParam::countShowAdsGift() {
    return prefInt("analy_pr_countShowAdsGift");
}
void AnalyticCommonParam::setCountShowAdsGift(int v) {
    setPref("analy_pr_countShowAdsGift", v);
}
int AnalyticCommonParam::spendMoneyBuySkin() {
    return prefInt("analy_pr_spendMoneyBuySkin");
}
void AnalyticCommonParam::setSpendMoneyBuySkin(int v) {
    setPref("analy_pr_spendMoneyBuySkin", v);
}
int AnalyticCommonParam::selectCurrentGun() {
    return prefInt("analy_pr_selectCurrentGun");
}
void AnalyticCommonParam::setSelectCurrentGun(int v) {
    setPref("analy_pr_selectCurrentGun", v);
}
int AnalyticCommonParam::spendMoneyBuyGun() {
    return prefInt("analy_pr_spendMoneyBuyGun");
}
void AnalyticCommonParam::setSpendMoneyBuyGun(int v) {
    setPref("analy_pr_spendMoneyBuyGun", v);
}
int AnalyticCommonParam::totalEarnMoney() {
    return prefInt("analy_pr_totalEarnMoney");
}
void AnalyticCommonParam::setTotalEarnMoney(int v) {
    setPref("analy_pr_totalEarnMoney", v);
}

}  // namespace orvex::sdk
