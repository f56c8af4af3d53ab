/*
 * Runs openUrl with a small shell script in place of the browser and compares what the script
 * received with what was asked for. SetUp points the opener at the script and diverts the log into
 * g_lines; TearDown restores both before deleting the folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "platform/OpenUrl.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// The sink lambda captures nothing, so it collects its lines in this global.
std::vector<std::string> g_lines;

/// Stands in for the browser: writes how many arguments it got, then each on a line.
class OpenUrlTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("bm-open-url-" + std::to_string(::getpid()));
    fs::path args = dir / "args";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path opener = dir / "fake-opener";
        // The script finds its folder from its own path and writes "args" beside itself: the count
        // first, replacing the file, then each argument appended.
        std::ofstream(opener) << "#!/bin/sh\n"
                                 "out=\"$(dirname \"$0\")/args\"\n"
                                 "printf '%s\\n' \"$#\" > \"$out\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n";
        // Without the execute bit the script could not be started as a program.
        fs::permissions(opener, fs::perms::owner_all);
        setUrlOpener(opener.string());
        g_lines.clear();
        eng::log::setSink([](eng::LogLevel, std::string_view line) { g_lines.emplace_back(line); });
    }
    void TearDown() override {
        eng::log::setSink(nullptr);
        setUrlOpener("xdg-open");
        fs::remove_all(dir);
    }
    std::string received() {
        // The opener is a separate process, so reading before it ends could give a missing or
        // partial file.
        waitForUrlOpeners();
        std::ifstream in(args);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(OpenUrlTest, PassesTheUrlAsOneArgumentWithSpacesAndQuotesIntact) {
    // Spaces, both kinds of quotes, ";" and "$(...)" would be split or expanded if a shell saw
    // this text; a count of 1 with the same text back shows that none did.
    std::string url = R"(https://example.com/a b?q="x" 'y';$(touch pwned)&z=1)";
    ASSERT_TRUE(openUrl(url));
    EXPECT_EQ(received(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(OpenUrlTest, StoreLinksOpenTheStoresWebPage) {
    ASSERT_TRUE(openUrl("market://details?id=com.lumvar.brick.motion"));
    EXPECT_EQ(received(), "1\nhttps://play.google.com/store/apps/details?id=com.lumvar.brick.motion\n");
}

TEST_F(OpenUrlTest, RefusesEverythingButWebAndStoreLinksWithALogLine) {
    // Some of these come close to an allowed link: a store link that is not a details page, an id
    // with a space, a line break after the host, a leading dash that an opener could take for an
    // option, and a scheme with no host.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "intent://x",
                            "market://search?q=games", "market://details?id=a b", "https://example.com/\nx",
                            "-https://example.com", "http://", ""}) {
        g_lines.clear();
        EXPECT_FALSE(openUrl(url)) << url;
        ASSERT_EQ(g_lines.size(), 1u) << url;
        EXPECT_NE(g_lines[0].find("refused"), std::string::npos) << g_lines[0];
    }
    EXPECT_FALSE(fs::exists(args)) << "the opener never ran";
}

}  // namespace
