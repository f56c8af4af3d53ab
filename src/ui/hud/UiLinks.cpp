/*
 * Holds one shared set of optional callbacks and wraps some of them with a fallback. A filled slot
 * wins; otherwise the wrapper answers from `GameRes`, a constant or the app's `AdsHelper`, or does
 * nothing. The set is built on the first `get()` call and lives until the program ends.
 */
#include "ui/hud/UiLinks.h"

#include <memory>

#include "ads/mediation/AdsHelper.h"
#include "foundation/audio/SoundManager.h"
#include "foundation/save/GameRes.h"

namespace Drevak {

UiLinks& UiLinks::get() {
    static UiLinks links;
    return links;
}

int UiLinks::currLevel() {
    return get().CurrLevel ? get().CurrLevel() : orvex::sdk::GameRes::Level();
}

int UiLinks::maxLvl() {
    return get().maxLevel ? get().maxLevel() : 32;
}

int UiLinks::state() {
    return get().gameState ? get().gameState() : -1;
}

void UiLinks::log(std::string_view name) {
    if (get().logEvent) get().logEvent(name);
}

void UiLinks::click() {
    if (SoundManager* s = SoundManager::Instance()) s->playSoundFx(s->effClickUI);
}

void UiLinks::soundInAds(bool on) {
    if (SoundManager* s = SoundManager::Instance()) s->enableSoundInAds(on);
}

void UiLinks::gate(int level, std::string_view where, std::function<void()> action) {
    // Shared so that the callback can run the action once and drop it.
    auto pending = std::make_shared<std::function<void()>>(std::move(action));
    // This callback and the fallback below share `pending`. `std::exchange` empties it before the
    // call, so a failure report followed by a close, or by `shown` being false, still runs the
    // action once.
    orvex::sdk::AdCallBack cb = [pending](orvex::sdk::AD_State st) {
        if (st != orvex::sdk::AD_CLOSE && st != orvex::sdk::AD_SHOW_FAIL) return;
        if (auto fn = std::exchange(*pending, nullptr)) fn();
    };
    bool shown = false;
    if (get().showFull)
        shown = get().showFull(level, where, cb);
    else if (auto* ads = orvex::sdk::AdsHelper::Instance)
        shown = ads->showFull(false, level, false, false, where, false, true, cb);
    if (!shown)
        if (auto fn = std::exchange(*pending, nullptr)) fn();
}

int UiLinks::gift(int level, std::string_view where, orvex::sdk::AdCallBack cb) {
    if (get().showGift) return get().showGift(level, where, std::move(cb));
    if (auto* ads = orvex::sdk::AdsHelper::Instance) return ads->showGift(level, where, std::move(cb));
    // With neither a slot nor an ads helper, no advert is asked for and `cb` is not run.
    return -2;
}

}  // namespace Drevak
