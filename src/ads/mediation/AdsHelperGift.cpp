// The controller's rewarded ("gift") operations: gates, show pass, load walk and watchdog.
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

constexpr float kMissCallbackDelay = 3.f;  ///< seconds
constexpr size_t kMinMaxLowUnitId = 4;
constexpr int kShow = 1, kDayCap = -1, kTooSoon = 2;

// Answers of showGift.
constexpr int kGiftShown = 0, kGiftRefused = -1, kGiftNothingLoaded = -2, kGiftOtherShowing = -3;

eng::PrefStore& prefs() {
    return eng::Engine::current()->prefs();
}

template <class List>
bool listHolds(const List& list, const AdsBase* ad) {
    return ad && std::any_of(list.begin(), list.end(), [&](auto& r) { return r.get() == ad; });
}

}  // namespace

int AdsHelper::checkShowGift() const {
    if (countGiftShowOfDay <= 0) return kDayCap;
    if (adsNowMillis() - tGiftShow < currConfig->giftDeltatime) return kTooSoon;
    return kShow;
}

int AdsHelper::showGift(int lv, std::string_view showWhere, AdCallBack cb) {
    if (showingGuardBlocks()) return kGiftOtherShowing;
    if (idxGiftShowCircle >= int(listStepShowGiftCircle.size())) idxGiftShowCircle = 0;
    levelCurr4Gift = lv;
    int cap = checkShowGift();
    if (cap == kDayCap) return kGiftRefused;
    if (cap == kTooSoon) {
        loadGift4ThisTurn(lv, nullptr);
        return kGiftRefused;
    }
    AdsHost& h = host();
    h.logEvent("show_ads_reward_call");
    giftIsloadWhenErr = true;
    AdCallBack kept = giftOpen_.take(_cbGiftShow);
    const uint32_t prevAccepted = giftShowAccepted_;
    _cbGiftShow = std::move(cb);
    if (showGiftCircle()) {
        giftOpen_.accepted(prevAccepted, std::move(kept));
        isGiftCallMissCB = false;
        int count = prefs().getInt("count_gift_4_point", 0) + 1;
        prefs().setInt("count_gift_4_point", count);
        h.setCountShowAdsGift(count);
        checkLogVipAds();
        h.adjustLog(AdjustEventName::AdsGift);
        h.adjustLog(AdjustEventName::AdsTotal);
        h.logAdsApi(AdsTypeLog::Reward, showWhere);
        invoke("waitCheckCbGiftErr", kMissCallbackDelay, [this] { waitCheckCbGiftErr(); });
        if (!giftEarly_.empty()) replayLater(std::exchange(giftEarly_, {}), false, giftShowAccepted_);
        return kGiftShown;
    }
    if (!h.isInternetReachable()) h.logEvent("show_ads_reward_fail_not_con");
    _cbGiftShow = nullptr;
    OpenShows::refused(_cbGiftShow, std::move(kept));
    loadGift4ThisTurn(lv, nullptr);
    return kGiftNothingLoaded;
}

bool AdsHelper::showGiftCircle() {
    setIsAdsShowing(false);
    AdList& circle = listStepShowGiftCircle;
    size_t n = circle.size();
    for (size_t k = 0; k < n; ++k) {
        if (idxGiftShowCircle >= int(n)) idxGiftShowCircle = 0;
        AdsBase* ad = circle[size_t(idxGiftShowCircle)].get();
        idxGiftShowCircle = (idxGiftShowCircle + 1) % int(n);
        if (!ad) continue;
        if (ad->getGiftLoaded()) {
            if (presentGift(ad)) return true;
        } else if (giftIsloadWhenErr &&
                   !policyMode2Skips(ad, levelCurr4Gift, listStepShowGiftCircle, listStepShowGiftRe)) {
            ad->loadGift(nullptr);
        }
    }
    for (auto& ref : listStepShowGiftRe) {
        AdsBase* ad = ref.get();
        if (ad && ad->getGiftLoaded() && presentGift(ad)) return true;
    }
    return false;
}

bool AdsHelper::presentGift(AdsBase* ad) {
    const int64_t prevShow = tGiftShow, prevCheck = tShowAdsCheckContinue;
    uint32_t attempt = ++giftShowAttempt_;
    setIsAdsShowing(true);
    tGiftShow = tShowAdsCheckContinue = adsNowMillis();
    giftEarly_.clear();
    giftShowCalling_ = true;
    eng::Ref<AdsHelper> self(this);
    bool accepted = ad->showGift([self, attempt](AD_State s) {
        if (AdsHelper* h = self.get()) h->onGiftShowState(attempt, s);
    });
    giftShowCalling_ = false;
    if (!accepted) {
        eng::log::debug("ads helper showGift {} refused the show", ad->getname());
        giftEarly_.clear();
        tGiftShow = prevShow;
        tShowAdsCheckContinue = prevCheck;
        setIsAdsShowing(false);
        return false;
    }
    giftShowAccepted_ = attempt;
    if (countGiftShowOfDay > 0) --countGiftShowOfDay;
    prefs().setInt("mem_ads_count_showGift", countGiftShowOfDay);
    AdsHost& h = host();
    h.logEvent("show_ads_reward");
    h.logEvent(fmt::format("show_ads_reward_{}", ad->adsType));
    h.logEvent("show_ads_total");
    logCountTotal();
    return true;
}

void AdsHelper::onGiftShowState(uint32_t attempt, AD_State state) {
    if (giftShowCalling_ && attempt == giftShowAttempt_) {
        giftEarly_.push_back(state);
        return;
    }
    if (attempt != giftShowAccepted_) {
        giftOpen_.forward(attempt, state);  // a superseded show; a refused one has no caller
        return;
    }
    if (state == AD_SHOW_FAIL || state == AD_CLOSE) {
        giftOpen_.currentOpen = false;
        setIsAdsShowing(false);
        isGiftCallMissCB = true;
        statuschekAdsGiftErr = 0;
    }
    sendState(_cbGiftShow, state);
}

void AdsHelper::waitCheckCbGiftErr() {
    if (isGiftCallMissCB) return;
    isGiftCallMissCB = true;
    sendState(_cbGiftShow, AD_SHOW_MISS_CB);
}

// ---- loading ----------------------------------------------------------------------

void AdsHelper::loadGift4ThisTurn(int lv, AdCallBack cb) {
    _cbGiftLoad = nullptr;
    uint32_t turn = ++giftLoadTurn_;
    if (countGiftShowOfDay <= 0) return;  // today's allowance is used up: no answer
    _cbGiftLoad = std::move(cb);
    if (listStepShowGiftCircle.empty() && listStepShowGiftRe.empty()) buildListGift();
    if (idxGiftShowCircle >= int(listStepShowGiftCircle.size())) idxGiftShowCircle = 0;
    if (!listStepShowGiftCircle.empty()) {
        stepGiftLoad = 0;
        idxGiftLoad = idxGiftShowCircle;
        countGiftLoad = int(listStepShowGiftCircle.size());
    } else {
        stepGiftLoad = 1;
        idxGiftLoad = 0;
        countGiftLoad = int(listStepShowGiftRe.size());
    }
    auto inLists = [&](const AdsBase* ad) {
        return listHolds(listStepShowGiftCircle, ad) || listHolds(listStepShowGiftRe, ad);
    };
    if (AdsBase* a = adsAdmobMy.get(); inLists(a)) a->loadGift(nullptr);
    if (AdsBase* a = adsApplovinMaxLow.get();
        inLists(a) && a->giftId.size() >= kMinMaxLowUnitId && currConfig->isLoadMaxLow == 1)
        a->loadGift(nullptr);
    loadGiftCircle(turn, lv);
}

void AdsHelper::loadGiftCircle(uint32_t turn, int lv) {
    if (turn != giftLoadTurn_) return;  // an answer to an earlier turn
    eng::Ref<AdsHelper> self(this);
    while (countGiftLoad > 0) {
        AdList& list = stepGiftLoad == 0 ? listStepShowGiftCircle : listStepShowGiftRe;
        int i = idxGiftLoad;
        level4ApplovinGift = lv;
        idxGiftLoad = idxGiftLoad + 1 >= int(list.size()) ? 0 : idxGiftLoad + 1;
        --countGiftLoad;
        if (stepGiftLoad == 0 && countGiftLoad <= 0) {
            stepGiftLoad = 1;
            idxGiftLoad = 0;
            countGiftLoad = int(listStepShowGiftRe.size());
        }
        if (i < 0 || i >= int(list.size())) break;
        AdsBase* ad = list[size_t(i)].get();
        if (!ad) continue;
        if (policyMode2Skips(ad, lv, listStepShowGiftCircle, listStepShowGiftRe)) {
            AdsProcessCB::Instance().Enqueue([self, turn, lv] {
                if (self) self->loadGiftCircle(turn, lv);
            });
            return;
        }
        ad->loadGift([self, turn, lv](AD_State state) {
            AdsHelper* h = self.get();
            if (!h || turn != h->giftLoadTurn_) return;
            if (state == AD_LOAD_FAIL || state == AD_LOAD_OK_WAIT)
                h->loadGiftCircle(turn, lv);
            else
                takeAndSend(h->_cbGiftLoad, AD_LOAD_OK);
        });
        return;
    }
    takeAndSend(_cbGiftLoad, AD_LOAD_FAIL);
}

bool AdsHelper::isGift4Show(bool isAll) {
    auto ready = [](const AdList& list) {
        for (auto& ref : list)
            if (AdsBase* ad = ref.get(); ad && ad->getGiftLoaded()) return true;
        return false;
    };
    if (ready(listStepShowGiftCircle)) return true;
    if (!listStepShowGiftCircle.empty() && !isAll) return false;
    return ready(listStepShowGiftRe);
}

}  // namespace orvex::sdk
