/*
 * Holds the state that ad network adapters share and turns the end of a show into outcomes for the
 * caller. The fail and close methods update the flags at once, take the stored callback out of its
 * slot, and post its outcomes to the callback queue. The same posted step then calls onFullClose
 * or onGiftClose, which may schedule the next load through the controller.
 */
#include "ads/mediation/AdsBase.h"

#include <utility>

#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsProcessCB.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"

namespace orvex::sdk {
namespace {
constexpr float kCloseReloadDelay = 0.05f;  ///< seconds
}

void AdsBase::describe(eng::Fields& f) {
    f("advhelper", advhelper);
    f("toTryLoad", toTryLoad);
    f("adsType", adsType);
    f("android_app_id", android_app_id);
    f("android_bn_id", android_bn_id);
    f("android_native_id", android_native_id);
    f("android_splash_id", android_splash_id);
    f("android_full_id", android_full_id);
    f("android_gift_id", android_gift_id);
    f("tLoadGiftErr", tLoadGiftErr);
}

void AdsBase::onCreate() {
    timeLoadBN = timeLoadFull = timeLoadGift = 0;
    isFullLoading = isFullLoaded = isGiftLoading = isGiftLoaded = false;
    appId = android_app_id;
    bannerId = android_bn_id;
    nativeId = android_native_id;
    splashId = android_splash_id;
    fullId = android_full_id;
    giftId = android_gift_id;
    dicBanner[0] = BannerType{};
    dicBanner[1] = BannerType{};
    isEnable = false;
    adsFullSubType = adsType;
    // Runs last, so the adapter's own setup finds the ids copied and the flags reset.
    AdsAwake();
}

int AdsBase::getFullLoaded(bool) {
    return isFullLoaded ? 1 : 0;
}

bool AdsBase::getGiftLoaded() {
    return isGiftLoaded;
}

AdsHelper* AdsBase::controller() const {
    // The controller linked in the scene wins; the shared instance is the fall-back.
    if (AdsHelper* h = advhelper.get()) return h;
    return AdsHelper::Instance;
}

void AdsBase::onFullClose() {
    reloadAfterClose(true);
}

void AdsBase::onGiftClose() {
    reloadAfterClose(false);
}

// The setting is read now but the load runs after kCloseReloadDelay, so the controller is held by
// reference and looked up again, and the level is the one current at that moment.
void AdsBase::reloadAfterClose(bool full) {
    AdsHelper* h = controller();
    if (!h || !(full ? h->isFullLoadWhenClose : h->isGiftLoadWhenClose)) return;
    eng::Ref<AdsHelper> ref(h);
    AdsProcessCB::Instance().Enqueue(
        [ref, full] {
            AdsHelper* c = ref.get();
            if (!c) return;
            if (full)
                c->loadFull4ThisTurn(false, c->levelCurr4Full, false, nullptr);
            else
                c->loadGift4ThisTurn(c->levelCurr4Gift, nullptr);
        },
        kCloseReloadDelay);
}

void AdsBase::post(std::function<void()> fn, float delay) {
    // Answers are posted from inside the controller's calls and the networks' event
    // handlers; without the queue one is dropped with a warning instead of being thrown
    // through them.
    if (!AdsProcessCB::Exists()) {
        eng::log::warn("ads {} no callback queue: answer dropped", adsType);
        return;
    }
    eng::Ref<AdsBase> self(this);
    // Posted functions capture a raw `this`; the test skips them when the adapter was destroyed
    // while they waited.
    auto guarded = [self, fn = std::move(fn)] {
        if (self.get()) fn();
    };
    if (delay > 0)
        AdsProcessCB::Instance().Enqueue(std::move(guarded), delay);
    else
        AdsProcessCB::Instance().Enqueue(std::move(guarded));
}

void AdsBase::reportShown(const AdCallBack& showCb) {
    if (!showCb) return;
    post([cb = showCb] { cb(AD_SHOW); });
}

void AdsBase::failFullShow(float delay) {
    isFullLoading = isFullLoaded = false;
    // Reported once: an end event after the failure has no caller left.
    AdCallBack cb = std::exchange(cbFullShow, nullptr);
    // Without a callback nothing is posted, so a repeated failure does not trigger another reload
    // either.
    if (cb)
        post(
            [this, cb] {
                cb(AD_SHOW_FAIL);
                onFullClose();
            },
            delay);
}

void AdsBase::closeFullShow(float delay) {
    isFullLoading = false;
    FullTryLoad = 0;
    AdCallBack cb = std::exchange(cbFullShow, nullptr);
    // Posted even without a callback, because the reload must still follow the close.
    post(
        [this, cb] {
            if (cb) cb(AD_CLOSE);
            onFullClose();
        },
        delay);
}

void AdsBase::failGiftShow() {
    isGiftLoading = isGiftLoaded = false;
    AdCallBack cb = std::exchange(cbGiftShow, nullptr);
    // The caller gets two outcomes, the lost reward first and then the failed show, before any
    // reload is scheduled.
    post([this, cb] {
        if (cb) {
            cb(AD_REWARD_FAIL);
            cb(AD_SHOW_FAIL);
        }
        onGiftClose();
    });
}

void AdsBase::closeGiftShow() {
    isGiftLoading = isGiftLoaded = false;
    // The reward flag is copied and cleared now, since the posted step runs later and the next
    // show must start unearned. An earned reward sends AD_REWARD_OK and then AD_CLOSE; otherwise
    // AD_REWARD_FAIL comes first.
    bool earned = isRewardCom;
    isRewardCom = false;
    GiftTryLoad = 0;
    AdCallBack cb = std::exchange(cbGiftShow, nullptr);
    post([this, cb, earned] {
        if (cb) {
            cb(earned ? AD_REWARD_OK : AD_REWARD_FAIL);
            cb(AD_CLOSE);
        }
        onGiftClose();
    });
}

}  // namespace orvex::sdk
