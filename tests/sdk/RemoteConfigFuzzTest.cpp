#include <httplib.h>

#include <fcntl.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <random>

#include "app/Game.h"
#include "engine/core/Log.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "platform/desktop/SdkServices.h"
#include "sdk/SdkHarness.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/core/SDKManager.h"
#include "sdk/eventlog/LogEventApi.h"
#include "ui/menu/MainScreenCtl.h"

using namespace orvex::sdk;
using namespace sdk_test;
using Json = nlohmann::ordered_json;

namespace {

std::atomic<int> g_reported{0};

/// Sends the process's error output nowhere while it lives: thousands of warnings about
/// broken configurations would bury the test log.
struct QuietStderr {
    QuietStderr() : saved(::dup(2)), null(::open("/dev/null", O_WRONLY)) {
        std::fflush(stderr);
        ::dup2(null, 2);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        ::close(null);
    }
    int saved, null;
};

/// Breaks a text the ways a server, a proxy or a disk can: flipped or dropped bytes,
/// cut ends, doubled pieces, and the separators and numbers the parsers split on.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}
    uint32_t pick(uint32_t n) { return n ? rng_() % n : 0; }

    std::string text(std::string s) {
        static const char* tokens[] = {
            "\"",    "\\",      ",",          ";",           ";s;",        "#",
            ":",     "{",       "}",          "[",           "]",          "\n",
            "null",  "true",    "-1",         "0",           "2147483648", "99999999999999999999",
            "1e309", "-0.5",    "\xc3\xa9",   "\xe2\x82",    "\xff",       std::string_view("\0", 1).data(),
            "%00",   "http://", "{\"a\":[]}", "\"status\":1"};
        int ops = 1 + int(pick(3));
        for (int i = 0; i < ops; ++i) {
            size_t at = s.empty() ? 0 : pick(uint32_t(s.size()));
            switch (pick(6)) {
                case 0:
                    if (!s.empty()) s[at] = char(pick(256));
                    break;
                case 1:
                    s.erase(at, pick(12));
                    break;
                case 2:
                    s.insert(at, tokens[pick(std::size(tokens))]);
                    break;
                case 3:
                    s.insert(at, s.substr(at, pick(40)));
                    break;
                case 4:
                    s.resize(at);
                    break;
                case 5:
                    s.insert(at, 1, char('0' + pick(10)));
                    break;
            }
        }
        return s;
    }

private:
    std::mt19937 rng_;
};

/// The configuration the fuzz starts from: the documented example and the keys it
/// leaves out, each value as the text the parsers receive.
std::map<std::string, std::string> baseConfig() {
    std::ifstream in(std::filesystem::path(BM_SOURCE_ASSETS).parent_path() /
                     "docs/remote-config.example.json");
    Json j = Json::parse(in);
    std::map<std::string, std::string> out;
    for (auto& [k, v] : j.items())
        out[k] = v.is_string() ? v.get<std::string>() : v.dump();
    out["cf_my_open_ads_android"] =
        R"({"id":3,"status":1,"countShow":2,"playOnClient":0,"isStatic":1,"linkAds":"https://example.com/a.png","buttonNo":"x,y","posNo":"1,2"})";
    out["cf_more_game_android"] =
        R"({"id":2,"btMore":"https://example.com/more.png","games":[{"name":"Kite","icon":"https://example.com/k.png","gameId":"com.lumvar.kite","playAbleAds":"https://example.com/k.html","isStatic":0,"linkStore":"com.lumvar.kite"}]})";
    out["admix_df_v1_android"] =
        R"({"6x5":[{"img":"https://example.com/b1.png,https://example.com/b2.png","link":"https://example.com/b"}]})";
    for (const char* k :
         {"cf_admix_enable", "cf_admix_alshow", "cf_admix_CMP", "cf_status_rv", "cf_ver_pass_review",
          "level_show_request_IDFA_iOS", "cf_ver_os_show_idfa", "cf_ver_game_show_idfa"})
        out[k] = "1";
    return out;
}

/// A retry file of a few well-formed lines, before mutation.
std::string baseRetryFile(int64_t now, int port) {
    std::string url =
        "http://127.0.0.1:" + std::to_string(port) + "/api/login?gameid=1038&deviceid=d&createTime=1";
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += std::to_string(now - i * 90'000'000LL) + ";s;" + std::to_string(i) + ";s;" + url +
               ";s;{\"country\":\"vn\"}\n";
    return out;
}

class RemoteConfigFuzz : public SdkHarness {
protected:
    void SetUp() override {
        SdkHarness::SetUp();
        // Ten thousand parses each commit the store: keep its file in memory where the
        // machine offers a memory file system, as a disk's syncs would take minutes.
        if (std::filesystem::is_directory("/dev/shm")) {
            std::filesystem::remove_all(dataDir);
            dataDir = std::filesystem::path("/dev/shm") / dataDir.filename();
            std::filesystem::remove_all(dataDir);
            std::filesystem::create_directories(dataDir);
        }
        // The event-log server answers at random: accepted, refused, or nonsense.
        server.Post(R"(/api/(\w+))", [this](const httplib::Request&, httplib::Response& res) {
            static const char* replies[] = {R"({"status":1})", R"({"status":10})", "", "{",
                                            R"({"status": 1})"};
            std::lock_guard lock(mutex);
            res.set_content(replies[replyRng() % 5], "application/json");
        });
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
    void start() {
        writeDeviceJson(R"({"remoteConfig": ")" + (dataDir / "remote.json").string() +
                        R"(", "eventLogServer": "http://127.0.0.1:)" + std::to_string(port) + R"("})");
        launch(kNow);
        fir = add<FIRhelper>("FIRhelper");
        add<SDKManager>("SDKManager");
        frame();
    }
    /// Fetches and applies remote.json as the helper does after its start.
    bool apply() {
        auto* fb = plat::Firebase::current();
        if (!fb) return false;
        bool done = false;
        eng::Ref<FIRhelper> helper(fir);
        fb->fetch(0, [&, fb, helper](plat::FetchOutcome) {
            fb->activate([&, helper](bool) {
                if (helper) helper->parserConfig();
                done = true;
            });
        });
        for (int i = 0; i < 20000 && !done; ++i) {
            std::this_thread::yield();
            frame();
        }
        return done;
    }

    static constexpr int64_t kNow = 1'700'000'000'000;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::mt19937 replyRng{7};
    FIRhelper* fir = nullptr;
};

TEST_F(RemoteConfigFuzz, TenThousandMutatedConfigurationsAndRetryFilesThenTheGameStartsOnWhatTheyStored) {
    constexpr int kConfigs = 10'000, kRelaunchEvery = 100;
    Mutator m(20261229);
    const auto base = baseConfig();
    // Each broken configuration is reported on a line of its own: count them, quietly.
    g_reported = 0;
    eng::log::setSink([](eng::LogLevel, std::string_view) { ++g_reported; });
    auto quiet = std::make_unique<QuietStderr>();
    std::vector<std::string> keys;
    for (auto& [k, v] : base)
        keys.push_back(k);
    start();
    int applied = 0, retryFiles = 0;
    for (int i = 0; i < kConfigs; ++i) {
        std::string text;
        if (m.pick(10) == 0) {
            // The whole file broken.
            Json j;
            for (auto& [k, v] : base)
                j[k] = v;
            text = m.text(j.dump());
        } else {
            auto values = base;
            for (int n = 1 + int(m.pick(4)); n > 0; --n) {
                std::string& v = values[keys[m.pick(uint32_t(keys.size()))]];
                v = m.text(v);
            }
            Json j;
            for (auto& [k, v] : values)
                j[k] = m.pick(20) == 0 ? Json(int64_t(m.pick(UINT32_MAX)) - INT32_MAX) : Json(v);
            text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        writeFile(dataDir / "remote.json", text);
        ASSERT_TRUE(apply()) << "configuration " << i << " hung:\n" << text;
        ++applied;
        if ((i + 1) % kRelaunchEvery == 0) {
            // A relaunch on a damaged retry file, and one retry against the random server.
            quit();
            writeFile(dataDir / "log.dat", m.text(baseRetryFile(kNow, port)));
            ++retryFiles;
            start();
            Myapi::LogEventApi::Instance().pushMemLog();
            ASSERT_TRUE(frameUntil([] { return !Myapi::LogEventApi::Instance().retryInFlight(); }))
                << "retry file " << retryFiles << " hung";
        }
    }
    quiet.reset();
    eng::log::setSink(nullptr);
    EXPECT_EQ(applied, kConfigs);
    EXPECT_GT(g_reported, kConfigs / 2) << "most of them were broken enough to be reported";
    EXPECT_EQ(retryFiles, kConfigs / kRelaunchEvery);
    quit();

    // The whole game starts on what they stored: splash, menu, and a level.
    brick::GameOptions o;
    o.window = false;
    o.audio = false;
    o.dataDir = dataDir;
    {
        brick::Game game(o);
        ASSERT_TRUE(game.ok());
        for (int f = 0; f < 6 * 60; ++f)
            game.frame(1.0f / 60);
        auto* menu = Drevak::MainScreenCtl::CheckInstance();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->object().activeInHierarchy());
        menu->ButtonPlay->click();
        for (int f = 0; f < 60; ++f)
            game.frame(1.0f / 60);
        EXPECT_FALSE(menu->object().activeInHierarchy()) << "Play started a level";
    }
}

}  // namespace
