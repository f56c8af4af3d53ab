/*
 * Joins the ad core to the rest of the app in both directions. AppAdsHost carries the core's
 * requests out to analytics, the SDK, the device and the downloader; AppAdsLink lets the SDK side
 * ask about and configure the ads controller and the house open ad. AdsWiring owns the link and
 * keeps it installed for its own lifetime. Singletons are looked up on each call, and where one
 * may be null the call falls back to a neutral answer.
 */
#include "app/wiring/AdsWiring.h"

#include <nlohmann/json.hpp>

#include "ads/billboards/AdmixHelper.h"
#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/ObjectAdsCfRemote.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "foundation/net/DownLoadUtil.h"
#include "foundation/net/ImageLoader.h"
#include "foundation/save/GameRes.h"
#include "foundation/util/AndroidBridge.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "sdk/config/AdjustHelper.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/core/SDKManager.h"
#include "sdk/device/GameHelper.h"
#include "sdk/eventlog/LogEventApi.h"

namespace brick {

using namespace orvex::sdk;
using Json = nlohmann::ordered_json;

namespace {

/// The download cache's type of a text file, as the downloader names cache files.
constexpr int kTextData = 0;
constexpr int kImageData = 1;

// Finds the link through the current engine's service on each call, so no pointer to it survives
// the engine. Null without an engine or before installAdsWiring() has run.
AppAdsLink* wiredLink() {
    eng::Engine* e = eng::Engine::current();
    AdsWiring* w = e ? e->service<AdsWiring>() : nullptr;
    return w ? &w->link : nullptr;
}

/// The remote members as the ad core's parser reads them: one JSON object in which only
/// the members that were sent are present.
Json membersJson(const AdsRegionMembers& m) {
    // Stays an empty object, not null, when no member was sent.
    Json j = Json::object();
    // Tests whether a value is present, not whether it is non-zero: a sent 0 is written, an absent
    // member leaves no key. If only fullDeltatime was sent, as 30, the result is
    // {"fullDeltatime":30}. The keys are what applyRemoteMembers() is given, so their odd
    // spellings must stay as they are.
    auto put = [&j](const char* name, const auto& v) {
        if (v) j[name] = *v;
    };
    put("fullTotalOfday", m.fullTotalOfday);
    put("fullLevelStart", m.fullLevelStart);
    put("defaultFullNumover", m.defaultFullNumover);
    put("fullLoadAdsMobStatic", m.fullLoadAdsMobStatic);
    put("fullShowPlaying", m.fullShowPlaying);
    put("fullExcluseRun", m.fullExcluseRun);
    put("fullDeltatime", m.fullDeltatime);
    put("loadMaxLow", m.loadMaxLow);
    put("giftTotalOfday", m.giftTotalOfday);
    put("giftDeltatime", m.giftDeltatime);
    put("Sdk_version_show_banner", m.Sdk_version_show_banner);
    put("interval_showfull", m.interval_showfull);
    put("bn_change_static", m.bn_change_static);
    put("step_show_banner_n", m.step_show_banner_n);
    put("step_show_native", m.step_show_native);
    put("step_show_full", m.step_show_full);
    put("step_show_gift", m.step_show_gift);
    put("cf_state_show_applovin", m.cf_state_show_applovin);
    put("lv_show_apploovin", m.lv_show_apploovin);
    put("cf_try_reload_applovin", m.cf_try_reload_applovin);
    put("cf_load_other_max_loaded", m.cf_load_other_max_loaded);
    put("cf_open_ad_typen", m.cf_open_ad_typen);
    put("cf_open_ad_showat", m.cf_open_ad_showat);
    put("cf_open_ad_show_firstopen", m.cf_open_ad_show_firstopen);
    put("cf_open_ad_deltime", m.cf_open_ad_deltime);
    put("cf_open_ad_level_show", m.cf_open_ad_level_show);
    put("cf_open_ad_wait_first", m.cf_open_ad_wait_first);
    put("cf_lv_static_ads", m.cf_lv_static_ads);
    return j;
}

/// A new per-country record: a copy of "default" when asked and present, else the stored
/// ad keys.
std::shared_ptr<ObjectAdsCf> newRecord(AdsHelper& ads, const std::string& code, bool fromDefault) {
    // The record is not yet in the controller's map; the caller stores it.
    auto cf = std::make_shared<ObjectAdsCf>(code);
    auto base = ads.adsConfigAllRegion.find("default");
    if (fromDefault && base != ads.adsConfigAllRegion.end())
        cf->coppyFromOther(base->second.get());
    else
        cf->loadFromPlayerPrefs();
    // Set again after the filling, so that the record carries its own code whatever the copy or
    // the stored keys put there.
    cf->countrycode = code;
    return cf;
}

}  // namespace

// ---- host: analytics, attribution, event log ----------------------------------------

void AppAdsHost::logEvent(std::string_view name) {
    FIRhelper::logEvent(std::string(name));
}
void AppAdsHost::setCountShowAdsFull(int count) {
    AnalyticCommonParam::setCountShowAdsFull(count);
}
void AppAdsHost::setCountShowAdsGift(int count) {
    AnalyticCommonParam::setCountShowAdsGift(count);
}
void AppAdsHost::adjustLog(AdjustEventName name) {
    AdjustHelper::LogEvent(name);
}
void AppAdsHost::logAdsApi(AdsTypeLog type, std::string_view where) {
    Myapi::LogEventApi::Instance().LogAds(type, std::string(where));
}

// ---- host: SDK core ---------------------------------------------------------------

void AppAdsHost::showWaitShowFull() {
    if (SDKManager* sdk = SDKManager::Instance()) sdk->showWaitShowFull();
}
void AppAdsHost::closeWaitShowFull() {
    if (SDKManager* sdk = SDKManager::Instance()) sdk->closeWaitShowFull();
}
// Without the SDK core no day counts as new.
bool AppAdsHost::flagNewDay() {
    SDKManager* sdk = SDKManager::Instance();
    return sdk && sdk->flagNewDay;
}

// ---- host: device -----------------------------------------------------------------

std::string AppAdsHost::countryCode() {
    GameHelper* g = GameHelper::Instance();
    // An empty code stands for a country that is not known because there is no helper.
    return g ? g->countryCode : std::string();
}
bool AppAdsHost::requestIDFA() {
    return GameHelper::requestIDFA();
}
void AppAdsHost::setFlagAdShowing(bool) {
    // The helper reads the controller's flag, which is already set, through the link.
    if (GameHelper* g = GameHelper::Instance()) g->setFlagAdShowing();
}
// Dropped silently without the helper, unlike configAppOpenAd(), which has a second way.
void AppAdsHost::loadAppOpenAdFull4First() {
    if (GameHelper* g = GameHelper::Instance()) g->loadAppOpenAdFull4First();
}
// The settings reach the platform either way: through the helper when it exists, otherwise by a
// direct call to the static bridge. An early configuration is therefore not lost for want of a
// helper.
void AppAdsHost::configAppOpenAd(int typeShow, int showAt, int isShowFirst, int deltaTimeShow,
                                 std::string_view adUnitId) {
    if (GameHelper* g = GameHelper::Instance())
        g->configAppOpenAd(typeShow, showAt, isShowFirst, deltaTimeShow, std::string(adUnitId));
    else
        GameHelperAndroid::configAppOpenAd(typeShow, showAt, isShowFirst, deltaTimeShow,
                                           std::string(adUnitId));
}
bool AppAdsHost::isInternetReachable() {
    plat::Platform* p = plat::Platform::current();
    // With no platform to ask, the network counts as reachable, so requests are tried rather than
    // held back.
    return !p || p->device().internetReachable();
}
int AppAdsHost::androidBuildVersion() {
    AndroidBridge* b = AndroidBridge::installed();
    // Reads the Android API level. 0 means that there is no bridge or that it gave no value, so a
    // comparison such as "at least 29" fails in that case.
    return b ? b->getStaticInt("android.os.Build$VERSION", "SDK_INT").value_or(0) : 0;
}

// ---- host: app-open route ---------------------------------------------------------

bool AppAdsHost::hasSdkCore() {
    return SDKManager::Instance() != nullptr;
}
bool AppAdsHost::showMyOpenAds() {
    AppAdsLink* link = wiredLink();
    // Also false when the wiring is not installed, which the caller sees just like an ad that was
    // not shown.
    return link && link->house.showMyOpenAds();
}
// Records the state first and then tells the game, so a callback that reads flagTimeScale sees the
// new value: 1 while paused, 0 after. The callback is optional, but the flag is set in either
// case.
void AppAdsHost::openAdPause(bool paused) {
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    sdk->flagTimeScale = paused ? 1 : 0;
    if (sdk->CBPauseGame) sdk->CBPauseGame(paused);
}
bool AppAdsHost::isAlowShowOpen() {
    GameHelper* g = GameHelper::Instance();
    // The getter and the setter choose their store by the same test, the helper if it exists and
    // the base class otherwise. Both have to change together, or a value would be written to one
    // place and read from the other.
    return g ? g->isAlowShowOpen : AdsHost::isAlowShowOpen();
}
void AppAdsHost::setAlowShowOpen(bool allow) {
    if (GameHelper* g = GameHelper::Instance())
        g->isAlowShowOpen = allow;
    else
        AdsHost::setAlowShowOpen(allow);
}
void AppAdsHost::showAppOpenAd(bool isShowFirst) {
    GameHelperAndroid::showAppOpenAd(isShowFirst);
}
void AppAdsHost::onFirstAdShow() {
    if (SDKManager* sdk = SDKManager::Instance()) sdk->onFirstAdShow();
}
// Needs the helper; without it the link is not opened and nothing is reported back.
void AppAdsHost::gotoLink(std::string_view url) {
    if (GameHelper* g = GameHelper::Instance()) g->gotoLink(std::string(url));
}
void AppAdsHost::gotoStore(std::string_view packageId) {
    if (GameHelper* g = GameHelper::Instance()) g->gotoStore(std::string(packageId));
}
void AppAdsHost::showCMP(bool isTest) {
    GameHelperAndroid::showCMP(isTest);
}

// ---- host: images and downloads ---------------------------------------------------

void AppAdsHost::loadImageTexture(std::string_view url, int width, int height,
                                  std::function<void(std::shared_ptr<eng::Sprite>)> done) {
    ImageLoader::LoadImageSprite(std::string(url), width, height, std::move(done));
}
std::string AppAdsHost::cachePath(std::string_view url) {
    // Builds the path from the cache folder and a name derived from the address and the type. The
    // type is part of the derivation, so this path is for text data; an image has to be looked up
    // with its own type.
    return DownLoadUtil::pathCache() + "/" + ImageLoader::url2nameData(std::string(url), kTextData);
}
void AppAdsHost::downloadImg(std::string_view url) {
    // Passes no callback, so the caller learns neither of success nor of failure.
    DownLoadUtil::downloadImg(std::string(url), "", nullptr);
}
void AppAdsHost::downloadText(std::string_view url, std::function<void(int)> done) {
    if (!DownLoadUtil::Instance()) {
        // Without the downloader in the scene nothing would ever answer.
        if (done) done(-1);
        return;
    }
    // The callback is moved on and is empty here afterwards.
    DownLoadUtil::downloadText(std::string(url), "", std::move(done));
}

int AppAdsHost::gameResLevel() {
    return GameRes::Level();
}

// ---- link: open-ad gate and interstitials -------------------------------------------

int AppAdsLink::isShowOpenAds(bool isFirstOpen) {
    // Instance is null before a controller exists and again after dropController(). This and the
    // following queries then answer 0 or false, which reads as "no ads".
    AdsHelper* a = AdsHelper::Instance;
    return a ? a->isShowOpenAds(isFirstOpen) : 0;
}
bool AppAdsLink::isFull4Show(bool isOpenAd, bool isAllList, bool isExclusive) {
    AdsHelper* a = AdsHelper::Instance;
    return a && a->isFull4Show(isOpenAd, isAllList, isExclusive);
}
bool AppAdsLink::isShowFulled() {
    AdsHelper* a = AdsHelper::Instance;
    return a && a->isShowFulled;
}
bool AppAdsLink::isAdsShowing() {
    AdsHelper* a = AdsHelper::Instance;
    return a && a->isAdsShowing;
}
int AppAdsLink::currOpenAdShowtype() {
    AdsHelper* a = AdsHelper::Instance;
    // The controller may exist without a current configuration, so both are tested before the
    // field is read.
    return a && a->currConfig ? a->currConfig->OpenAdShowtype : 0;
}
int AppAdsLink::currOpenAdTimeWaitShowFirst() {
    AdsHelper* a = AdsHelper::Instance;
    return a && a->currConfig ? a->currConfig->OpenAdTimeWaitShowFirst : 0;
}
bool AppAdsLink::showFull(const FullShowRequest& r, AdCallBack cb) {
    AdsHelper* a = AdsHelper::Instance;
    // The callback is not called on this path; the false result is the only answer the caller
    // gets.
    if (!a) return false;
    // The request is unpacked into the controller's arguments, and the callback is wrapped so that
    // the state crosses the link as an int. The wrapper owns the callback, which may be empty,
    // hence the test before calling it.
    return a->showFull(r.isSplash, r.level, r.isPlaying, r.isExclusive, r.placement, r.showLoading,
                       r.checkNumover, [cb = std::move(cb)](AD_State s) {
                           if (cb) cb(int(s));
                       });
}
void AppAdsLink::loadFull4ThisTurn(bool isSplash, int level, bool checkNumover) {
    if (AdsHelper* a = AdsHelper::Instance) a->loadFull4ThisTurn(isSplash, level, checkNumover, nullptr);
}

// ---- link: per-country records ----------------------------------------------------

void AppAdsLink::clearRegionConfigs() {
    if (AdsHelper* a = AdsHelper::Instance) a->adsConfigAllRegion.clear();
}
bool AppAdsLink::hasRegionConfig(const std::string& code) {
    AdsHelper* a = AdsHelper::Instance;
    return a && a->adsConfigAllRegion.count(code) > 0;
}
// The first record for a country wins. If "us" is added twice, the first call returns true and the
// second false, without touching the stored record. The record enters the map only after the
// remote members are applied over its starting values, so those sent override the copied or stored
// ones.
bool AppAdsLink::addRegionConfig(const std::string& code, bool fromDefault, const AdsRegionMembers& members) {
    AdsHelper* a = AdsHelper::Instance;
    if (!a) return true;  // nothing to keep the record in; not a second record either
    if (a->adsConfigAllRegion.count(code)) return false;
    auto cf = newRecord(*a, code, fromDefault);
    applyRemoteMembers(*cf, membersJson(members));
    a->adsConfigAllRegion[code] = std::move(cf);
    return true;
}
// Unlike addRegionConfig(), this may be called for a country that already has a record, and then
// changes that one in place.
void AppAdsLink::setRegionFloors(const std::string& code, bool fromDefault,
                                 const std::optional<std::string>& banner,
                                 const std::optional<std::string>& full) {
    AdsHelper* a = AdsHelper::Instance;
    if (!a) return;
    // The lookup makes an empty entry for a new code, which the next line fills before it is used.
    // The reference stays valid because newRecord() only searches the map and inserts nothing.
    auto& slot = a->adsConfigAllRegion[code];
    if (!slot) slot = newRecord(*a, code, fromDefault);
    Json j = Json::object();
    // Only a list that was given gets a key, which keeps "not sent" distinct from "sent but
    // empty".
    if (banner) j["cf_banner"] = *banner;
    if (full) j["cf_full"] = *full;
    applyRemoteFloor(*slot, j);
}
void AppAdsLink::configWithRegion() {
    if (AdsHelper* a = AdsHelper::Instance) a->configWithRegion();
}

// ---- link: house open ad, billboards, country check ---------------------------------

void AppAdsLink::setHouseOpenAd(const HouseOpenAdRecord& r) {
    // Starts from default values and copies field by field, so a field added to the record has to
    // be added here too.
    MyOpenAdsOb ob;
    ob.idOb = r.idOb;
    ob.status = r.status;
    ob.countShow = r.countShow;
    ob.playOnClient = r.playOnClient;
    ob.isStatic = r.isStatic;
    ob.linkAds = r.linkAds;
    ob.btNo = r.btNo;
    ob.posBtNo = r.posBtNo;
    house.myAdsOpen = ob;
    // The new campaign replaces the old one, so its content no longer counts as loaded;
    // downMyopenAds() then starts on the data set just above.
    house.isMyAdsOpenLoaded = false;
    // Without an engine there are no preferences to write to: the campaign then holds for this run
    // only, and the download is still started.
    if (eng::Engine* e = eng::Engine::current()) e->prefs().setString("my_open_ads_data_mem", ob.ToString());
    house.downMyopenAds();
}
void AppAdsLink::startHouseOpenAds() {
    house.addCbMyOpenAds();
    house.loadMyOpenAds();
}
void AppAdsLink::configDefaultBillboards() {
    AdmixHelper::configDefault();
}
// Takes the ads controller out of use for the rest of the process. The banner is hidden while the
// controller is still enabled and reachable, and only then is Instance cleared, after which the
// link's queries answer as if there had never been a controller. The object itself is not
// destroyed here, and a second call finds null and returns.
void AppAdsLink::dropController() {
    AdsHelper* a = AdsHelper::Instance;
    if (!a) return;
    eng::log::info("ads: no ads in this process");
    if (a->isShowBanner) a->hideBanner(0);
    a->setEnabled(false);
    AdsHelper::Instance = nullptr;
}

// ---- installation -----------------------------------------------------------------

AdsWiring::AdsWiring() {
    // Registers the address of a member, so the link is valid exactly as long as this service; the
    // destructor takes it back.
    AdsLink::install(&link);
}
AdsWiring::~AdsWiring() {
    // Removes the link only if it is still the installed one, so an older wiring that ends late
    // does not unhook a newer one.
    if (AdsLink::current() == &link) AdsLink::install(nullptr);
}

// A second call on the same engine changes nothing, since the first service found ends it.
// AdsWiring goes in first, so the link is installed, and wiredLink() can find it, by the time the
// host is created.
void installAdsWiring(eng::Engine& engine) {
    if (engine.service<AdsWiring>()) return;
    engine.addService<AdsWiring>();
    engine.addService<AppAdsHost>();
}

}  // namespace brick
