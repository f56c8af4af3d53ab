// The controller's interstitial ("full") operations: gates, show pass, load walk,
// watchdog, day counters and the counts shared with the rewarded ads.
#include <fmt/format.h>

#include <algorithm>

#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsHost.h"
#include "ads/mediation/AdsProcessCB.h"
#include "ads/mediation/AdsTime.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace orvex::sdk {
namespace {

constexpr int kNetAdmobMy = 0;
constexpr int kNetMax = 6;
constexpr int64_t kShowingGuardMs = 30000;  ///< an ad on screen longer than this is taken as gone
constexpr int64_t kSplashGapMs = 5000;      ///< least gap before an interstitial used as open ad
constexpr float kMissCallbackDelay = 3.f;   ///< seconds
constexpr size_t kMinStaticSplashId = 6;
constexpr size_t kMinMaxLowUnitId = 4;

// Answers of the cap tests.
constexpr int kShow = 1, kNo = 0, kDayCap = -1, kTooSoon = 2;

eng::PrefStore& prefs() {
    return eng::Engine::current()->prefs();
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <class List>
bool listHolds(const List& list, const AdsBase* ad) {
    return ad && std::any_of(list.begin(), list.end(), [&](auto& r) { return r.get() == ad; });
}

}  // namespace

bool AdsHelper::showingGuardBlocks() {
    if (!isAdsShowing) return false;
    if (adsNowMillis() - tShowAdsCheckContinue < kShowingGuardMs) return true;
    setIsAdsShowing(false);
    return false;
}

int AdsHelper::numoverFor(int level) const {
    for (const auto& iv : currConfig->listIntervalShow)
        if (iv.startlevel <= level && level <= iv.endLevel) return iv.deltal4Show;
    return currConfig->fullDefaultNumover;
}

int AdsHelper::checkShowFull(bool isSplash, int level) const {
    int64_t since = adsNowMillis() - tFullShow;
    if (isSplash) return since > kSplashGapMs ? kShow : kNo;
    if (level < currConfig->fullLevelStart) return kNo;
    if (countFullShowOfDay <= 0) return kDayCap;
    if (since < currConfig->fullDeltatime) return kTooSoon;
    return kShow;
}

bool AdsHelper::policyMode2Skips(const AdsBase* ad, int level, const AdList& circle, const AdList& re) const {
    return ad->adsType == kNetMax && currConfig->stateShowAppLlovin == 2 &&
           currConfig->levelShowAppLovin >= level && (!re.empty() || circle.size() > 1);
}

bool AdsHelper::showFull(bool isSplash, int level, bool isShowOnPlaying, bool isExcluse,
                         std::string_view showWhere, bool isShowLoad, bool ischecknumover, AdCallBack cb) {
    if (isNoAdsTime()) return false;
    if (isShowOnPlaying && currConfig->fullShowPlaying != 1) {
        eng::log::debug("orvkit: showFull return when not allow show on playing");
        return false;
    }
    if (showingGuardBlocks()) return false;
    if (!isSplash && ischecknumover) {
        ++deltaloverCountFull;
        if (deltaloverCountFull < numoverFor(level)) return false;
    }
    if (idxFullShowCircle >= int(listStepShowFullCircle.size())) idxFullShowCircle = 0;

    int cap = checkShowFull(isSplash, level);
    if (cap == kNo || cap == kDayCap) return false;
    if (cap == kTooSoon) {
        loadFull4ThisTurn(isSplash, level, ischecknumover, nullptr);
        return false;
    }

    AdsHost& h = host();
    h.logEvent("show_ads_full_call");
    if (showWhere == "OpenAds") h.logEvent("show_ads_full_open_call");
    fullIsloadWhenErr = true;
    AdCallBack kept = fullOpen_.take(_cbFullShow);
    const uint32_t prevAccepted = fullShowAccepted_;
    _cbFullShow = std::move(cb);
    levelCurr4Full = level;
    static const std::vector<int> kNone;
    const std::vector<int>& exclusion =
        (isShowOnPlaying || isExcluse) ? currConfig->fullExcluseShowRunning : kNone;

    if (showFullCircle(isSplash, exclusion, showWhere, isShowLoad)) {
        fullOpen_.accepted(prevAccepted, std::move(kept));
        isFullCallMissCB = false;
        deltaloverCountFull = 0;
        int count = prefs().getInt("count_full_4_point", 0) + 1;
        prefs().setInt("count_full_4_point", count);
        h.setCountShowAdsFull(count);
        checkLogVipAds();
        h.adjustLog(AdjustEventName::AdsFull);
        h.adjustLog(AdjustEventName::AdsTotal);
        h.logAdsApi(AdsTypeLog::Interstitial, showWhere);
        invoke("waitCheckCbFullErr", kMissCallbackDelay, [this] { waitCheckCbFullErr(); });
        if (!fullEarly_.empty()) replayLater(std::exchange(fullEarly_, {}), true, fullShowAccepted_);
        return true;
    }
    if (!h.isInternetReachable()) h.logEvent("show_ads_full_fail_not_con");
    _cbFullShow = nullptr;
    OpenShows::refused(_cbFullShow, std::move(kept));
    loadFull4ThisTurn(isSplash, level, ischecknumover, nullptr);
    return false;
}

bool AdsHelper::showFullCircle(bool isSplash, const std::vector<int>& exclusion, std::string_view showWhere,
                               bool isShowLoad) {
    setIsAdsShowing(false);
    AdList& circle = listStepShowFullCircle;
    size_t n = circle.size();
    for (size_t k = 0; k < n; ++k) {
        if (idxFullShowCircle >= int(n)) idxFullShowCircle = 0;
        AdsBase* ad = circle[size_t(idxFullShowCircle)].get();
        idxFullShowCircle = (idxFullShowCircle + 1) % int(n);
        if (!ad) continue;
        if (!exclusion.empty() && contains(exclusion, ad->adsType)) {
            // A mediating network goes on when the network that served its ad is allowed.
            bool servedByAllowed = ad->adsType == kNetMax && ad->getFullLoaded(isSplash) >= 1 &&
                                   !contains(exclusion, ad->adsFullSubType);
            if (!servedByAllowed) continue;
        }
        if (ad->getFullLoaded(isSplash) > 0) {
            if (presentFull(ad, isSplash, showWhere, isShowLoad)) return true;
        } else if (fullIsloadWhenErr &&
                   !policyMode2Skips(ad, levelCurr4Full, listStepShowFullCircle, listStepShowFullRe)) {
            ad->loadFull(isSplash, nullptr);
        }
    }
    for (auto& ref : listStepShowFullRe) {
        AdsBase* ad = ref.get();
        if (ad && ad->getFullLoaded(isSplash) > 0 && presentFull(ad, isSplash, showWhere, isShowLoad))
            return true;
    }
    return false;
}

bool AdsHelper::presentFull(AdsBase* ad, bool isSplash, std::string_view showWhere, bool isShowLoad) {
    // The state is set before the adapter is asked, since an adapter may answer inside the
    // call; a refused show puts it back and counts nothing.
    const int64_t prevShow = tFullShow, prevCheck = tShowAdsCheckContinue;
    const bool prevShowFulled = isShowFulled;
    uint32_t attempt = ++fullShowAttempt_;
    isShowFulled = true;
    setIsAdsShowing(true);
    tFullShow = tShowAdsCheckContinue = adsNowMillis();
    fullEarly_.clear();
    fullShowCalling_ = true;
    eng::Ref<AdsHelper> self(this);
    bool accepted = ad->showFull(isSplash, [self, attempt](AD_State s) {
        if (AdsHelper* h = self.get()) h->onFullShowState(attempt, s);
    });
    fullShowCalling_ = false;
    if (!accepted) {
        eng::log::debug("ads helper showFull {} refused the show", ad->getname());
        fullEarly_.clear();
        tFullShow = prevShow;
        tShowAdsCheckContinue = prevCheck;
        isShowFulled = prevShowFulled;
        setIsAdsShowing(false);
        return false;
    }
    fullShowAccepted_ = attempt;
    if (countFullShowOfDay > 0) --countFullShowOfDay;
    prefs().setInt("mem_ads_count_showFull", countFullShowOfDay);
    AdsHost& h = host();
    if (isShowLoad) h.showWaitShowFull();
    h.logEvent("show_ads_full");
    if (showWhere == "OpenAds") h.logEvent("show_ads_full_open");
    h.logEvent(fmt::format("show_ads_full_{}", ad->adsType));
    h.logEvent("show_ads_total");
    logCountTotal();
    return true;
}

void AdsHelper::onFullShowState(uint32_t attempt, AD_State state) {
    if (fullShowCalling_ && attempt == fullShowAttempt_) {
        // Answered inside the show call: held until the show is accepted.
        fullEarly_.push_back(state);
        return;
    }
    if (attempt != fullShowAccepted_) {
        fullOpen_.forward(attempt, state);  // a superseded show; a refused one has no caller
        return;
    }
    if (state == AD_SHOW_FAIL || state == AD_CLOSE) {
        fullOpen_.currentOpen = false;
        setIsAdsShowing(false);
        isFullCallMissCB = true;
        statuschekAdsFullErr = 0;
        host().closeWaitShowFull();
    } else if (state == AD_SHOW) {
        host().closeWaitShowFull();
    }
    sendState(_cbFullShow, state);
}

void AdsHelper::replayLater(std::vector<AD_State> states, bool full, uint32_t attempt) {
    eng::Ref<AdsHelper> self(this);
    auto replay = [self, states = std::move(states), full, attempt] {
        AdsHelper* h = self.get();
        if (!h) return;
        for (AD_State s : states)
            full ? h->onFullShowState(attempt, s) : h->onGiftShowState(attempt, s);
    };
    // After the show call has returned, so that the caller hears the outcomes afterwards.
    if (AdsProcessCB::Exists())
        AdsProcessCB::Instance().Enqueue(std::move(replay));
    else
        replay();
}

void AdsHelper::waitCheckCbFullErr() {
    if (isFullCallMissCB) return;
    isFullCallMissCB = true;
    sendState(_cbFullShow, AD_SHOW_MISS_CB);
}

void AdsHelper::setTimeShowFull() {
    tFullShow = adsNowMillis();
}

// ---- loading ----------------------------------------------------------------------

void AdsHelper::loadFull4ThisTurn(bool isSplash, int level, bool ischecknumover, AdCallBack cb) {
    _cbFullLoad = nullptr;
    uint32_t turn = ++fullLoadTurn_;
    if (isNoAdsTime()) {
        // Nothing is loaded in the no-ads window; the caller still hears its one answer.
        sendState(cb, AD_LOAD_FAIL);
        return;
    }
    checkStaticAdsFull(level);
    if (!isSplash && ischecknumover && deltaloverCountFull + 1 < numoverFor(level)) {
        sendState(cb, AD_LOAD_FAIL);
        return;
    }
    if (!((level >= currConfig->fullLevelStart || isSplash) && countFullShowOfDay > 0)) {
        sendState(cb, AD_LOAD_FAIL);
        return;
    }
    _cbFullLoad = std::move(cb);
    if (listStepShowFullCircle.empty() && listStepShowFullRe.empty()) buildListFull();
    if (idxFullShowCircle >= int(listStepShowFullCircle.size())) idxFullShowCircle = 0;
    if (!listStepShowFullCircle.empty()) {
        // Start with the adapter that the next show tries first.
        stepFullLoad = 0;
        idxFullLoad = idxFullShowCircle;
        countFullLoad = int(listStepShowFullCircle.size());
    } else {
        stepFullLoad = 1;
        idxFullLoad = 0;
        countFullLoad = int(listStepShowFullRe.size());
    }
    auto inLists = [&](const AdsBase* ad) {
        return listHolds(listStepShowFullCircle, ad) || listHolds(listStepShowFullRe, ad);
    };
    if (AdsBase* a = adsAdmobMy.get(); inLists(a)) a->loadFull(isSplash, nullptr);
    if (AdsBase* a = adsAdmobLower.get(); isSplash && inLists(a)) a->loadFull(true, nullptr);
    if (AdsBase* a = adsApplovinMaxLow.get();
        inLists(a) && a->fullId.size() >= kMinMaxLowUnitId && currConfig->isLoadMaxLow == 1)
        a->loadFull(isSplash, nullptr);
    loadFullCircle(turn, isSplash, level);
}

void AdsHelper::loadFullCircle(uint32_t turn, bool isSplash, int lv) {
    if (turn != fullLoadTurn_) return;  // an answer to an earlier turn
    eng::Ref<AdsHelper> self(this);
    while (countFullLoad > 0) {
        AdList& list = stepFullLoad == 0 ? listStepShowFullCircle : listStepShowFullRe;
        int i = idxFullLoad;
        level4ApplovinFull = lv;
        idxFullLoad = idxFullLoad + 1 >= int(list.size()) ? 0 : idxFullLoad + 1;
        --countFullLoad;
        if (stepFullLoad == 0 && countFullLoad <= 0) {
            stepFullLoad = 1;
            idxFullLoad = 0;
            countFullLoad = int(listStepShowFullRe.size());
        }
        if (i < 0 || i >= int(list.size())) break;
        AdsBase* ad = list[size_t(i)].get();
        if (!ad) continue;
        if (policyMode2Skips(ad, lv, listStepShowFullCircle, listStepShowFullRe)) {
            AdsProcessCB::Instance().Enqueue([self, turn, isSplash, lv] {
                if (self) self->loadFullCircle(turn, isSplash, lv);
            });
            return;
        }
        ad->loadFull(isSplash, [self, turn, isSplash, lv](AD_State state) {
            AdsHelper* h = self.get();
            if (!h || turn != h->fullLoadTurn_) return;
            if (state == AD_LOAD_OK)
                takeAndSend(h->_cbFullLoad, AD_LOAD_OK);
            else
                h->loadFullCircle(turn, isSplash, lv);
        });
        return;
    }
    takeAndSend(_cbFullLoad, AD_LOAD_FAIL);
}

void AdsHelper::checkStaticAdsFull(int lv) {
    if (isChangeToStaticAds) {
        if (lv > currConfig->cfLvStaticAds) {
            isChangeToStaticAds = false;
            buildListFull();
        }
        return;
    }
    AdsBase* admob = adapter(kNetAdmobMy);
    if (admob && admob->isEnable && currConfig->fullLoadAdsMobStatic == 1 &&
        lv <= currConfig->cfLvStaticAds && admob->splashId.size() >= kMinStaticSplashId) {
        isChangeToStaticAds = true;
        buildListFull();
    }
}

// ---- readiness --------------------------------------------------------------------

bool AdsHelper::isFull4Show(bool isOpenAds, bool isAll, bool isExcluse) {
    static const std::vector<int> kNone;
    const std::vector<int>& exclusion = isExcluse ? currConfig->fullExcluseShowRunning : kNone;
    auto ready = [&](const AdList& list) {
        for (auto& ref : list)
            if (AdsBase* ad = ref.get();
                ad && ad->getFullLoaded(isOpenAds) > 0 && !contains(exclusion, ad->adsType))
                return true;
        return false;
    };
    if (ready(listStepShowFullCircle)) return true;
    if (!listStepShowFullCircle.empty() && !isAll) return false;
    return ready(listStepShowFullRe);
}

bool AdsHelper::checkFullWillShow(bool isSplash, int level, bool isShowOnPlaying, bool isExcluse,
                                  bool ischecknumover) {
    if (isShowOnPlaying && currConfig->fullShowPlaying != 1) {
        eng::log::debug("orvkit: ads helper checkFullWillShow return when not allow show on playing");
        return false;
    }
    if (showingGuardBlocks()) return false;
    if (!isSplash && ischecknumover && deltaloverCountFull + 1 < numoverFor(level)) return false;
    return checkShowFull(isSplash, level) == kShow && isFull4Show(isSplash, true, isExcluse);
}

// ---- counters ---------------------------------------------------------------------

void AdsHelper::checkTotalShowGiftFull() {
    auto& p = prefs();
    countFullShowOfDay = p.getInt("mem_ads_count_showFull", currConfig->fullTotalOfday);
    countGiftShowOfDay = p.getInt("mem_ads_count_showGift", currConfig->giftTotalOfday);
    if (host().flagNewDay()) {
        eng::log::debug("orvkit: ads helper reset TotalShowGift");
        countFullShowOfDay = currConfig->fullTotalOfday;
        countGiftShowOfDay = currConfig->giftTotalOfday;
        p.setInt("mem_ads_count_showFull", countFullShowOfDay);
        p.setInt("mem_ads_count_showGift", countGiftShowOfDay);
    }
}

void AdsHelper::logCountTotal() {
    ++countTotalShowAds;
    prefs().setInt("mem_count_to_show", countTotalShowAds);
    host().logEvent(fmt::format("show_ads_total_{:03}", countTotalShowAds));
}

void AdsHelper::checkLogVipAds() {
    auto& p = prefs();
    int points = 2 * p.getInt("count_full_4_point", 0) + 3 * p.getInt("count_gift_4_point", 0);
    if (points <= LowPoint4LogVipAds || StepPoint4LogVipAds <= 0) return;
    int rounded = points / StepPoint4LogVipAds * StepPoint4LogVipAds;
    if (rounded == p.getInt("point_last_log_vipads", 0)) return;
    p.setInt("point_last_log_vipads", rounded);
    host().logEvent(fmt::format("SR_{:03}", rounded));
}

}  // namespace orvex::sdk
