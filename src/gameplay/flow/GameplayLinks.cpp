/*
 * Holds the one table of connections and the fallback that forwards advert calls to the mediation
 * library. Gameplay code asks adverts(), which prefers a connection placed in the table.
 */
#include "gameplay/flow/GameplayLinks.h"

#include "ads/mediation/AdsHelper.h"

namespace Drevak {

namespace {

/// The app's advert controller; with none, nothing shows and nothing loads.
class AppAds final : public AdsLink {
public:
    int showGift(int level, std::string_view where, orvex::sdk::AdCallBack cb) override {
        auto* ads = orvex::sdk::AdsHelper::Instance;
        // Without a controller the result is -1 and cb is dropped uncalled, so a caller can't rely
        // on the callback alone.
        return ads ? ads->showGift(level, where, std::move(cb)) : -1;
    }
    bool showFull(int level, std::string_view where, orvex::sdk::AdCallBack cb) override {
        auto* ads = orvex::sdk::AdsHelper::Instance;
        return ads && ads->showFull(false, level, false, false, where, false, true, std::move(cb));
    }
    void loadFull4ThisTurn(int level) override {
        if (auto* ads = orvex::sdk::AdsHelper::Instance) ads->loadFull4ThisTurn(false, level, true, nullptr);
    }
    void loadGift4ThisTurn(int level) override {
        if (auto* ads = orvex::sdk::AdsHelper::Instance)
            ads->loadGift4ThisTurn(level, [](orvex::sdk::AD_State) {});
    }
    void showBannerTop() override {
        if (auto* ads = orvex::sdk::AdsHelper::Instance) ads->showBanner(orvex::sdk::TOP, 0, 0);
    }
};

}  // namespace

GameplayLinks& GameplayLinks::get() {
    static GameplayLinks links;
    return links;
}

// The table is read on every call, so a connection set or unset later counts from the next call.
AdsLink& GameplayLinks::adverts() {
    static AppAds app;
    return get().ads ? *get().ads : app;
}

}  // namespace Drevak
