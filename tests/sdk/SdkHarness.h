/*
 * Gives SDK tests a windowless engine on a private data folder, with a manual clock and an ads
 * core that records calls. A test may write device.json after SetUp, then launches, adds
 * components and runs frames; it can quit and launch again, keeping the stored files. The engine
 * owns the scene and the clock, while the ads core belongs to the fixture and is handed over by
 * address, so pointers into the engine end with quit and the recorded calls are wiped there.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Web.h"
#include "engine/scene/World.h"
#include "foundation/FoundationSetup.h"
#include "sdk/SdkSetup.h"
#include "sdk/core/AdsLink.h"

namespace sdk_test {

/// An advertising core that records what the SDK asks of it and answers as scripted.
class FakeAds final : public orvex::sdk::AdsLink {
public:
    // These fields are the scripted answers; a test sets them before the SDK asks.
    int firstOpen = 0;
    bool full4Show = false, shownFull = false, showing = false, showFullResult = true;
    int showType = 4, waitFirst = 60;
    std::vector<std::string> calls;
    // Accepted records and floors in order of arrival, each marked with its origin: "vn<default"
    // was built from the default record, "default<stored" from stored keys.
    std::vector<std::string> regions;
    std::map<std::string, orvex::sdk::AdsRegionMembers> records;
    // Held for the test to run; showFull itself does not call it, whatever it returns.
    AdCallBack lastCallback;

    int isShowOpenAds(bool) override { return firstOpen; }
    bool isFull4Show(bool, bool, bool) override { return full4Show; }
    bool isShowFulled() override { return shownFull; }
    bool isAdsShowing() override { return showing; }
    int currOpenAdShowtype() override { return showType; }
    int currOpenAdTimeWaitShowFirst() override { return waitFirst; }
    bool showFull(const orvex::sdk::FullShowRequest& r, AdCallBack cb) override {
        calls.push_back("showFull " + r.placement);
        lastCallback = std::move(cb);
        return showFullResult;
    }
    void loadFull4ThisTurn(bool, int, bool) override { calls.push_back("loadFull4ThisTurn"); }
    void clearRegionConfigs() override {
        calls.push_back("clear");
        // The records go but `regions` and `calls` stay, so the history from before a clear can
        // still be checked.
        records.clear();
    }
    bool hasRegionConfig(const std::string& code) override { return records.count(code) > 0; }
    bool addRegionConfig(const std::string& code, bool fromDefault,
                         const orvex::sdk::AdsRegionMembers& m) override {
        // The first record for a code wins. A repeat returns false and leaves no trace in
        // `regions`.
        if (records.count(code)) return false;
        records[code] = m;
        regions.push_back(code + (fromDefault ? "<default" : "<stored"));
        return true;
    }
    void setRegionFloors(const std::string& code, bool fromDefault, const std::optional<std::string>&,
                         const std::optional<std::string>& full) override {
        // A floor without a full-screen id is written with "-", and the other optional value is
        // not recorded.
        regions.push_back("floor " + code + (fromDefault ? "<default" : "<stored") + " " +
                          full.value_or("-"));
    }
    void configWithRegion() override { calls.push_back("configWithRegion"); }
    void setHouseOpenAd(const orvex::sdk::HouseOpenAdRecord& r) override {
        calls.push_back("houseOpenAd " + std::to_string(r.idOb));
    }
    void startHouseOpenAds() override { calls.push_back("startHouseOpenAds"); }
    void configDefaultBillboards() override { calls.push_back("billboards"); }
    void dropController() override { calls.push_back("drop"); }
};

/// Launches the app with no window on a data folder of its own and a manual clock, with
/// the SDK's desktop services; can quit and launch again on the same folder.
class SdkHarness : public ::testing::Test {
protected:
    void SetUp() override {
        Drevak::registerFoundationTypes();
        orvex::sdk::registerSdkTypes();
        // The process id and test name keep test programs running side by side apart. Leftovers
        // under the same name are removed, so each test starts with an empty folder.
        dataDir = std::filesystem::temp_directory_path() /
                  ("bm-sdk-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override {
        // The engine goes first, so that it no longer uses the folder when that is deleted.
        quit();
        std::filesystem::remove_all(dataDir);
    }

    void writeDeviceJson(const std::string& text) { writeFile(dataDir / "device.json", text); }
    static void writeFile(const std::filesystem::path& p, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on file before
        // the next launch reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Reads the file afresh on each call and matches the service field as exact text, without
    // spaces. A file that does not exist yet gives an empty list.
    std::vector<std::string> analyticsLines(const std::string& service) const {
        std::vector<std::string> out;
        std::ifstream in(dataDir / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line))
            if (line.find("\"service\":\"" + service + "\"") != std::string::npos) out.push_back(line);
        return out;
    }

    void launch(int64_t millis = 1'700'000'000'000) {
        eng::EngineOptions opts;
        opts.window = false;
        opts.audio = false;
        opts.dataDir = dataDir;
        // A fixed seed keeps runs repeatable.
        opts.seed = 7;
        engine = std::make_unique<eng::Engine>(opts);
        auto c = std::make_unique<eng::ManualClock>(millis);
        // The raw pointer is taken before the move, which leaves `c` empty. It is valid until
        // quit.
        clock = c.get();
        engine->setClock(std::move(c));
        orvex::sdk::installSdkServices(*engine);
        if (withAds) orvex::sdk::AdsLink::install(&ads);
    }
    void quit() {
        // The engine is destroyed before the ads core is replaced, so calls made during shutdown
        // are wiped along with the rest; check them before quitting.
        engine.reset();
        ads = FakeAds();
    }
    void frame(float dt = 1.0f / 60) { engine->frame(dt); }
    void advance(float seconds, float dt = 1.0f / 60) {
        // Adding 0.5 rounds to the nearest frame: 0.1 s at 1/60 gives 6 even if the division falls
        // just short.
        for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i)
            frame(dt);
    }
    /// Runs frames (and the clock's real time) until the condition holds or 5 s passed.
    bool frameUntil(const std::function<bool()>& done) {
        // The limit is real time, not the manual clock. A condition that already holds returns at
        // once without running a frame.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Waiting on web requests and sleeping a millisecond give other threads time to answer
            // before the next frame picks the result up.
            if (auto* web = engine->service<eng::Web>()) web->wait(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame();
        }
        return true;
    }
    eng::World& world() { return engine->world(); }
    eng::PrefStore& prefs() { return engine->prefs(); }

    template <class T>
    T* add(const std::string& name = "Sdk") {
        // Each call makes a new object that owns the component, so the returned pointer must not
        // be used after quit.
        eng::SceneObject* o = world().create(name);
        return o->add<T>();
    }

    std::filesystem::path dataDir;
    std::unique_ptr<eng::Engine> engine;
    eng::ManualClock* clock = nullptr;
    FakeAds ads;
    // Read by launch, so it has to be changed before that call.
    bool withAds = true;
};

}  // namespace sdk_test
