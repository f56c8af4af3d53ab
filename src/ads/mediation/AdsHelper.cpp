// The controller's registry, start-up, configuration choice and list building.
#include "ads/mediation/AdsHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "ads/mediation/AdsFloorLists.h"
#include "ads/mediation/AdsHost.h"
#include "ads/mediation/AdsTime.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"

namespace orvex::sdk {
namespace {

// These ids must agree with the table in onCreate, where 0 is adsAdmobMy and 10 is adsAdmobLower,
// because adapter() finds an entry by that number alone.
constexpr int kNetAdmobMy = 0;
constexpr int kNetAdmobLow = 10;
constexpr float kStartPreloadDelay = 1.1f;  ///< seconds after the adapters start
constexpr int kPreloadLevel = 99;           ///< above every level threshold
constexpr int kNoAdsMinutes = 240;

eng::PrefStore& prefs() {
    return eng::Engine::current()->prefs();
}

}  // namespace

void AdsHelper::describe(eng::Fields& f) {
    f("OpenAdIdAndroid", OpenAdIdAndroid);
    f("LowPoint4LogVipAds", LowPoint4LogVipAds);
    f("StepPoint4LogVipAds", StepPoint4LogVipAds);
    f("adsAdmob", adsAdmob);
    f("adsAdmobMy", adsAdmobMy);
    f("adsAdmobLower", adsAdmobLower);
    f("adsFb", adsFb);
    f("adsNubra", adsNubra);
    f("adsIron", adsIron);
    f("adsApplovinMax", adsApplovinMax);
    f("adsApplovinMaxLow", adsApplovinMaxLow);
    f("adsMopb", adsMopb);
    f("isFullLoadStart", isFullLoadStart);
    f("isFullLoadWhenClose", isFullLoadWhenClose);
    f("isGiftLoadStart", isGiftLoadStart);
    f("isGiftLoadWhenClose", isGiftLoadWhenClose);
}

AdsHost& AdsHelper::host() const {
    return AdsHost::current();
}

// Linear scan of the registry. The result is a borrowed pointer, null for an id that was never
// registered as well as for an adapter that has gone, so callers test it before use.
AdsBase* AdsHelper::adapter(int networkId) const {
    for (auto& [id, ad] : listAds)
        if (id == networkId) return ad.get();
    return nullptr;
}

// ---- lifecycle --------------------------------------------------------------------

void AdsHelper::onCreate() {
    // A second controller stops here with an empty registry and a null currConfig. onStart makes
    // the matching test, since the list builders dereference currConfig.
    if (Instance) return;
    Instance = this;
    // The legacy AdMob slot is never registered.
    const std::pair<int, eng::Ref<AdsBase>*> order[] = {
        {0, &adsAdmobMy},     {10, &adsAdmobLower},     {1, &adsFb},   {2, &adsNubra}, {3, &adsIron},
        {6, &adsApplovinMax}, {11, &adsApplovinMaxLow}, {7, &adsMopb},
    };
    // Registry order matters later: initAds starts the adapters in it, and the list builders copy
    // enabled adapters in it when a configured circle comes out empty.
    listAds.clear();
    for (auto& [id, field] : order)
        if (*field) listAds.emplace_back(id, *field);

    countTotalShowAds = prefs().getInt("mem_count_to_show", 0);
    adsConfigAllRegion.clear();
    // A "default" configuration exists before any country is known, so onStart can build lists
    // from it. configWithRegion also falls back to this map entry.
    currConfig = std::make_shared<ObjectAdsCf>("default");
    currConfig->loadFromPlayerPrefs();
    adsConfigAllRegion["default"] = currConfig;

    setIsAdsShowing(false);
    isChangeToStaticAds = isShowBNAdsMob = isShowFulled = false;
    listStepShowNative.clear();
    listStepShowBNCircle.clear();
    listStepShowBNRe.clear();
    listStepShowFullCircle.clear();
    listStepShowFullRe.clear();
    listStepShowGiftCircle.clear();
    listStepShowGiftRe.clear();
    countFullShowOfDay = currConfig->fullTotalOfday;
    countGiftShowOfDay = currConfig->giftTotalOfday;
    // When requestIDFA answers true the flag becomes false and onStart does not start the
    // adapters; initAds then has to be called from elsewhere.
    isinitafteridfa = !host().requestIDFA();
}

// The rotation indexes are reset and the lists built before initAds, because the preloads it
// schedules draw their candidates from those lists.
void AdsHelper::onStart() {
    if (Instance != this) return;
    idxBNLoad = stepBNLoad = countBNLoad = idxBNShowCircle = 0;
    idxFullLoad = stepFullLoad = countFullLoad = idxFullShowCircle = 0;
    idxGiftLoad = stepGiftLoad = countGiftLoad = idxGiftShowCircle = 0;
    typeBn = -1;
    checkTotalShowGiftFull();
    buildListBanner();
    buildListNative();
    buildListFull();
    buildListGift();
    if (isinitafteridfa) {
        isinitafteridfa = false;
        initAds();
    }
}

// Only the registered controller clears the pointer, so destroying a duplicate leaves the active
// one reachable.
void AdsHelper::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdsHelper::initAds() {
    eng::log::debug("orvkit: adshelper init ads");
    for (auto& [id, ad] : listAds)
        if (AdsBase* a = ad.get()) a->InitAds();
    start(startPreloads());
}

// The app-open gate is tested at once, while the interstitial and rewarded preloads wait for the
// delay, after every InitAds call has been made. The null callbacks mean nobody waits for the
// preload results.
eng::Routine AdsHelper::startPreloads() {
    if (isShowOpenAds(true) > 0) host().loadAppOpenAdFull4First();
    co_await eng::seconds(kStartPreloadDelay);
    if (isFullLoadStart) loadFull4ThisTurn(false, kPreloadLevel, false, nullptr);
    if (isGiftLoadStart) loadGift4ThisTurn(kPreloadLevel, nullptr);
}

// Keeps the controller's flag and the host's flag in step; writing isAdsShowing directly would
// leave the host with the old value.
void AdsHelper::setIsAdsShowing(bool isshow) {
    isAdsShowing = isshow;
    host().setFlagAdShowing(isshow);
}

// ---- configuration choice ---------------------------------------------------------

void AdsHelper::configWithRegion() {
    std::string code = host().countryCode();
    eng::log::debug("orvkit: ads helper cf ads={}", code);
    auto it = adsConfigAllRegion.find(code);
    // Country codes are matched exactly. Without an entry for the code or for "default", the
    // function returns with the current configuration and lists untouched.
    if (it == adsConfigAllRegion.end()) {
        eng::log::debug("orvkit: ads helper cf2 ads=default");
        it = adsConfigAllRegion.find("default");
        if (it == adsConfigAllRegion.end()) return;
    }
    currConfig = it->second;
    currConfig->saveAllConfig();
    // The lists hold adapters chosen from the previous configuration, so each is rebuilt after
    // currConfig changes.
    buildListBanner();
    buildListNative();
    buildListFull();
    buildListGift();
    initECPMFloorAdMobMy();
    // An OpenAdShowat of -1 means the configuration has no app-open settings, and the host is not
    // reconfigured.
    if (currConfig->OpenAdShowat != -1)
        host().configAppOpenAd(currConfig->OpenAdShowtype, currConfig->OpenAdShowat,
                               currConfig->OpenAdIsShowFirstOpen, currConfig->OpenAdDelTimeOpen,
                               OpenAdIdAndroid);
}

void AdsHelper::initECPMFloorAdMobMy() {
    // The cast gives null both for an unset adapter and for one without floor lists, so either
    // case is skipped.
    if (auto* floors = dynamic_cast<AdsFloorLists*>(adsAdmobMy.get())) {
        floors->initBanner();
        floors->initFull();
    }
}

// The builders run in sequence, so an exception in one leaves the later lists as they were; for
// example, a throw while building the native list skips the full and gift lists.
void AdsHelper::reinit() {
    try {
        buildListBanner();
        buildListNative();
        buildListFull();
        buildListGift();
    } catch (const std::exception& e) {
        eng::log::debug("orvkit: adshelper reinit ex={}", e.what());
    }
}

// Reads the stored settings, not currConfig. With showat 3 and level_show 3, launch 2 gives 0 and
// launch 3 at level 3 gives 1; asked for the first open with show_firstopen 2, the same state
// gives 2. The default showat of -1 keeps the gate closed.
int AdsHelper::isShowOpenAds(bool isShowFirst) {
    auto& p = prefs();
    int showAt = p.getInt("cf_open_ad_showat", -1);
    int launches = p.getInt("mem_gl_count_play", 0);
    int levelShow = p.getInt("cf_open_ad_level_show", 3);
    int showFirst = p.getInt("cf_open_ad_show_firstopen", 0);
    int level = host().gameResLevel();
    eng::log::debug(
        "orvkit: isShowOpenAds cfcountopenshow={}, countopenshow={}, cflv={}, lv={}, cfshowfirst={}, "
        "isfirst={}",
        showAt, launches, levelShow, level, showFirst, isShowFirst);
    if (showAt <= 0 || launches < showAt || level < levelShow) return 0;
    if (isShowFirst) {
        if (showFirst <= 0) return 0;
        eng::log::debug("orvkit: isShowOpenAds first true");
        return showFirst;
    }
    eng::log::debug("orvkit: isShowOpenAds true");
    return 1;
}

// ---- list building ----------------------------------------------------------------

bool AdsHelper::anyEnabled() const {
    return std::any_of(listAds.begin(), listAds.end(),
                       [](auto& e) { return e.second && e.second->isEnable; });
}

// The enabled test applies only once some adapter is enabled. Until then configured adapters pass
// regardless, so lists built before the networks are up are not emptied.
bool AdsHelper::passesFilter(const AdsBase* ad, bool enabledOnly) const {
    return ad && (!enabledOnly || ad->isEnable);
}

// The level test avoids building text that would not be logged. A circle of 0 and 1 with fallback
// 10 prints as "0,1,_10".
void AdsHelper::logList(std::string_view label, const AdList& circle, const AdList& re) const {
    if (eng::log::level() > eng::LogLevel::Debug) return;
    std::string text;
    for (auto& a : circle)
        if (a) text += fmt::format("{},", a->adsType);
    for (auto& a : re)
        if (a) text += fmt::format("_{}", a->adsType);
    eng::log::debug("orvkit: adshelper {}={}", label, text);
}

// Keeps the configured order and any repeated id, and skips ids without an adapter. With circle
// ids 0, 3, 6 and only 3 and 6 enabled, the circle becomes 3, 6.
void AdsHelper::buildList(const std::vector<int>& circleIds, const std::vector<int>& reIds, AdList& circle,
                          AdList& re, int& rotation, std::string_view label) {
    bool enabledOnly = anyEnabled();
    circle.clear();
    for (int id : circleIds)
        if (AdsBase* a = adapter(id); passesFilter(a, enabledOnly)) circle.emplace_back(a);
    // If no configured network qualifies, every enabled adapter joins the circle. With none
    // enabled it stays empty, so users of the list must allow for that.
    if (circle.empty())
        for (auto& [id, ad] : listAds)
            if (ad && ad->isEnable) circle.push_back(ad);
    re.clear();
    for (int id : reIds)
        if (AdsBase* a = adapter(id); passesFilter(a, enabledOnly)) re.emplace_back(a);
    // A rebuilt circle may be shorter: rotation 2 over two entries returns to 0, while rotation 1
    // is kept. An empty circle also gives 0.
    if (rotation >= int(circle.size())) rotation = 0;
    logList(label, circle, re);
}

void AdsHelper::buildListBanner() {
    buildList(currConfig->bnStepShowCircle, currConfig->bnStepShowRe, listStepShowBNCircle, listStepShowBNRe,
              idxBNShowCircle, "listbn");
    readMyBanner();
}

void AdsHelper::buildListNative() {
    // Native ads come from the primary AdMob adapter whatever the configuration says.
    listStepShowNative.clear();
    if (AdsBase* a = adapter(kNetAdmobMy)) listStepShowNative.emplace_back(a);
}

void AdsHelper::buildListGift() {
    buildList(currConfig->giftStepShowCircle, currConfig->giftStepShowRe, listStepShowGiftCircle,
              listStepShowGiftRe, idxGiftShowCircle, "listgift");
}

void AdsHelper::buildListFull() {
    // Follows the same steps as buildList, written out because static-ads mode and the extra low
    // adapter alter the lists midway.
    const ObjectAdsCf& cf = *currConfig;
    bool enabledOnly = anyEnabled();
    AdList& circle = listStepShowFullCircle;
    AdList& re = listStepShowFullRe;
    circle.clear();
    re.clear();
    AdsBase* admob = adapter(kNetAdmobMy);
    if (isChangeToStaticAds && admob && admob->isEnable) {
        // Static-ads mode: the AdMob adapter leads; the first other circle network falls back.
        eng::log::debug("orvkit: ads helper add static Ads");
        circle.emplace_back(admob);
        for (int id : cf.fullStepShowCircle) {
            // Id 0 already leads the circle. AdMob is enabled in this branch, so enabledOnly is
            // true and the fallback picked below must be enabled too.
            if (id == 0) continue;
            if (AdsBase* a = adapter(id); passesFilter(a, enabledOnly)) {
                re.emplace_back(a);
                break;
            }
        }
    } else {
        for (int id : cf.fullStepShowCircle)
            if (AdsBase* a = adapter(id); passesFilter(a, enabledOnly)) circle.emplace_back(a);
    }
    if (circle.empty())
        for (auto& [id, ad] : listAds)
            if (ad && ad->isEnable) circle.push_back(ad);
    bool hasLow = false;  // added by a fallback id (the static-ads entry does not count)
    for (int id : cf.fullStepShowRe)
        if (AdsBase* a = adapter(id); passesFilter(a, enabledOnly)) {
            re.emplace_back(a);
            hasLow = hasLow || a->adsType == kNetAdmobLow;
        }
    // Appends the low AdMob adapter last, when its interstitial id contains an AdMob publisher
    // prefix and the configured fallback ids have not added it. This entry does not go through
    // passesFilter.
    if (cf.fullLoadAdsMobStatic == 1) {
        AdsBase* low = adapter(kNetAdmobLow);
        if (!hasLow && low && low->android_full_id.find("ca-app-pub") != std::string::npos)
            re.emplace_back(low);
    }
    if (idxFullShowCircle >= int(circle.size())) idxFullShowCircle = 0;
    logList("listfull", circle, re);
}

// ---- resume check -----------------------------------------------------------------

void AdsHelper::waitStatusAdsCloseErr() {
    resumeCheck(2);
}

void AdsHelper::waitStatusAdsShowErr() {
    resumeCheck(1);
}

// Handles the two formats independently, so one call can report both. The state is cleared and the
// missed flag set before the callback is sent, so a repeated check does not report the same show
// twice.
void AdsHelper::resumeCheck(int state) {
    if (statuschekAdsFullErr == state) {
        statuschekAdsFullErr = 0;
        if (!isFullCallMissCB) {
            isFullCallMissCB = true;
            sendState(_cbFullShow, AD_SHOW_MISS_CB);
        }
    }
    if (statuschekAdsGiftErr == state) {
        statuschekAdsGiftErr = 0;
        if (!isGiftCallMissCB) {
            isGiftCallMissCB = true;
            sendState(_cbGiftShow, AD_SHOW_MISS_CB);
        }
    }
}

// ---- no-ads window ----------------------------------------------------------------

void AdsHelper::setStartTimeNoAds() {
    // Stored in whole minutes because the store takes an int: epoch minutes are in the tens of
    // millions, while epoch milliseconds would overflow 32 bits.
    prefs().setInt("time_start_noads_fi", int(adsNowMillis() / 60000));
}

bool AdsHelper::isNoAdsTime() {
    int64_t start = prefs().getInt("time_start_noads_fi", 0);
    // A start ahead of the clock (the clock was set back) opens no window.
    int64_t elapsed = adsNowMillis() / 60000 - start;
    // Both ends are included: a start at minute 1000 covers minutes 1000 to 1240, and 1241 is
    // outside. With nothing stored the start is 0, so the elapsed time is far beyond the limit and
    // no window is open.
    if (elapsed >= 0 && elapsed <= kNoAdsMinutes) {
        eng::log::debug("orvkit: isNoAdsTime true");
        return true;
    }
    return false;
}

}  // namespace orvex::sdk
