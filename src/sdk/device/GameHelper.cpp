#include "sdk/device/GameHelper.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "foundation/save/GameRes.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "foundation/util/AppState.h"
#include "platform/OpenUrl.h"
#include "platform/Platform.h"
#include "platform/desktop/JavaBackend.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/core/AdsLink.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/SDKManager.h"
#include "sdk/device/MutilLanguage.h"

namespace orvex::sdk {
namespace {

constexpr const char* kGameUtil = "orvex.plugin.util.GameUtil";
constexpr const char* kDeviceUtil = "orvex.plugin.util.DeviceUtil";
constexpr const char* kListener = "orvex.plugin.util.IFGetCountry";

struct GameHelperState : eng::Service {
    eng::Ref<GameHelper> instance;
};

PlayerPrefsBase& prefs() {
    return PlayerPrefsBase::Instance();
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

/// GameUtil's static methods, reached through a new object of the class, as the phone does.
template <class R = void, class... A>
R gameUtil(std::string_view method, A&&... args) {
    plat::JavaObject o(kGameUtil);
    return o.callStatic<R>(method, std::forward<A>(args)...);
}

struct Vib {
    int amplitude, length;
};
Vib vibration(Type_vibreate t) {
    switch (t) {
        case Type_vibreate::Vib_Max:
            return {100, 200};
        case Type_vibreate::Vib_Error:
            return {-1, 70};
        case Type_vibreate::Vib_Success:
            return {-1, 60};
        case Type_vibreate::Vib_Waring:
            return {-1, 50};
        case Type_vibreate::Vib_Light:
            return {70, 40};
        case Type_vibreate::Vib_Medium:
            return {85, 55};
        case Type_vibreate::Vib_Heavy:
            return {100, 70};
        default:
            return {60, 35};
    }
}

}  // namespace

// --- Java calls ------------------------------------------------------------------------

plat::JavaObject GameHelperAndroid::activity() {
    return plat::JavaClass(plat::JavaBackend::kActivityHolder).getStatic<plat::JavaObject>("currentActivity");
}

void GameHelperAndroid::Vibrate(int amply, int lenght) {
    gameUtil("vibrate", activity(), amply, lenght);
}
void GameHelperAndroid::configAppOpenAd(int typeShow, int showAtOpen, int isShowFirst, int deltaTimeShow,
                                        const std::string& aid) {
    gameUtil("configAppOpenAd", activity(), typeShow, showAtOpen, isShowFirst, deltaTimeShow, aid);
}
bool GameHelperAndroid::isOpenAdLoaded() {
    return gameUtil<bool>("isOpenAdLoaded");
}
void GameHelperAndroid::setAllowShowOpen(bool allow) {
    gameUtil("setAllowShowOpen", allow);
}
void GameHelperAndroid::showAppOpenAd(bool isShowFirst) {
    gameUtil("showAppOpenAd", isShowFirst);
}
void GameHelperAndroid::appReview() {
    gameUtil("appReview", activity());
}
void GameHelperAndroid::showCMP(bool istest) {
    gameUtil("ShowconsentCMP", activity(), istest);
}

void GameHelperAndroid::Share(const std::string& body, const std::string& subject, const std::string& url,
                              const std::string& mimeType, bool chooser, const std::string& chooserText) {
    plat::JavaClass intentClass("android.content.Intent");
    plat::JavaObject intent("android.content.Intent");
    intent.call<plat::JavaValue>("setAction", intentClass.getStatic<std::string>("ACTION_SEND"));
    intent.call<plat::JavaValue>("setType", mimeType);
    intent.call<plat::JavaValue>("putExtra", intentClass.getStatic<std::string>("EXTRA_SUBJECT"), subject);
    intent.call<plat::JavaValue>("putExtra", intentClass.getStatic<std::string>("EXTRA_TEXT"), body);
    if (!url.empty()) {
        auto uri = plat::JavaClass("android.net.Uri").callStatic<plat::JavaObject>("parse", url);
        intent.call<plat::JavaValue>("putExtra", intentClass.getStatic<std::string>("EXTRA_STREAM"), uri);
    }
    plat::JavaObject act = activity();
    if (chooser)
        act.call("startActivity",
                 intentClass.callStatic<plat::JavaObject>("createChooser", intent, chooserText));
    else
        act.call("startActivity", intent);
}

// --- The device plug-in's listener -------------------------------------------------------

DeviceUtilClient::DeviceUtilClient(Handler onGetCountryCode)
    : JavaProxy(kListener), handler_(std::move(onGetCountryCode)) {}

std::shared_ptr<DeviceUtilClient> DeviceUtilClient::make(Handler onGetCountryCode) {
    eng::log::debug("orvkit: DeviceUtilClient 1");
    auto client = std::make_shared<DeviceUtilClient>(std::move(onGetCountryCode));
    client->deviceUtil_ = plat::JavaObject(kDeviceUtil, GameHelperAndroid::activity(), client);
    eng::log::debug("orvkit: DeviceUtilClient 2");
    return client;
}

plat::JavaObject DeviceUtilClient::util() {
    std::lock_guard lock(mutex_);
    if (!deviceUtil_) throw plat::JavaException("java.lang.NullPointerException", "DeviceUtil released");
    return deviceUtil_;
}
void DeviceUtilClient::release() {
    plat::JavaObject gone;
    std::lock_guard lock(mutex_);
    gone = std::move(deviceUtil_);
    deviceUtil_ = plat::JavaObject();
}
void DeviceUtilClient::getCountryCode(bool isRequestPermission) {
    (void)util().call<plat::JavaValue>("getCountryCode", isRequestPermission);
}
std::string DeviceUtilClient::getLanguageCode() {
    return util().call<std::string>("getLanguageCode");
}
void DeviceUtilClient::getAdsIdentify() {
    (void)util().call<plat::JavaValue>("getAdsIdentify");
}

plat::JavaValue DeviceUtilClient::invoke(std::string_view method, const plat::JavaArgs& args) {
    if (method != "ongetCountry")
        throw plat::JavaException(plat::java_errors::kNoMethod, std::string(method));
    std::string value = args.empty() ? std::string() : args[0].asString();
    Handler h;
    {
        std::lock_guard lock(mutex_);
        h = handler_;
    }
    if (h) h(value);
    release();  // one answer per request
    return {};
}

// --- GameHelper ------------------------------------------------------------------------

GameHelper* GameHelper::Instance() {
    return Drevak::appState<GameHelperState>().instance.get();
}

void GameHelper::onCreate() {
    auto& s = Drevak::appState<GameHelperState>();
    if (s.instance) return;
    s.instance = this;
    first_ = true;
    if (auto* p = plat::Platform::current()) deviceid = p->device().uniqueId();
    countryCode = prefs().getString("mem_countryCode", "");
    languageCode = prefs().getString("mem_languageCode", CountryDefault);
    AdsIdentify = prefs().getString("key_ads_identify", "");
    isAlowShowOpen = true;
    if (AdsIdentify.rfind("00000000-0000", 0) == 0) AdsIdentify.clear();
    try {
        auto client = DeviceUtilClient::make(nullptr);
        languageCode = lower(client->getLanguageCode());
        client->release();
    } catch (const plat::JavaException& e) {
        eng::log::debug("orvkit: getLanguageCode failed: {}", e.what());
        languageCode.clear();
    }
    eng::log::debug("orvkit: getLanguageCode={}", languageCode);
    prefs().setString("mem_languageCode", languageCode);
    if (languageCode.empty()) languageCode = CountryDefault;
    MutilLanguage::Instance().initRes();
}

void GameHelper::onDestroy() {
    for (auto* c : {&countryClient_, &adsClient_})
        if (*c) (*c)->release();
    if (first_) Drevak::appState<GameHelperState>().instance.reset();
}

void GameHelper::onStart() {
    if (!first_) return;
    if (AdsLink* ads = AdsLink::current()) ads->configWithRegion();
    eng::Dispatcher* dispatcher = &world().dispatcher();
    eng::Ref<GameHelper> self(this);
    try {
        // The answers come on the plug-in's thread: they only travel to the main loop.
        if (countryCode.empty() || countryCode == CountryDefault) {
            countryClient_ = DeviceUtilClient::make([dispatcher, self](const std::string& code) {
                dispatcher->post([self, code] {
                    if (self) self->onCountryCode(code);
                });
            });
            countryClient_->getCountryCode(false);
        }
        if (AdsIdentify.size() <= 1) {
            adsClient_ = DeviceUtilClient::make([dispatcher, self](const std::string& id) {
                dispatcher->post([self, id] {
                    if (self) self->onAdsIdentify(id);
                });
            });
            adsClient_->getAdsIdentify();
        }
    } catch (const plat::JavaException& e) {
        eng::log::warn("orvkit: device plug-in: {}", e.what());
    }
}

void GameHelper::onCountryCode(const std::string& code) {
    countryCode = lower(code);
    eng::log::debug("orvkit: countryCode={}", countryCode);
    prefs().setString("mem_countryCode", countryCode);
    if (auto* fir = FIRhelper::Instance()) fir->checkcounty();
    if (AdsLink* ads = AdsLink::current()) ads->configWithRegion();
}

void GameHelper::onAdsIdentify(const std::string& id) {
    AdsIdentify = id;
    prefs().setString("key_ads_identify", id);
}

void GameHelper::Vibrate(Type_vibreate type) {
    if (prefs().getInt("key_config_vibrate", 1) == 0) return;
    Vib v = vibration(type);
    try {
        GameHelperAndroid::Vibrate(v.amplitude, v.length);
    } catch (const plat::JavaException&) {
    }
}

bool GameHelper::rate() {
    try {
        GameHelperAndroid::appReview();
        return true;
    } catch (const plat::JavaException&) {
        return false;
    }
}

void GameHelper::gotoStore(const std::string& idapp) {
    plat::openUrl(fillTemplate(AppConfig::urlstore, idapp));
}

void GameHelper::gotoLink(const std::string& url) {
    plat::openUrl(url);
}

std::string GameHelper::getlinkStore() const {
    return fillTemplate(AppConfig::urlstore, AppConfig::appid);
}
std::string GameHelper::getlinkHttpStore() const {
    return fillTemplate(AppConfig::urlstorehttp, AppConfig::appid);
}
void GameHelper::openFanpage(const std::string& pageid) {
    plat::openUrl(fillTemplate(kFanpage, pageid));
}

void GameHelper::pushNotify(int when, const std::string& title, const std::string& msg) {
    eng::log::debug("orvkit: pushNotify when={}, title={}, msg={}", when, title, msg);
}

void GameHelper::configAppOpenAd(int typeShow, int showat, int isShowFirstOpen, int deltime,
                                 const std::string& adid) {
    GameHelperAndroid::configAppOpenAd(typeShow, showat, isShowFirstOpen, deltime, adid);
}

void GameHelper::loadAppOpenAdFull4First() {
    AdsLink* ads = AdsLink::current();
    if (ads && ads->isShowOpenAds(true) > 0 && prefs().getInt("cf_open_ad_type", 0) != 0)
        ads->loadFull4ThisTurn(true, 99, false);
}

bool GameHelper::showAppOpenAdFirst() {
    eng::log::debug("orvkit: showAppOpenAdFirst isAlowShowOpen={}", isAlowShowOpen);
    AdsLink* ads = AdsLink::current();
    if (!isAlowShowOpen || !ads || ads->isShowOpenAds(true) <= 0) {
        isAlowShowOpen = true;
        return false;
    }
    int t = prefs().getInt("cf_open_ad_type", 0);
    if (t == 0 || t == 2 || t == 4) {
        GameHelperAndroid::showAppOpenAd(true);
        return false;
    }
    FullShowRequest request{true, 99, false, true, "OpenAds_first", false, false};
    bool shown = ads->showFull(request, [](int adState) {
        SDKManager* sdk = SDKManager::Instance();
        if (!sdk) return;
        if (adState == AdsLink::kAdShow) {
            sdk->hideCover();
        } else if (adState == AdsLink::kAdShowFail || adState == AdsLink::kAdClose) {
            sdk->hideCover();
            sdk->flagTimeScale = 0;
            sdk->setTimeScale(1);
            if (sdk->CBPauseGame) sdk->CBPauseGame(false);
        }
    });
    if (!shown && t == 3) GameHelperAndroid::showAppOpenAd(true);
    return shown;
}

bool GameHelper::isOpenAdLoaded() {
    return GameHelperAndroid::isOpenAdLoaded();
}

void GameHelper::setFlagAdShowing() {
    AdsLink* ads = AdsLink::current();
    GameHelperAndroid::setAllowShowOpen(!ads || (!ads->isAdsShowing() && isAlowShowOpen));
}

bool GameHelper::requestIDFA() {
    int lv = prefs().getInt("lv_show_request_idfa", 0);
    eng::log::debug("orvkit: requestIDFA lvshowrequest={}", lv);
    if (lv >= 0 && GameRes::Level() >= lv) prefs().setInt("lv_show_request_idfa", -1);
    return false;
}

std::string NotifyObject::toJsonData() const {
    nlohmann::ordered_json j{
        {"afterday", afterday}, {"hour", hour}, {"minus", minus}, {"second", second}, {"message", message}};
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool NotifyObject::fromJsonData(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    for (const char* k : {"afterday", "hour", "minus", "second"})
        if (!j.contains(k) || !j[k].is_number_integer()) return false;
    if (!j.contains("message") || !j["message"].is_string()) return false;
    afterday = j["afterday"];
    hour = j["hour"];
    minus = j["minus"];
    second = j["second"];
    message = j["message"];
    return true;
}

}  // namespace orvex::sdk
