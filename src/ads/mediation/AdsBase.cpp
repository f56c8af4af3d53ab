#include "ads/mediation/AdsBase.h"

#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsProcessCB.h"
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
    AdsAwake();
}

int AdsBase::getFullLoaded(bool) {
    return isFullLoaded ? 1 : 0;
}

bool AdsBase::getGiftLoaded() {
    return isGiftLoaded;
}

AdsHelper* AdsBase::controller() const {
    if (AdsHelper* h = advhelper.get()) return h;
    return AdsHelper::Instance;
}

void AdsBase::onFullClose() {
    AdsHelper* h = controller();
    if (!h || !h->isFullLoadWhenClose) return;
    eng::Ref<AdsHelper> ref(h);
    AdsProcessCB::Instance().Enqueue(
        [ref] {
            if (AdsHelper* c = ref.get()) c->loadFull4ThisTurn(false, c->levelCurr4Full, false, nullptr);
        },
        kCloseReloadDelay);
}

void AdsBase::onGiftClose() {
    AdsHelper* h = controller();
    if (!h || !h->isGiftLoadWhenClose) return;
    eng::Ref<AdsHelper> ref(h);
    AdsProcessCB::Instance().Enqueue(
        [ref] {
            if (AdsHelper* c = ref.get()) c->loadGift4ThisTurn(c->levelCurr4Gift, nullptr);
        },
        kCloseReloadDelay);
}

}  // namespace orvex::sdk
