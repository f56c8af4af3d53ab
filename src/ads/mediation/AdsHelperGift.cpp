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

// Answers of showGift.
constexpr int kGiftShown = 0, kGiftRefused = -1, kGiftNothingLoaded = -2, kGiftOtherShowing = -3;

eng::PrefStore& prefs() {
    return eng::Engine::current()->prefs();
}

}  // namespace

// The day's allowance is tested first, so a used-up day is never reported as kTooSoon. Exactly
// giftDeltatime after the last show is allowed.
int AdsHelper::checkShowGift() const {
    if (countGiftShowOfDay <= 0) return kDayCap;
    if (adsNowMillis() - tGiftShow < currConfig->giftDeltatime) return kTooSoon;
    return kShow;
}

// Success is 0 and the other answers are negative, so the result must not be read as a bool. A
// used-up day and a too-early call both give kGiftRefused, but only the latter starts a load. The
// level does not gate the show; it is kept for the policy check on reloads.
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
    // The earlier show's callback is put aside until the outcome is known, and its number is read
    // before putOnScreen can replace it.
    AdCallBack kept = giftTrack_.open.take(_cbGiftShow);
    const uint32_t prevAccepted = giftTrack_.accepted;
    _cbGiftShow = std::move(cb);
    if (showGiftCircle()) {
        giftTrack_.open.accepted(prevAccepted, std::move(kept));
        // Has to precede countShown, whose replay may deliver a close at once and set this flag to
        // true.
        isGiftCallMissCB = false;
        countShown(false, showWhere);
        return kGiftShown;
    }
    if (!h.isInternetReachable()) h.logEvent("show_ads_reward_fail_not_con");
    _cbGiftShow = nullptr;
    OpenShows::refused(_cbGiftShow, std::move(kept));
    loadGift4ThisTurn(lv, nullptr);
    return kGiftNothingLoaded;
}

// Runs the shared pass with no adapter skipped. Circle entries without a loaded ad are asked to
// load on the way, unless policyMode2Skips holds them back.
bool AdsHelper::showGiftCircle() {
    return showPass(
        listStepShowGiftCircle, listStepShowGiftRe, idxGiftShowCircle, giftIsloadWhenErr,
        [](AdsBase*) { return false; }, [](AdsBase* ad) { return ad->getGiftLoaded(); },
        [this](AdsBase* ad) { return presentGift(ad); },
        [this](AdsBase* ad) {
            if (!policyMode2Skips(ad, levelCurr4Gift, listStepShowGiftCircle, listStepShowGiftRe))
                ad->loadGift(nullptr);
        });
}

bool AdsHelper::presentGift(AdsBase* ad) {
    // A refusal returns before anything is counted or logged, and showPass then tries the next
    // adapter.
    if (!putOnScreen(giftTrack_, ad, false, false, tGiftShow)) return false;
    if (countGiftShowOfDay > 0) --countGiftShowOfDay;
    prefs().setInt("mem_ads_count_showGift", countGiftShowOfDay);
    AdsHost& h = host();
    h.logEvent("show_ads_reward");
    h.logEvent(fmt::format("show_ads_reward_{}", ad->adsType));
    h.logEvent("show_ads_total");
    logCountTotal();
    return true;
}

// Failure and close free the screen and disarm waitCheckCbGiftErr. Other states of the current
// show are passed to the caller without ending it.
void AdsHelper::onGiftShowState(uint32_t attempt, AD_State state) {
    if (!isCurrentShow(giftTrack_, attempt, state)) return;
    if (state == AD_SHOW_FAIL || state == AD_CLOSE) {
        setIsAdsShowing(false);
        isGiftCallMissCB = true;
        statuschekAdsGiftErr = 0;
    }
    sendState(_cbGiftShow, state);
}

// The timer's check for a rewarded show: if no close or failure has arrived, it reports
// AD_SHOW_MISS_CB and sets the flag so that the report is not repeated.
void AdsHelper::waitCheckCbGiftErr() {
    if (isGiftCallMissCB) return;
    isGiftCallMissCB = true;
    sendState(_cbGiftShow, AD_SHOW_MISS_CB);
}

// ---- loading ----------------------------------------------------------------------

void AdsHelper::loadGift4ThisTurn(int lv, AdCallBack cb) {
    // Drops the callback of the earlier load and makes its walk obsolete, even when the allowance
    // check below then stops the new one.
    _cbGiftLoad = nullptr;
    uint32_t turn = ++giftLoadTurn_;
    if (countGiftShowOfDay <= 0) return;  // today's allowance is used up: no answer
    _cbGiftLoad = std::move(cb);
    if (listStepShowGiftCircle.empty() && listStepShowGiftRe.empty()) buildListGift();
    // The walk begins at this index, so it must be in range for the present circle; the lists may
    // just have been built.
    if (idxGiftShowCircle >= int(listStepShowGiftCircle.size())) idxGiftShowCircle = 0;
    startLoadWalk(stepGiftLoad, idxGiftLoad, countGiftLoad, listStepShowGiftCircle, listStepShowGiftRe,
                  idxGiftShowCircle);
    auto inLists = [&](const AdsBase* ad) {
        return AdsHelper::inLists(ad, listStepShowGiftCircle, listStepShowGiftRe);
    };
    // Loaded beside the walk with no callback; the walk does not wait for them.
    if (AdsBase* a = adsAdmobMy.get(); inLists(a)) a->loadGift(nullptr);
    if (AdsBase* a = adsApplovinMaxLow.get();
        inLists(a) && a->giftId.size() >= kMinMaxLowUnitId && currConfig->isLoadMaxLow == 1)
        a->loadGift(nullptr);
    loadGiftCircle(turn, lv);
}

// Walks the candidates one at a time, like the interstitial walk, but judges the answers
// differently. AD_LOAD_FAIL and AD_LOAD_OK_WAIT move on to the next adapter, and any other state
// is reported as AD_LOAD_OK. The caller hears AD_LOAD_FAIL once no candidate is left.
void AdsHelper::loadGiftCircle(uint32_t turn, int lv) {
    if (turn != giftLoadTurn_) return;  // an answer to an earlier turn
    eng::Ref<AdsHelper> self(this);
    AdsBase* ad = nullptr;
    while (takeLoadCandidate(stepGiftLoad, idxGiftLoad, countGiftLoad, listStepShowGiftCircle,
                             listStepShowGiftRe, ad)) {
        level4ApplovinGift = lv;
        if (!ad) continue;
        if (policyMode2Skips(ad, lv, listStepShowGiftCircle, listStepShowGiftRe)) {
            AdsProcessCB::Instance().Enqueue([self, turn, lv] {
                if (self) self->loadGiftCircle(turn, lv);
            });
            return;
        }
        ad->loadGift([self, turn, lv](AD_State state) {
            AdsHelper* h = self.get();
            // The turn is compared again on arrival, because a newer load may have taken over the
            // callback and the walk position while the adapter was working.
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
    // A circle that has entries but none loaded settles the answer unless isAll is set; the second
    // list is then left unread.
    if (!listStepShowGiftCircle.empty() && !isAll) return false;
    return ready(listStepShowGiftRe);
}

}  // namespace orvex::sdk
