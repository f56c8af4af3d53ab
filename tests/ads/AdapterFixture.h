#pragma once
// Real adapters through the real controller, with the desktop's pretend SDKs scripted.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/adapters/admob/AdsAdmobMy.h"
#include "ads/adapters/admob/AdsAdmobMyBridge.h"
#include "ads/adapters/max/AdsMax.h"
#include "engine/scene/World.h"
#include "platform/desktop/DesktopAdmobPlugin.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/DesktopMaxSdk.h"
#include "platform/desktop/JavaBackend.h"
#include "platform/desktop/PretendAdScreen.h"

namespace adstest {

class AdapterFixture : public AdsFixture {
public:
    AdapterFixture() {
        plat::setAdsModeOverride(std::nullopt);
        plat::clearAdUnitScripts();
        plat::DesktopAdmobPlugin::refuseShows = false;
        java = std::make_unique<plat::JavaBackend>();
        desktop = &plat::installDesktopAds(*engine);
    }
    ~AdapterFixture() override {
        plat::setAdsModeOverride(std::nullopt);
        plat::clearAdUnitScripts();
        plat::DesktopAdmobPlugin::refuseShows = false;
    }

    /// Adds an adapter of type T under network id `id`; set its ids in `setup`.
    template <class T>
    T* adapter(int id, std::function<void(T&)> setup = {}) {
        auto a = std::make_unique<T>();
        a->adsType = id;
        if (setup) setup(*a);
        auto* raw =
            static_cast<T*>(engine->world().create("net" + std::to_string(id), root)->attach(std::move(a)));
        real[id] = raw;
        return raw;
    }

    /// The two AdMob bridges, as the scene holds them.
    void addAdmobBridges() {
        root->world().create("BridgeMy", root)->add<orvex::sdk::AdsAdmobMyBridge>();
        root->world().create("BridgeLow", root)->add<orvex::sdk::AdsAdmobMyLowBridge>();
    }
    /// The primary AdMob adapter with its own units; `more` adds to its scene data.
    orvex::sdk::AdsAdmobMy* primaryAdmob(std::function<void(orvex::sdk::AdsAdmobMy&)> more = {}) {
        return adapter<orvex::sdk::AdsAdmobMy>(0, [more](orvex::sdk::AdsAdmobMy& a) {
            a.android_bn_id = "ca-app-pub-0000/banner-own";
            a.android_full_id = "ca-app-pub-0000/full-own";
            a.android_gift_id = "ca-app-pub-0000/gift-own";
            if (more) more(a);
        });
    }
    /// The mediation adapter (network 6) with its key and units.
    orvex::sdk::AdsMax* mediator() {
        return adapter<orvex::sdk::AdsMax>(6, [](orvex::sdk::AdsMax& a) {
            a.android_app_id = "desk-max-key";
            a.android_bn_id = "max-banner";
            a.android_full_id = "max-full-unit";
            a.android_gift_id = "max-gift-unit";
        });
    }

    /// Creates the controller over the real adapters with `step` as every format's step
    /// string, and runs the start steps.
    AdsHelper* start(const std::string& step) {
        for (const char* key : {"cf_step_full", "cf_step_gift", "cf_step_banner"})
            prefs().setString(key, step);
        configure = [this](AdsHelper& h) {
            eng::Ref<AdsBase>* slots[] = {&h.adsAdmobMy,        &h.adsAdmobLower, &h.adsFb,
                                          &h.adsNubra,          &h.adsIron,       &h.adsApplovinMax,
                                          &h.adsApplovinMaxLow, &h.adsMopb};
            const int ids[] = {0, 10, 1, 2, 3, 6, 11, 7};
            for (int i = 0; i < 8; ++i)
                if (real.count(ids[i])) *slots[i] = real[ids[i]];
        };
        launch();
        settle();
        return ads;
    }

    /// Lets the SDK threads deliver and the queue drain.
    void settle(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            max().flush();
            plat::DesktopAdmobPlugin::flushAll();
            frame();
        }
    }
    /// Advances real and game time together while SDK threads deliver.
    void run(double seconds) {
        while (seconds > 1e-9) {
            max().flush();
            plat::DesktopAdmobPlugin::flushAll();
            float dt = float(std::min(seconds, 0.05));
            frame(dt);
            seconds -= dt;
        }
        settle();
    }

    plat::DesktopMaxSdk& max() { return desktop->max(); }
    plat::PretendAdScreen& screen() { return plat::PretendAdScreen::of(engine->world()); }

    std::unique_ptr<plat::JavaBackend> java;
    plat::DesktopAds* desktop = nullptr;
    std::map<int, AdsBase*> real;
};

}  // namespace adstest
