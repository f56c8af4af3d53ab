/*
 * Provides the bench for the ads tests: an engine without window or sound, a clock moved by hand,
 * a host that records calls, and the ad controller over scripted networks. A test adds adapters
 * with network(), may set prefs and configure, calls launch(), and then moves time with frame() or
 * advance(). The engine owns the objects, so the raw pointers kept here are valid until the
 * destructor resets it.
 */
#pragma once
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ScriptedAds.h"
#include "ads/mediation/AdsHelper.h"
#include "ads/mediation/AdsHost.h"
#include "ads/mediation/AdsProcessCB.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"

namespace adstest {

/// Records what the controller tells the rest of the game.
class RecordingHost : public AdsHost {
public:
    std::vector<std::string> events;
    std::vector<AdjustEventName> adjust;
    std::vector<std::pair<AdsTypeLog, std::string>> apiAds;
    int coverShows = 0, coverCloses = 0, appOpenConfigs = 0, firstOpenPreloads = 0;
    std::string country;
    bool newDay = false, online = true;
    // Answers given to the controller on request. They are read afresh at each call, so a test can
    // change them after launch().
    int memoryMB = 4096, apiLevel = 33, level = 1;

    void logEvent(std::string_view name) override { events.emplace_back(name); }
    void adjustLog(AdjustEventName n) override { adjust.push_back(n); }
    void logAdsApi(AdsTypeLog t, std::string_view where) override {
        apiAds.emplace_back(t, std::string(where));
    }
    void showWaitShowFull() override { ++coverShows; }
    void closeWaitShowFull() override { ++coverCloses; }
    bool flagNewDay() override { return newDay; }
    std::string countryCode() override { return country; }
    void loadAppOpenAdFull4First() override { ++firstOpenPreloads; }
    void configAppOpenAd(int, int, int, int, std::string_view) override { ++appOpenConfigs; }
    bool isInternetReachable() override { return online; }
    int androidBuildVersion() override { return apiLevel; }
    int systemMemorySizeMB() override { return memoryMB; }
    int gameResLevel() override { return level; }

    std::vector<std::string> links;
    /// Picture loads asked for ("url WxH") with the answer each waits for.
    std::vector<std::pair<std::string, std::function<void(std::shared_ptr<eng::Sprite>)>>> images;
    void gotoLink(std::string_view url) override { links.emplace_back(url); }
    void loadImageTexture(std::string_view url, int w, int h,
                          std::function<void(std::shared_ptr<eng::Sprite>)> done) override {
        // Address and size are joined into one string for a single comparison. The callback is
        // kept uncalled, so the picture arrives when the test invokes it.
        images.emplace_back(fmt::format("{} {}x{}", url, w, h), std::move(done));
    }

    int count(std::string_view name) const { return int(std::count(events.begin(), events.end(), name)); }
};

/// An engine with a hand-set clock, the callback queue, scripted adapters and the
/// controller, built the way the scene builds them.
class AdsFixture : public ::testing::Test {
public:
    AdsFixture() {
        eng::EngineOptions o;
        o.window = false;
        o.audio = false;
        o.inMemoryPrefs = true;
        // The process id keeps test processes that run side by side out of each other's directory.
        o.dataDir = std::filesystem::temp_directory_path() / ("bm-ads-tests-" + std::to_string(::getpid()));
        engine = std::make_unique<eng::Engine>(o);
        auto c = std::make_unique<eng::ManualClock>();
        // The pointer is taken before ownership moves to the engine, since the unique_ptr is empty
        // afterwards.
        clock = c.get();
        engine->setClock(std::move(c));
        host = &engine->addService<RecordingHost>();
        root = engine->world().create("Ads");
        queue = root->add<AdsProcessCB>();
    }
    // Destroys the world while this fixture's other members still exist. Members of a derived test
    // class are already gone by now, so whatever points to them has to be undone in that class's
    // own destructor.
    ~AdsFixture() override { engine.reset(); }

    eng::PrefStore& prefs() { return engine->prefs(); }

    /// Adds an adapter of a network; call before launch().
    ScriptedAds* network(int id, bool enable = true) {
        auto a = std::make_unique<ScriptedAds>();
        a->adsType = id;
        a->enable = enable;
        a->label = "net" + std::to_string(id);
        a->android_full_id = "ca-app-pub-test/full";
        // Fields are set before attaching, so the component already has its id and label when the
        // world takes it over.
        auto* raw = static_cast<ScriptedAds*>(engine->world().create(a->label, root)->attach(std::move(a)));
        // Keyed by network id: a second call with the same id replaces the entry, and launch()
        // then wires up the later adapter.
        nets[id] = raw;
        return raw;
    }

    /// Creates the controller over the adapters and runs the start steps.
    AdsHelper* launch() {
        auto h = std::make_unique<AdsHelper>();
        eng::Ref<AdsBase>* slots[] = {&h->adsAdmobMy,        &h->adsAdmobLower, &h->adsFb,
                                      &h->adsNubra,          &h->adsIron,       &h->adsApplovinMax,
                                      &h->adsApplovinMaxLow, &h->adsMopb};
        // Runs parallel to slots, position by position: ids[1] is 10 and fills adsAdmobLower,
        // ids[5] is 6 and fills adsApplovinMax. Changing the order of one list means changing the
        // other.
        const int ids[] = {0, 10, 1, 2, 3, 6, 11, 7};
        // Networks a test did not add leave their slot empty.
        for (int i = 0; i < 8; ++i)
            if (nets.count(ids[i])) *slots[i] = nets[ids[i]];
        // Runs after the slots are filled and before attaching, so a test can still override
        // either slots or flags.
        if (configure) configure(*h);
        ads = static_cast<AdsHelper*>(root->attach(std::move(h)));
        frame();
        return ads;
    }
    /// Sets scene data of the controller before its creation step.
    std::function<void(AdsHelper&)> configure;

    void frame(float dt = 0.02f) {
        // The clock moves first, so code in the frame reads the new time. It takes whole
        // milliseconds, cut down and not rounded.
        clock->advance(int64_t(dt * 1000));
        engine->frame(dt);
    }
    /// Moves the wall clock and game time on together.
    void advance(double seconds) {
        while (seconds > 1e-9) {
            // Long waits are split so that timers get frames along the way: 0.12 s runs as 0.05,
            // 0.05 and 0.02.
            float dt = float(std::min(seconds, 0.05));
            frame(dt);
            seconds -= dt;
        }
    }

    std::unique_ptr<eng::Engine> engine;
    eng::ManualClock* clock = nullptr;
    RecordingHost* host = nullptr;
    eng::SceneObject* root = nullptr;
    AdsProcessCB* queue = nullptr;
    AdsHelper* ads = nullptr;
    std::map<int, ScriptedAds*> nets;
};

/// Records the states a callback receives.
struct StateLog {
    std::vector<AD_State> states;
    AdCallBack cb() {
        // Captures this object's address, so the log has to stay in place and outlive every
        // callback made from it.
        return [this](AD_State s) { states.push_back(s); };
    }
    int count(AD_State s) const { return int(std::count(states.begin(), states.end(), s)); }
};

}  // namespace adstest
