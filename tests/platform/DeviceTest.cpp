/*
 * Checks the device layer against real files: each test gets an empty folder under the temp
 * directory, may put a device.json in it, and reads it back through DeviceConfig::load, a Device,
 * or installPlatform on an engine without window or audio. One fixture serves every topic and is
 * aliased per topic, so the test names stay grouped. The engine tests feed input first, run one
 * frame, and only then assert on what the game would see.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "platform/Device.h"
#include "platform/DeviceConfig.h"
#include "platform/Platform.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

/// A fresh data folder, optionally with a device.json.
class DataDir : public ::testing::Test {
protected:
    // The folder carries the running test's name, so tests with different names never share files.
    // The initializer runs while the fixture is being constructed, when gtest already has a
    // current test to ask.
    fs::path dir =
        fs::temp_directory_path() /
        ("bm-device-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // Clears what a run that died before TearDown may have left; remove_all on a missing path
        // is not an error.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before a test loads it. Opening truncates, which lets the loops below write
    // a new config over the last one.
    void writeConfig(const std::string& text) { std::ofstream(dir / "device.json") << text; }
    eng::EngineOptions options() const {
        eng::EngineOptions o;
        o.window = false;
        o.audio = false;
        o.inMemoryPrefs = true;
        // The same folder that writeConfig fills, so installPlatform picks up the test's
        // device.json.
        o.dataDir = dir;
        return o;
    }
};

using DeviceConfigTest = DataDir;

TEST_F(DeviceConfigTest, ReadsEveryField) {
    writeConfig(R"({"touch": true, "testKeys": true, "country": "VN", "language": "vi",
        "remoteConfig": "remote.json", "eventLogServer": "http://127.0.0.1:8080",
        "ads": "failShow", "internet": false})");
    std::string error;
    DeviceConfig c = DeviceConfig::load(dir / "device.json", &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(c.present);
    EXPECT_TRUE(c.touch);
    EXPECT_TRUE(c.testKeys);
    // The file says "VN": the loader is expected to lower-case the country.
    EXPECT_EQ(c.country, "vn");
    EXPECT_EQ(c.language, "vi");
    EXPECT_EQ(c.remoteConfig, "remote.json");
    EXPECT_EQ(c.eventLogServer, "http://127.0.0.1:8080");
    EXPECT_EQ(c.ads, AdsMode::FailShow);
    EXPECT_FALSE(c.internet);
}

TEST_F(DeviceConfigTest, MissingFileGivesTheQuietDefaults) {
    // Starts non-empty to prove that load clears the string when the file is missing, rather than
    // leaving it untouched.
    std::string error = "stale";
    DeviceConfig c = DeviceConfig::load(dir / "device.json", &error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(c.present);
    EXPECT_FALSE(c.touch);
    EXPECT_FALSE(c.testKeys);
    EXPECT_TRUE(c.remoteConfig.empty());
    EXPECT_TRUE(c.eventLogServer.empty());
    EXPECT_EQ(c.ads, AdsMode::Fill);
}

TEST_F(DeviceConfigTest, MalformedFileNamesTheFileAndFieldAndKeepsEveryDefault) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Every object here begins with a valid "touch": true before the mistake, so the touch check
    // in the loop proves that one bad field throws away the good ones already given, too. For
    // example, a wrong "testKeys" type must still yield touch == false.
    const Case cases[] = {
        {R"({"touch": true, "testKeys": "yes"})", "field \"testKeys\": expected true or false"},
        {R"({"touch": true, "ads": "sometimes"})",
         "field \"ads\": expected \"fill\", \"none\" or \"failShow\""},
        {R"({"touch": true, "tuoch": true})", "field \"tuoch\": unknown field"},
        {R"({"touch": true, "country": "Vietnam"})", "field \"country\": expected a two-letter code"},
        {R"({"touch": true, "eventLogServer": 8080})", "field \"eventLogServer\": expected a string"},
        {R"({"touch": true,)", "not valid JSON"},
        {R"(["touch"])", "expected one JSON object"},
    };
    for (auto& c : cases) {
        writeConfig(c.text);
        std::string error;
        DeviceConfig config = DeviceConfig::load(dir / "device.json", &error);
        // The message must hold the full path followed by ": ", then the reason, so a user can
        // tell which file to mend.
        EXPECT_NE(error.find((dir / "device.json").string() + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(config.present) << c.text;
        EXPECT_FALSE(config.touch) << c.text;
    }
}

using PlatformTest = DataDir;

TEST_F(PlatformTest, TestKeysReachTheGameOnlyWhenDeviceJsonAllowsThem) {
    for (bool testKeys : {false, true}) {
        // The first round writes an empty object, not a missing file: test keys must be off unless
        // the field is given.
        writeConfig(testKeys ? R"({"testKeys": true})" : R"({})");
        // A new engine for each round, so the platform is installed with the file just written and
        // no key state carries over.
        eng::Engine engine(options());
        installPlatform(engine);
        auto& input = *engine.service<eng::Input>();
        // The first five keys must get through in both rounds; N and Num1 are the test keys, which
        // may pass only in the second.
        for (eng::Key k : {eng::Key::Left, eng::Key::D, eng::Key::Space, eng::Key::LeftShift, eng::Key::R,
                           eng::Key::N, eng::Key::Num1})
            input.pressKey(k);
        engine.frame(0.016f);
        EXPECT_TRUE(input.held(eng::Key::Left));
        EXPECT_TRUE(input.held(eng::Key::D));
        EXPECT_TRUE(input.held(eng::Key::Space));
        EXPECT_TRUE(input.held(eng::Key::LeftShift));
        EXPECT_TRUE(input.held(eng::Key::R));
        // Compared with the loop variable: false in the first round, true in the second.
        EXPECT_EQ(input.pressed(eng::Key::N), testKeys);
        EXPECT_EQ(input.pressed(eng::Key::Num1), testKeys);
    }
}

TEST_F(PlatformTest, TouchDeviceMakesAMobilePlatformWithTheMouseAsFinger) {
    writeConfig(R"({"touch": true})");
    eng::Engine engine(options());
    Platform& platform = installPlatform(engine);
    EXPECT_TRUE(platform.device().isMobilePlatform());
    auto& input = *engine.service<eng::Input>();
    EXPECT_TRUE(input.touchMode());
    // The press goes in as a mouse button and must come out as touch 0 and no longer as a held
    // mouse, or the game would see one press twice.
    input.mouseButton(true, {3, 4});
    engine.frame(0.016f);
    ASSERT_NE(input.touch(0), nullptr);
    EXPECT_FALSE(input.mouseHeld());
}

TEST_F(PlatformTest, GoingToTheBackgroundRunsTheLifecycleHooksAfterTheComponents) {
    struct Listener : eng::Component {
        std::vector<std::string>* log;
        void onAppPause(bool p) override { log->push_back(p ? "component pause" : "component resume"); }
    };
    eng::Engine engine(options());
    Platform& platform = installPlatform(engine);
    std::vector<std::string> log;
    engine.world().create("l")->add<Listener>()->log = &log;
    platform.lifecycle().onPause.push_back([&] { log.push_back("hook pause"); });
    platform.lifecycle().onResume.push_back([&] { log.push_back("hook resume"); });
    auto& input = *engine.service<eng::Input>();
    // Each focus change gets a frame of its own, so the pause is fully delivered before the resume
    // is fed in.
    input.appFocus(false);
    engine.frame(0.016f);
    input.appFocus(true);
    engine.frame(0.016f);
    // Comparing the whole list checks the order as well as the count: within each change the
    // component hears first, then the hook, and neither hears it twice.
    EXPECT_EQ(log,
              (std::vector<std::string>{"component pause", "hook pause", "component resume", "hook resume"}));
}

using DeviceTest = DataDir;

TEST_F(DeviceTest, UniqueIdIsMadeOnceAndKeptInTheDataFolder) {
    // Each call builds a new Device, so an equal id later can only have come through the folder,
    // not from an object's memory.
    std::string first = Device(dir, {}).uniqueId();
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(Device(dir, {}).uniqueId(), first);
    std::string stored;
    std::ifstream(dir / "device-id") >> stored;
    EXPECT_EQ(stored, first);
    // With the file gone there is nothing to read back, so the next Device must make a different
    // id.
    fs::remove(dir / "device-id");
    EXPECT_NE(Device(dir, {}).uniqueId(), first);
}

TEST_F(DeviceTest, LocaleGivesLanguageAndCountryUnlessDeviceJsonSays) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // The encoding after "." and the modifier after "@" are dropped and the region is lower-cased:
    // "de_DE@euro" gives "de" and "de". A locale without a region leaves the country empty, and
    // "C" and "POSIX" name no language at all.
    const Case cases[] = {{"en_US.UTF-8", "en", "us"},
                          {"vi_VN", "vi", "vn"},
                          {"de_DE@euro", "de", "de"},
                          {"fr", "fr", ""},
                          {"C", "", ""},
                          {"POSIX", "", ""},
                          {"", "", ""}};
    for (auto& c : cases) {
        auto [language, country] = Device::splitLocale(c.locale);
        EXPECT_EQ(language, c.language) << c.locale;
        EXPECT_EQ(country, c.country) << c.locale;
    }

    // Copied into a string because setenv may invalidate the pointer getenv returned. Unset and
    // empty both save as "" and are both restored by unsetting.
    std::string saved = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    setenv("LC_ALL", "vi_VN.UTF-8", 1);
    DeviceConfig config;
    // Only the country is configured, so it must win over the locale's "vn" while the language
    // still comes from the locale.
    config.country = "us";
    Device device(dir, config);
    EXPECT_EQ(device.country(), "us");
    EXPECT_EQ(device.language(), "vi");
    if (saved.empty())
        unsetenv("LC_ALL");
    else
        setenv("LC_ALL", saved.c_str(), 1);

    EXPECT_GT(device.memoryMB(), 0);
    EXPECT_EQ(device.dpi(), 160);
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(device.osVersion().rfind("Linux ", 0), 0u) << device.osVersion();
    EXPECT_TRUE(device.internetReachable());
}

}  // namespace
