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
constexpr size_t kMinStaticSplashId = 6;

eng::PrefStore& prefs() {
    return eng::Engine::current()->prefs();
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Answers whether an ad still counts as on screen, and clears a stale flag as it does so. At 29999
// ms it blocks; at 30000 ms it resets isAdsShowing and lets the caller go on. This keeps a show
// whose closing state never arrives from blocking ads for good.
bool AdsHelper::showingGuardBlocks() {
    if (!isAdsShowing) return false;
    if (adsNowMillis() - tShowAdsCheckContinue < kShowingGuardMs) return true;
    setIsAdsShowing(false);
    return false;
}

// Both ends of an interval are inclusive and the first match wins, so the order of overlapping
// intervals matters. A level outside the intervals gets the default.
int AdsHelper::numoverFor(int level) const {
    for (const auto& iv : currConfig->listIntervalShow)
        if (iv.startlevel <= level && level <= iv.endLevel) return iv.deltal4Show;
    return currConfig->fullDefaultNumover;
}

// The order decides the answer: a used-up day gives kDayCap even when the last show was recent,
// and showFull then does not preload as it does for kTooSoon. A splash show skips the level, day
// and interval checks and needs only a gap above 5000 ms, so exactly 5000 is still refused.
int AdsHelper::checkShowFull(bool isSplash, int level) const {
    int64_t since = adsNowMillis() - tFullShow;
    if (isSplash) return since > kSplashGapMs ? kShow : kNo;
    if (level < currConfig->fullLevelStart) return kNo;
    if (countFullShowOfDay <= 0) return kDayCap;
    if (since < currConfig->fullDeltatime) return kTooSoon;
    return kShow;
}

// Holds back the kNetMax adapter up to and including levelShowAppLovin, but only when there is
// something else to try. If it is the sole circle entry and re is empty, it is used anyway.
bool AdsHelper::policyMode2Skips(const AdsBase* ad, int level, const AdList& circle, const AdList& re) const {
    return ad->adsType == kNetMax && currConfig->stateShowAppLlovin == 2 &&
           currConfig->levelShowAppLovin >= level && (!re.empty() || circle.size() > 1);
}

// Compares by address and returns false for null, so callers may dereference the adapter after a
// true answer.
bool AdsHelper::inLists(const AdsBase* ad, const AdList& circle, const AdList& re) {
    auto holds = [ad](const AdList& list) {
        return std::any_of(list.begin(), list.end(), [ad](auto& r) { return r.get() == ad; });
    };
    return ad && (holds(circle) || holds(re));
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
        // Counts calls that got past the earlier gates. With a numover of 3 the first two are
        // refused and the third goes on. The count returns to 0 only after an ad was shown, so if
        // the third finds nothing, the fourth goes on too.
        ++deltaloverCountFull;
        if (deltaloverCountFull < numoverFor(level)) return false;
    }
    if (idxFullShowCircle >= int(listStepShowFullCircle.size())) idxFullShowCircle = 0;

    int cap = checkShowFull(isSplash, level);
    if (cap == kNo || cap == kDayCap) return false;
    if (cap == kTooSoon) {
        // Too early to show, but the time is used to get an ad ready for a later call.
        loadFull4ThisTurn(isSplash, level, ischecknumover, nullptr);
        return false;
    }

    AdsHost& h = host();
    h.logEvent("show_ads_full_call");
    if (showWhere == "OpenAds") h.logEvent("show_ads_full_open_call");
    fullIsloadWhenErr = true;
    // The previous show's callback is set aside while the new one is tried. If an ad is accepted
    // it is filed under the earlier attempt number; if not, it is handed to OpenShows::refused
    // with the callback slot. prevAccepted must be read here because putOnScreen overwrites the
    // number.
    AdCallBack kept = fullTrack_.open.take(_cbFullShow);
    const uint32_t prevAccepted = fullTrack_.accepted;
    _cbFullShow = std::move(cb);
    levelCurr4Full = level;
    static const std::vector<int> kNone;
    const std::vector<int>& exclusion =
        (isShowOnPlaying || isExcluse) ? currConfig->fullExcluseShowRunning : kNone;

    if (showFullCircle(isSplash, exclusion, showWhere, isShowLoad)) {
        fullTrack_.open.accepted(prevAccepted, std::move(kept));
        // Must be cleared before countShown, which starts the missing-callback timer and may
        // replay an early close on the spot. That close sets the flag to true; clearing it
        // afterwards would make waitCheckCbFullErr report a miss for a show that had already
        // ended.
        isFullCallMissCB = false;
        deltaloverCountFull = 0;
        countShown(true, showWhere);
        return true;
    }
    if (!h.isInternetReachable()) h.logEvent("show_ads_full_fail_not_con");
    _cbFullShow = nullptr;
    OpenShows::refused(_cbFullShow, std::move(kept));
    loadFull4ThisTurn(isSplash, level, ischecknumover, nullptr);
    return false;
}

// Supplies the interstitial rules to showPass. With an exclusion of 6 and 2, a kNetMax adapter
// holding an ad of sub type 3 stays in, while one holding sub type 2, or holding nothing, is
// passed over.
bool AdsHelper::showFullCircle(bool isSplash, const std::vector<int>& exclusion, std::string_view showWhere,
                               bool isShowLoad) {
    auto skipped = [&](AdsBase* ad) {
        if (exclusion.empty() || !contains(exclusion, ad->adsType)) return false;
        // A mediating network goes on when the network that served its ad is allowed.
        return !(ad->adsType == kNetMax && ad->getFullLoaded(isSplash) >= 1 &&
                 !contains(exclusion, ad->adsFullSubType));
    };
    return showPass(
        listStepShowFullCircle, listStepShowFullRe, idxFullShowCircle, fullIsloadWhenErr, skipped,
        [&](AdsBase* ad) { return ad->getFullLoaded(isSplash) > 0; },
        [&](AdsBase* ad) { return presentFull(ad, isSplash, showWhere, isShowLoad); },
        [&](AdsBase* ad) {
            if (!policyMode2Skips(ad, levelCurr4Full, listStepShowFullCircle, listStepShowFullRe))
                ad->loadFull(isSplash, nullptr);
        });
}

bool AdsHelper::presentFull(AdsBase* ad, bool isSplash, std::string_view showWhere, bool isShowLoad) {
    // Set before the adapter is asked and put back on refusal, so a refused show leaves no trace
    // in it.
    const bool prevShowFulled = isShowFulled;
    isShowFulled = true;
    if (!putOnScreen(fullTrack_, ad, true, isSplash, tFullShow)) {
        isShowFulled = prevShowFulled;
        return false;
    }
    // The test keeps the count from going negative, since a splash show is allowed with nothing
    // left for the day. The remainder is stored at once so that it survives a restart.
    if (countFullShowOfDay > 0) --countFullShowOfDay;
    prefs().setInt("mem_ads_count_showFull", countFullShowOfDay);
    AdsHost& h = host();
    // States answered inside the adapter's show call are held back until later, so the wait screen
    // is opened here before onFullShowState closes it.
    if (isShowLoad) h.showWaitShowFull();
    h.logEvent("show_ads_full");
    if (showWhere == "OpenAds") h.logEvent("show_ads_full_open");
    h.logEvent(fmt::format("show_ads_full_{}", ad->adsType));
    h.logEvent("show_ads_total");
    logCountTotal();
    return true;
}

// Receives the states of an interstitial. Those held back or belonging to another attempt stop at
// isCurrentShow. A failure or close ends the show and disarms waitCheckCbFullErr. The callback is
// kept, since AD_SHOW is followed by a later state.
void AdsHelper::onFullShowState(uint32_t attempt, AD_State state) {
    if (!isCurrentShow(fullTrack_, attempt, state)) return;
    if (state == AD_SHOW_FAIL || state == AD_CLOSE) {
        setIsAdsShowing(false);
        isFullCallMissCB = true;
        statuschekAdsFullErr = 0;
        host().closeWaitShowFull();
    } else if (state == AD_SHOW) {
        host().closeWaitShowFull();
    }
    sendState(_cbFullShow, state);
}

// Runs kMissCallbackDelay after a show was counted. If neither a close nor a failure has come by
// then, the caller gets AD_SHOW_MISS_CB, once. isAdsShowing is left alone; showingGuardBlocks
// clears it when its own time is up.
void AdsHelper::waitCheckCbFullErr() {
    if (isFullCallMissCB) return;
    isFullCallMissCB = true;
    sendState(_cbFullShow, AD_SHOW_MISS_CB);
}

// Restarts the interval clock without a show, which delays both ordinary and splash interstitials.
void AdsHelper::setTimeShowFull() {
    tFullShow = adsNowMillis();
}

// ---- loading ----------------------------------------------------------------------

void AdsHelper::loadFull4ThisTurn(bool isSplash, int level, bool ischecknumover, AdCallBack cb) {
    // A new turn replaces the old one: the earlier load callback is dropped, and the raised number
    // makes late adapter answers from the earlier walk return without effect.
    _cbFullLoad = nullptr;
    uint32_t turn = ++fullLoadTurn_;
    if (isNoAdsTime()) {
        // Nothing is loaded in the no-ads window; the caller still hears its one answer.
        sendState(cb, AD_LOAD_FAIL);
        return;
    }
    // May rebuild the lists, so it has to run before the walk takes its sizes and start index from
    // them.
    checkStaticAdsFull(level);
    // Loads only when the next show call could pass the numover gate; the + 1 stands for that
    // call's own increment. With a numover of 3, a count of 1 gives 2 and fails, while a count of
    // 2 gives 3 and loads.
    if (!isSplash && ischecknumover && deltaloverCountFull + 1 < numoverFor(level)) {
        sendState(cb, AD_LOAD_FAIL);
        return;
    }
    // A splash load is free of the level limit but still needs some of the day's allowance.
    if (!((level >= currConfig->fullLevelStart || isSplash) && countFullShowOfDay > 0)) {
        sendState(cb, AD_LOAD_FAIL);
        return;
    }
    _cbFullLoad = std::move(cb);
    if (listStepShowFullCircle.empty() && listStepShowFullRe.empty()) buildListFull();
    if (idxFullShowCircle >= int(listStepShowFullCircle.size())) idxFullShowCircle = 0;
    startLoadWalk(stepFullLoad, idxFullLoad, countFullLoad, listStepShowFullCircle, listStepShowFullRe,
                  idxFullShowCircle);
    auto inLists = [&](const AdsBase* ad) {
        return AdsHelper::inLists(ad, listStepShowFullCircle, listStepShowFullRe);
    };
    // These adapters are asked alongside the walk and without a callback, so their answers neither
    // advance nor end it.
    if (AdsBase* a = adsAdmobMy.get(); inLists(a)) a->loadFull(isSplash, nullptr);
    if (AdsBase* a = adsAdmobLower.get(); isSplash && inLists(a)) a->loadFull(true, nullptr);
    if (AdsBase* a = adsApplovinMaxLow.get();
        inLists(a) && a->fullId.size() >= kMinMaxLowUnitId && currConfig->isLoadMaxLow == 1)
        a->loadFull(isSplash, nullptr);
    loadFullCircle(turn, isSplash, level);
}

// Loads one candidate at a time. Any state but AD_LOAD_OK moves on to the next, and the first
// success ends the walk. When the candidates run out the caller hears AD_LOAD_FAIL. The walk's
// position lives in members, so each re-entry continues where the last one stopped.
void AdsHelper::loadFullCircle(uint32_t turn, bool isSplash, int lv) {
    if (turn != fullLoadTurn_) return;  // an answer to an earlier turn
    eng::Ref<AdsHelper> self(this);
    AdsBase* ad = nullptr;
    while (takeLoadCandidate(stepFullLoad, idxFullLoad, countFullLoad, listStepShowFullCircle,
                             listStepShowFullRe, ad)) {
        level4ApplovinFull = lv;
        if (!ad) continue;
        if (policyMode2Skips(ad, lv, listStepShowFullCircle, listStepShowFullRe)) {
            // The held-back adapter has already been taken from the walk, so the queued call goes
            // on with the one after it. The turn number travels along in case a new load starts
            // first.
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

// Switches the lists between the normal and static set as the level crosses cfLvStaticAds. With a
// limit of 10, level 10 can switch to static and level 11 switches back. The lists are rebuilt
// only on a change, not on each load.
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
    // Without isAll the second list counts only when the circle is empty, so a circle with nothing
    // loaded answers false.
    if (!listStepShowFullCircle.empty() && !isAll) return false;
    return ready(listStepShowFullRe);
}

// Predicts showFull without showing or counting the call, hence the + 1 in place of an increment.
// It can still change state, because showingGuardBlocks clears an expired flag.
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

// ---- shared with the rewarded ads ---------------------------------------------------

void AdsHelper::countShown(bool full, std::string_view showWhere) {
    AdsHost& h = host();
    const char* key = full ? "count_full_4_point" : "count_gift_4_point";
    int count = prefs().getInt(key, 0) + 1;
    // Stored before checkLogVipAds, which reads the same keys to work out the points.
    prefs().setInt(key, count);
    full ? h.setCountShowAdsFull(count) : h.setCountShowAdsGift(count);
    checkLogVipAds();
    h.adjustLog(full ? AdjustEventName::AdsFull : AdjustEventName::AdsGift);
    h.adjustLog(AdjustEventName::AdsTotal);
    h.logAdsApi(full ? AdsTypeLog::Interstitial : AdsTypeLog::Reward, showWhere);
    if (full)
        invoke("waitCheckCbFullErr", kMissCallbackDelay, [this] { waitCheckCbFullErr(); });
    else
        invoke("waitCheckCbGiftErr", kMissCallbackDelay, [this] { waitCheckCbGiftErr(); });
    // Comes last because the replay may run immediately, and by then the counting is done and the
    // timer is set.
    replayEarly(full ? fullTrack_ : giftTrack_, full);
}

// Goes once round the circle from the rotation index, then through re from the front. With three
// entries and a rotation of 2 it visits 2, 0 and 1; if entry 0 shows, the next pass starts at 1.
// Circle entries that are not ready are loaded when reload is set, those in re are not. The size
// is read once, so the callbacks must not shrink the circle.
bool AdsHelper::showPass(AdList& circle, const AdList& re, int& rotation, bool reload,
                         const std::function<bool(AdsBase*)>& skipped,
                         const std::function<bool(AdsBase*)>& ready,
                         const std::function<bool(AdsBase*)>& present,
                         const std::function<void(AdsBase*)>& load) {
    setIsAdsShowing(false);
    size_t n = circle.size();
    for (size_t k = 0; k < n; ++k) {
        if (rotation >= int(n)) rotation = 0;
        AdsBase* ad = circle[size_t(rotation)].get();
        rotation = (rotation + 1) % int(n);
        // The rotation has already moved, so null and skipped entries do not hold it in place.
        if (!ad || skipped(ad)) continue;
        if (ready(ad)) {
            if (present(ad)) return true;
        } else if (reload) {
            load(ad);
        }
    }
    for (auto& ref : re)
        if (AdsBase* ad = ref.get(); ad && ready(ad) && present(ad)) return true;
    return false;
}

bool AdsHelper::putOnScreen(ShowTrack& t, AdsBase* ad, bool full, bool isSplash, int64_t& tShow) {
    // The state is set before the adapter is asked, since an adapter may answer inside the
    // call; a refused show puts it back and counts nothing.
    const int64_t prevShow = tShow, prevCheck = tShowAdsCheckContinue;
    // Raised for refused shows too, so no two attempts share a number and a late state can be
    // matched to its own show.
    uint32_t attempt = ++t.attempt;
    setIsAdsShowing(true);
    tShow = tShowAdsCheckContinue = adsNowMillis();
    t.early.clear();
    t.calling = true;
    eng::Ref<AdsHelper> self(this);
    AdCallBack routed = [self, attempt, full](AD_State s) {
        if (AdsHelper* h = self.get()) full ? h->onFullShowState(attempt, s) : h->onGiftShowState(attempt, s);
    };
    bool accepted = full ? ad->showFull(isSplash, std::move(routed)) : ad->showGift(std::move(routed));
    t.calling = false;
    if (!accepted) {
        eng::log::debug("ads helper {} {} refused the show", full ? "showFull" : "showGift", ad->getname());
        // States sent by an adapter that then refused are thrown away, and both times go back so
        // that the refusal does not restart the show interval.
        t.early.clear();
        tShow = prevShow;
        tShowAdsCheckContinue = prevCheck;
        setIsAdsShowing(false);
        return false;
    }
    t.accepted = attempt;
    return true;
}

// Sorts a state by attempt number and returns true only when the caller should handle it. If
// attempt 4 was followed by an accepted attempt 5, a late close for 4 goes to open.forward and 5
// remains untouched.
bool AdsHelper::isCurrentShow(ShowTrack& t, uint32_t attempt, AD_State state) {
    if (t.calling && attempt == t.attempt) {
        // Answered inside the show call: held until the show is accepted.
        t.early.push_back(state);
        return false;
    }
    if (attempt != t.accepted) {
        t.open.forward(attempt, state);  // a superseded show; a refused one has no caller
        return false;
    }
    if (state == AD_SHOW_FAIL || state == AD_CLOSE) t.open.currentOpen = false;
    return true;
}

void AdsHelper::replayEarly(ShowTrack& t, bool full) {
    if (t.early.empty()) return;
    eng::Ref<AdsHelper> self(this);
    // The exchange empties the held list, so the states are replayed once. The attempt number is
    // fixed now; if another show has been accepted before the replay runs, isCurrentShow sends
    // them to the earlier show's handling.
    auto replay = [self, states = std::exchange(t.early, {}), full, attempt = t.accepted] {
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

void AdsHelper::startLoadWalk(int& step, int& idx, int& count, const AdList& circle, const AdList& re,
                              int rotation) {
    if (!circle.empty()) {
        // Start with the adapter that the next show tries first.
        step = 0;
        idx = rotation;
        count = int(circle.size());
    } else {
        step = 1;
        idx = 0;
        count = int(re.size());
    }
}

// Hands out the next list entry and moves the position. With a circle of three, a re of two and a
// rotation of 2, it gives circle 2, 0, 1, then re 0, 1, then false. True may come with a null
// candidate, so callers test it.
bool AdsHelper::takeLoadCandidate(int& step, int& idx, int& count, const AdList& circle, const AdList& re,
                                  AdsBase*& candidate) {
    if (count <= 0) return false;
    const AdList& list = step == 0 ? circle : re;
    int i = idx;
    idx = idx + 1 >= int(list.size()) ? 0 : idx + 1;
    --count;
    // The list reference was bound before this switch, so the last circle entry is still read from
    // the circle.
    if (step == 0 && count <= 0) {
        step = 1;
        idx = 0;
        count = int(re.size());
    }
    // Guards against a list that has become shorter between two answers; the walk then ends.
    if (i < 0 || i >= int(list.size())) return false;
    candidate = list[size_t(i)].get();
    return true;
}

// ---- counters ---------------------------------------------------------------------

void AdsHelper::checkTotalShowGiftFull() {
    // Stored values are read first and the configured totals serve when nothing is stored. On a
    // new day both are overwritten and saved.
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
    // Padded to three digits: 7 gives "show_ads_total_007".
    host().logEvent(fmt::format("show_ads_total_{:03}", countTotalShowAds));
}

// An interstitial is worth 2 points and a rewarded ad 3. With a step of 5 and a low limit below
// 17, 4 and 3 shows give 17 points, rounded down to 15 and logged as "SR_015". At 18 or 19 the
// rounded value is unchanged and nothing is logged; 20 logs again. A step of 0 returns early,
// before the division.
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
