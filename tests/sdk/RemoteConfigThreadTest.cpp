/*
 * Follows a remote configuration from its source, a file or a loopback server, through the fetch
 * and the helper's parse to the preferences and the recording ads core. Each test names the source
 * in device.json, launches, adds the helper and runs frames until the fetch has settled, because
 * answers come from another thread. Later tests cover analytics events, which wait in a queue
 * until the login succeeds.
 */
#include <httplib.h>

#include "foundation/save/PlayerPrefsBase.h"
#include "platform/desktop/SdkServices.h"
#include "sdk/SdkHarness.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/core/SDKManager.h"

using namespace orvex::sdk;
using namespace sdk_test;

namespace {

/// The remote configuration reaches the game through the desktop's app services, whose
/// dependency check answers on a thread of its own.
class RemoteConfigThreadTest : public SdkHarness {
protected:
    /// Launches with the configuration `source`, starts the helper and waits for the parse.
    FIRhelper* start(const std::string& source) {
        // device.json has to be written before the launch, which installs the services that use
        // it. The source goes in unescaped, so it must be valid inside a JSON string.
        writeDeviceJson(R"({"remoteConfig": ")" + source + R"("})");
        launch();
        SDKManager* sdk = add<SDKManager>("SDKManager");
        (void)sdk;
        fir = add<FIRhelper>("FIRhelper");
        // No frame has run yet, so the handler is in place before the frames that deliver the
        // configuration.
        FIRhelper::CBGetconfig().add([this] { ++parsed; });
        return fir;
    }
    // A settled fetch is not yet a parsed one: six more frames (0.1 s at 60 per second) let the
    // activation and parse follow. The comma expression turns that step into true; on a timeout it
    // is skipped and the result is false. A failed fetch counts as settled too.
    bool waitForFetch() {
        return frameUntil([] {
                   auto* fb = plat::Firebase::current();
                   return fb && fb->info().status != plat::LastFetchStatus::Pending;
               }) &&
               (advance(0.1f), true);
    }
    FIRhelper* fir = nullptr;
    int parsed = 0;
};

TEST_F(RemoteConfigThreadTest, ExampleFileAppliesEveryKeyInOrder) {
    std::filesystem::path example =
        std::filesystem::path(BM_SOURCE_ASSETS).parent_path() / "docs/remote-config.example.json";
    start(example.string());
    ASSERT_TRUE(waitForFetch());
    EXPECT_EQ(parsed, 1);
    // A country before "default" would start from the stored keys; these come after it.
    EXPECT_EQ(ads.regions,
              (std::vector<std::string>{"default<stored", "vn<default", "th<default",
                                        "floor default<default ca-app-pub-0000000000000000/0000000001"}));
    EXPECT_EQ(ads.records["vn"].fullDeltatime, 45);
    // The second search starts at "clear", so it proves the order. Were "clear" missing, it would
    // start at the end and the check would fail.
    auto clear = std::find(ads.calls.begin(), ads.calls.end(), "clear");
    EXPECT_NE(std::find(clear, ads.calls.end(), "configWithRegion"), ads.calls.end());
    auto& p = PlayerPrefsBase::Instance();
    EXPECT_EQ(p.getInt("update_ver", 0), 2);
    EXPECT_EQ(p.getInt("cf_PFS_And_High", 0), 60);
    EXPECT_NE(p.getString("cf_game_promo", "").find("com.lumvar.racer"), std::string::npos);
    ASSERT_TRUE(fir->gamePromoCurr);
    EXPECT_EQ(fir->gamePromoCurr->name, "Lumvar Racer");
    EXPECT_EQ(p.getInt("my_more_game_id_mem", 0), 1);
}

TEST_F(RemoteConfigThreadTest, MalformedValueEndsTheParseWithNothingAfterIt) {
    std::filesystem::path file = dataDir / "remote.json";
    // The key "us,default" names two codes. By then default already has a record, so us is added
    // and the repeated default ends the parse.
    writeFile(file, R"({
        "ads_region_android": {"default": {"fullLevelStart": 3}, "us,default": {"fullLevelStart": 4}},
        "cf_game_update_android": {"status": 1, "version": 7},
        "cf_PFS_And_High": "30"
    })");
    start(file.string());
    ASSERT_TRUE(waitForFetch());
    EXPECT_EQ(parsed, 0);
    // The records before the failing one stay; no country choice, no later key.
    EXPECT_EQ(ads.regions, (std::vector<std::string>{"default<stored", "us<default"}));
    EXPECT_EQ(std::find(ads.calls.begin(), ads.calls.end(), "configWithRegion"), ads.calls.end());
    // The fallbacks 1 and 60 differ from the document's 7 and 30, so a key that was stored after
    // the failure would show.
    EXPECT_EQ(PlayerPrefsBase::Instance().getInt("update_ver", 1), 1);
    EXPECT_EQ(PlayerPrefsBase::Instance().getInt("cf_PFS_And_High", 60), 60);

    // Each document puts one fault before a good key: a missing status, a promo text that is no
    // JSON, and an id given as a string. The good key must stay unset.
    for (const char* bad : {R"({"cf_game_update_android": {"version": 2}, "cf_PFS_And_High": "30"})",
                            R"({"cf_game_promo_android": "{not json", "cf_PFS_And_High": "30"})",
                            R"({"cf_my_open_ads_android": {"id": "7"}, "cf_PFS_And_High": "30"})"}) {
        // Quitting keeps the data folder, so preferences carry over between rounds, while the
        // parse count belongs to the fixture and is reset by hand.
        quit();
        parsed = 0;
        writeFile(file, bad);
        start(file.string());
        ASSERT_TRUE(waitForFetch());
        EXPECT_EQ(parsed, 0) << bad;
        EXPECT_EQ(PlayerPrefsBase::Instance().getInt("cf_PFS_And_High", 60), 60) << bad;
    }
}

TEST_F(RemoteConfigThreadTest, FetchesFromALoopbackServer) {
    httplib::Server server;
    server.Get("/remote.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"cf_PFS_And_High": "45", "cf_my_open_ads_android":
            "{\"id\":3,\"status\":1,\"countShow\":2,\"playOnClient\":0,\"isStatic\":1,\"linkAds\":\"http://x\"}"})",
                        "application/json");
    });
    // One request per connection: an idle kept-alive connection would otherwise delay stopping the
    // server.
    server.set_keep_alive_max_count(1);
    // Binding comes before the thread starts because the port chosen here goes into device.json.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    start("http://127.0.0.1:" + std::to_string(port) + "/remote.json");
    // The result is kept rather than asserted at once. A failed ASSERT returns from the test, and
    // destroying a thread that was not joined terminates the process.
    bool done = waitForFetch();
    server.stop();
    t.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(parsed, 1);
    EXPECT_EQ(world().targetFrameRate(), 45);
    EXPECT_EQ(PlayerPrefsBase::Instance().getInt("my_open_ads_id_mem", 0), 3);
    EXPECT_NE(std::find(ads.calls.begin(), ads.calls.end(), "houseOpenAd 3"), ads.calls.end());
}

TEST_F(RemoteConfigThreadTest, WithoutDeviceJsonNothingIsFetchedOrApplied) {
    launch();
    add<FIRhelper>();
    FIRhelper::CBGetconfig().add([this] { ++parsed; });
    ASSERT_TRUE(waitForFetch());
    // With no source the fetch ends in Failure instead of staying pending, which is why the wait
    // above still succeeds.
    EXPECT_EQ(plat::Firebase::current()->info().status, plat::LastFetchStatus::Failure);
    EXPECT_EQ(parsed, 0);
}

TEST_F(RemoteConfigThreadTest, EventsLoggedEarlyAreReplayedInOrderAfterTheLogin) {
    launch();
    add<FIRhelper>();
    FIRhelper::logEvent("first");
    FIRhelper::logEvent("second", "where", "menu");
    FIRhelper::logEvent("third", "level", 12);
    EXPECT_EQ(FIRhelper::listWaitLog().size(), 3u);
    // No frame has run since the launch, so the login cannot have been handled and the events
    // exist only in the queue and as engine copies.
    EXPECT_TRUE(analyticsLines("firebase").empty());
    EXPECT_EQ(analyticsLines("engine").size(), 4u);  // "Login" and the three copies, at once
    ASSERT_TRUE(frameUntil([] { return FIRhelper::Instance()->statusInitFir == 1; }));
    FIRhelper::logEvent("fourth");
    auto lines = analyticsLines("firebase");
    // The login, the three queued events and "fourth" make five. The size is asserted because the
    // lines below index into the list.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("\"login\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"first\""), std::string::npos);
    // An event without parameters has no params field at all; the number 12 further down stays a
    // number, unquoted.
    EXPECT_EQ(lines[1].find("params"), std::string::npos);
    EXPECT_NE(lines[2].find(R"("params":{"where":"menu"})"), std::string::npos);
    EXPECT_NE(lines[3].find(R"("params":{"level":12})"), std::string::npos);
    EXPECT_NE(lines[4].find("\"fourth\""), std::string::npos);
    EXPECT_TRUE(FIRhelper::listWaitLog().empty());
    EXPECT_EQ(analyticsLines("engine").size(), 5u);  // the engine copies are not sent again
}

TEST_F(RemoteConfigThreadTest, FailedDependencyCheckKeepsEventsQueued) {
    launch();
    // The answer must be set before the helper is added, as the helper is what asks for the check.
    plat::Firebase::current()->setDependencyAnswer(plat::DependencyStatus::UnavailableMissingDependency);
    add<FIRhelper>();
    FIRhelper::logEvent("early");
    advance(0.2f);
    // Frames run without pausing, so the check's thread gets 20 ms of real time to answer and the
    // frames after it deliver the answer. Nothing is expected to change, so there is no condition
    // to wait for.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    advance(0.2f);
    EXPECT_EQ(FIRhelper::Instance()->statusInitFir, 0);
    EXPECT_EQ(FIRhelper::listWaitLog().size(), 1u);
    EXPECT_TRUE(analyticsLines("firebase").empty());
}

}  // namespace
