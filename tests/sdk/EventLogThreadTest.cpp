#include <httplib.h>

#include <atomic>
#include <mutex>

#include "foundation/save/GameRes.h"
#include "sdk/SdkHarness.h"
#include "sdk/core/SDKManager.h"
#include "sdk/device/GameHelper.h"
#include "sdk/eventlog/BaseApi.h"
#include "sdk/eventlog/LogEventApi.h"

using namespace Myapi;
using namespace sdk_test;

namespace {

/// The event-log client against a loopback server that answers as told.
class EventLogThreadTest : public SdkHarness {
protected:
    void SetUp() override {
        SdkHarness::SetUp();
        server.Post(R"(/api/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            std::string target = req.target;
            queries.push_back(target.substr(target.find('?') + 1));
            bodies.push_back(httplib::detail::decode_url(req.body, true));
            res.set_content(reply, "application/json");
        });
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        quit();
        server.stop();
        thread.join();
        SdkHarness::TearDown();
    }
    void launchWithServer() {
        writeDeviceJson(R"({"eventLogServer": "http://127.0.0.1:)" + std::to_string(port) + R"("})");
        launch();
    }
    size_t posts() {
        std::lock_guard lock(mutex);
        return bodies.size();
    }
    void setReply(std::string r) {
        std::lock_guard lock(mutex);
        reply = std::move(r);
    }
    /// Frames until the client has nothing in flight and the server saw `n` posts.
    bool settle(size_t n) {
        return frameUntil([&] { return posts() >= n && engine->service<eng::Web>()->active() == 0; });
    }
    std::vector<std::string> fileLines() {
        std::vector<std::string> out;
        std::ifstream in(dataDir / "log.dat");
        std::string line;
        while (std::getline(in, line))
            out.push_back(line);
        return out;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::string reply = R"({"status":1,"message":"ok"})";
    std::vector<std::string> queries, bodies;
};

TEST_F(EventLogThreadTest, QueryValuesArePercentEncodedAndTextsJsonEscaped) {
    launchWithServer();
    auto* g = add<orvex::sdk::GameHelper>();
    g->AdsIdentify = "id x&y=1";
    g->countryCode = "v\"n";
    LogEventApi::Instance().logLogin();
    LogEventApi::Instance().logResource(3, "source", "gold", 1, "gold", 50, 10, 60, "a\"b\\c\nd;s;e");
    ASSERT_TRUE(settle(2));
    std::lock_guard lock(mutex);
    // The two posts run side by side and may arrive in either order.
    size_t login = bodies[0].rfind(R"({"country")", 0) == 0 ? 0 : 1, resource = 1 - login;
    EXPECT_NE(queries[login].find("&deviceid=id%20x%26y%3D1&"), std::string::npos) << queries[login];
    EXPECT_NE(queries[login].find("&country=v%22n&createTime=1700000000"), std::string::npos)
        << queries[login];
    EXPECT_EQ(queries[login].rfind("gameid=1038&", 0), 0u);
    EXPECT_EQ(bodies[login], R"({"country":"v\"n"})");
    EXPECT_EQ(
        bodies[resource],
        R"({"level":3,"flowType":"source","itemType":"gold","itemId":1,"currency":"gold",)"
        R"("amount":50,"valueBefore":10,"valueAfter":60,"dictionaryDetail":"a\"b\\c\nd\u003bs\u003be"})");
    // Both were accepted: nothing is queued.
    EXPECT_TRUE(LogEventApi::Instance().listQueueLog.empty());
}

TEST_F(EventLogThreadTest, OnlyTheExactStatusOneIsAccepted) {
    struct Case {
        bool ok;
        const char* text;
        bool accepted;
    } cases[] = {
        {true, R"({"status":1,"message":"ok"})", true},
        {true, R"({"status":1})", true},
        {true, R"({"status": 1})", false},
        {true, R"({"status":10})", false},
        {true, R"({"status":1.5})", false},
        {true, R"({"status":0,"x":{"status":1}})", true},
        {false, R"({"status":1})", false},
        {true, "", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(LogEventApi::isAccepted(c.ok, c.text), c.accepted) << c.text;
}

TEST_F(EventLogThreadTest, FailedEventsQueueAndRetryOneAtATime) {
    setReply(R"({"status":10})");
    launchWithServer();
    auto& api = LogEventApi::Instance();
    api.logLogin();
    clock->advance(1);
    api.LogAds(AdsTypeLog::Reward, "wheel");
    ASSERT_TRUE(settle(2));
    ASSERT_EQ(api.listQueueLog.size(), 2u);
    EXPECT_EQ(fileLines().size(), 2u);
    EXPECT_EQ(prefs().getInt("gameResCountAds"), 2);

    // Two retries close together post the head once.
    setReply(R"({"status":1})");
    api.pushMemLog();
    api.pushMemLog();
    EXPECT_TRUE(api.retryInFlight());
    ASSERT_TRUE(settle(4));
    std::lock_guard lock(mutex);
    // Two first posts, then each queued event once: no post of the same head twice. A
    // retry keeps the URL (and createTime) of its first attempt.
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_NE(bodies[2], bodies[3]);
    for (int retry : {2, 3}) {
        int first = bodies[retry] == bodies[0] ? 0 : 1;
        EXPECT_EQ(bodies[retry], bodies[first]);
        EXPECT_EQ(queries[retry], queries[first]);
    }
    EXPECT_TRUE(api.listQueueLog.empty());
    EXPECT_TRUE(fileLines().empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir / "log.dat.tmp"));
}

TEST_F(EventLogThreadTest, RetryRemovesOnlyThePostedEntry) {
    setReply("no");
    launchWithServer();
    auto& api = LogEventApi::Instance();
    api.logLogin();
    ASSERT_TRUE(settle(1));
    setReply(R"({"status":1})");
    api.pushMemLog();  // posts the login again
    // Before its answer, a new head is put in front (another process's entry, say).
    api.listQueueLog.insert(api.listQueueLog.begin(),
                            ObjectLog{5, "http://127.0.0.1:1/api/login?x", "{}", 0, 999});
    ASSERT_TRUE(frameUntil([&] { return !api.retryInFlight(); }));
    ASSERT_GE(api.listQueueLog.size(), 1u);
    EXPECT_EQ(api.listQueueLog.front().serial, 999u);
}

TEST_F(EventLogThreadTest, RetryFileReadsBackAndDropsOldTriedLines) {
    int64_t now = 1'700'000'000'000, day = 86'400'000;
    std::string lines = fmt::format(
        "{};s;5;s;http://h/api/login?a;s;{{}}\n"  // 2 days old, 5 tries: kept
        "{};s;4;s;http://h/api/login?b;s;{{}}\n"  // 4 days old, 4 tries: dropped
        "{};s;3;s;http://h/api/login?c;s;{{}}\n"  // 10 days old, 3 tries: kept
        "garbage\n"
        "1;s;x;s;u;s;d\n"
        "{};s;0;s;http://h/api/login?d;s;{{\"a\":\"b\"}};s;extra\n",
        now - 2 * day, now - 4 * day, now - 10 * day, now);
    writeFile(dataDir / "log.dat", lines);
    writeDeviceJson(R"({"eventLogServer": "http://127.0.0.1:)" + std::to_string(port) + R"("})");
    launch(now);
    auto& q = LogEventApi::Instance().listQueueLog;
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].url, "http://h/api/login?a");
    EXPECT_EQ(q[1].tryCount, 3);

    ObjectLog tricky{now, "http://h/api/x?y", R"({"t":"a\u003bs\u003bb\n"})", 2, 1};
    EXPECT_TRUE(tricky.fitsOneLine());
    ObjectLog splits{now, "http://h/api/x;s", "{}", 0, 1};
    EXPECT_FALSE(splits.fitsOneLine());
}

TEST_F(EventLogThreadTest, WithoutAServerNothingIsPostedOrQueued) {
    launch();
    auto& api = LogEventApi::Instance();
    api.logLogin();
    api.LogAds(AdsTypeLog::Interstitial, "win");
    api.pushMemLog();
    advance(0.2f);
    EXPECT_EQ(posts(), 0u);
    EXPECT_TRUE(api.listQueueLog.empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir / "log.dat"));
}

}  // namespace

namespace {

/// Events made while the server is down wait in the retry file; after a relaunch with
/// the server back they arrive once each, in the order they were made, with the URL and
/// body of their first attempt.
TEST_F(EventLogThreadTest, EventsMadeWhileTheServerIsDownArriveOnceEachInOrderAfterARelaunch) {
    server.stop();
    thread.join();
    launchWithServer();
    auto* g = add<orvex::sdk::GameHelper>();
    g->AdsIdentify = "dev-42";
    g->countryCode = "vn";
    orvex::sdk::GameRes::setLevel(4);
    auto& api = LogEventApi::Instance();
    api.LogAds(AdsTypeLog::Interstitial, "win_level");
    api.logLevel(7, TypeDif::Hard, LevelPassStatus::Win, "menu");
    api.logSessionMode(7, "story", 1'700'000'000'000, 1'700'000'060'000, 60);
    api.logResource(4, "sink", "heart", 3, "heart", -1, 5, 4, "revive");
    ASSERT_TRUE(frameUntil(
        [&] { return api.listQueueLog.size() == 4 && engine->service<eng::Web>()->active() == 0; }));
    ASSERT_EQ(fileLines().size(), 4u);
    quit();

    // The server is back on the same address; the game starts again and its start-up
    // timer logs in, whose acceptance sends the queue one entry at a time.
    httplib::Server back;
    back.Post(R"(/api/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        queries.push_back(req.path + "?" + req.target.substr(req.target.find('?') + 1));
        bodies.push_back(httplib::detail::decode_url(req.body, true));
        res.set_content(reply, "application/json");
    });
    ASSERT_TRUE(back.bind_to_port("127.0.0.1", port));
    std::thread backThread([&] { back.listen_after_bind(); });
    while (!back.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    launch(1'700'000'100'000);
    auto* g2 = add<orvex::sdk::GameHelper>();
    g2->AdsIdentify = "dev-42";
    g2->countryCode = "vn";
    add<orvex::sdk::SDKManager>("SDKManager");
    advance(2.2f);
    ASSERT_TRUE(settle(5));
    advance(6.0f);  // the start-up timer's own retry finds nothing left
    ASSERT_TRUE(settle(5));
    {
        std::lock_guard lock(mutex);
        const std::string q =
            "?gameid=1038&deviceid=dev-42&version=1&platform=ANDROID&country=vn&createTime=";
        const std::vector<std::string> wantQueries = {
            "/api/login" + q + "1700000100",       "/api/logAd" + q + "1700000000",
            "/api/logLevel" + q + "1700000000",    "/api/logSessionMode" + q + "1700000000",
            "/api/logResource" + q + "1700000000",
        };
        const std::vector<std::string> wantBodies = {
            R"({"country":"vn"})",
            R"({"level":4,"typeAd":"Interstitial","where":"win_level","count":1})",
            R"({"level":7,"levelDifficulty":"Hard","duration":"0","passLevelStatus":"Win","where":"menu"})",
            R"({"level":7,"mode":"story","startTime":1700000000000,"endTime":1700000060000,"duration":60})",
            R"({"level":4,"flowType":"sink","itemType":"heart","itemId":3,"currency":"heart","amount":-1,)"
            R"("valueBefore":5,"valueAfter":4,"dictionaryDetail":"revive"})",
        };
        EXPECT_EQ(queries, wantQueries);
        EXPECT_EQ(bodies, wantBodies);
    }
    EXPECT_TRUE(LogEventApi::Instance().listQueueLog.empty());
    EXPECT_TRUE(fileLines().empty());
    quit();
    back.stop();
    backThread.join();
    // The fixture's own server is stopped already; give TearDown one that stops at once.
    thread = std::thread([] {});
}

}  // namespace

namespace {

/// The retry file is replaced whole or not at all: a rewrite that cannot be made is
/// logged, leaves the old file as it was, and the queue goes on; the half-written copy of
/// a rewrite cut short is never read.
TEST_F(EventLogThreadTest, ARewriteThatFailsOrIsCutShortLeavesTheOldFile) {
    setReply("refused");
    launchWithServer();
    auto& api = LogEventApi::Instance();
    api.logLogin();
    ASSERT_TRUE(settle(1));
    ASSERT_EQ(fileLines().size(), 1u);
    const std::string before = readFile(dataDir / "log.dat");

    std::filesystem::create_directory(dataDir / "log.dat.tmp");  // where the new copy would go
    std::vector<std::string> warnings;
    static std::vector<std::string>* sink;
    sink = &warnings;
    eng::log::setSink([](eng::LogLevel l, std::string_view t) {
        if (l == eng::LogLevel::Warning) sink->emplace_back(t);
    });
    api.pushMemLog();
    eng::log::setSink(nullptr);
    ASSERT_TRUE(settle(2)) << "the retry is still posted";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot rewrite"), std::string::npos) << warnings[0];
    EXPECT_EQ(readFile(dataDir / "log.dat"), before);
    EXPECT_EQ(api.listQueueLog.size(), 1u);
    quit();

    // A rewrite killed halfway leaves its copy beside the file; the next launch reads the file.
    std::filesystem::remove(dataDir / "log.dat.tmp");
    writeFile(dataDir / "log.dat.tmp", before.substr(0, before.size() / 2));
    launchWithServer();
    ASSERT_EQ(LogEventApi::Instance().listQueueLog.size(), 1u);
    EXPECT_EQ(LogEventApi::Instance().listQueueLog[0].toLine() + "\n", before);
}

}  // namespace

namespace {

/// Records what a request-id client hears.
struct ProbeApi final : Myapi::SingleTonApi<ProbeApi, Myapi::GiftCodeOb> {
    void Process(int64_t id, const Myapi::GiftCodeOb& r) override { heard.push_back({id, r.message}); }
    void OnError(int64_t id, const std::string&) override { heard.push_back({id, "error"}); }
    std::vector<std::pair<int64_t, std::string>> heard;
};

}  // namespace

TEST_F(EventLogThreadTest, RequestIdClientsHearTheirAnswerByIdAndGiftCodesAnswerOnce) {
    launchWithServer();
    auto probe = ProbeApi::Instance();
    EXPECT_EQ(ProbeApi::Instance(), probe) << "one client of each kind";
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/api/probe";
    probe->PostRequest(5, url, "x");
    ASSERT_TRUE(settle(1));
    setReply("not an object");
    probe->PostRequest(6, url, "y");
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(probe->heard, (std::vector<std::pair<int64_t, std::string>>{{5, "ok"}, {6, "error"}}));

    int answers = 0;
    bool empty = false;
    Myapi::GiftCodeAPI::Instance()->check("CODE", [&](std::optional<Myapi::GiftCodeOb> r) {
        ++answers;
        empty = !r;
    });
    ASSERT_TRUE(frameUntil([&] { return answers > 0; }));
    advance(0.2f);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(empty) << "the service has no address: the answer is none";

    using Myapi::LogOb;
    for (const LogOb& o : {LogOb{12, Myapi::MyEventLog::logAd, {{"a", "1"}, {"b", ""}}, "x,y", 2},
                           LogOb{13, Myapi::MyEventLog::login, {}, "", 0}}) {
        auto back = LogOb::fromText(o.toText());
        ASSERT_TRUE(back) << o.toText();
        EXPECT_EQ(back->toText(), o.toText());
        EXPECT_EQ(back->param, o.param);
        EXPECT_EQ(back->data, o.data);
    }
    LogOb sample{12, Myapi::MyEventLog::logAd, {{"a", "1"}}, "d", 2};
    EXPECT_EQ(sample.toText(), "12,logAd,2,p:a=1,d:d");
    EXPECT_FALSE(LogOb::fromText("12,noSuchKind,2"));
}
