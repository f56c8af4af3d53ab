/*
 * Runs the text and image downloaders against a loopback HTTP server and checks their order, their
 * answers and the files they leave in the cache folder. Requests go through static calls that a
 * service object in the world carries out as frames run, one download at a time. The server runs
 * on its own threads and notes which paths were asked and how many requests overlapped. A test
 * therefore tells a cache hit from a download by the list of asked paths, and waits for downloads
 * with runUntil.
 */
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "AppHarness.h"
#include "engine/net/Web.h"
#include "engine/render/ImageCodec.h"
#include "foundation/net/DownLoadUtil.h"
#include "foundation/net/FileHandler.h"
#include "foundation/net/ImageLoader.h"

using namespace foundation_test;
using namespace orvex::sdk;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

/// A picture `width` pixels wide and one high, as PNG bytes.
std::string png(int width) {
    // The width marks the picture: /img2.png is 2 pixels wide, so a test can tell which one a
    // callback received.
    eng::Image img{width, 1, std::vector<uint32_t>(size_t(width), 0xff3366ccu)};
    return *eng::encodePng(img);
}

/// The app on a data folder of its own, with a loopback server that counts what it is
/// asked and how many requests it serves at once.
class DownloadCache : public AppHarness {
protected:
    void SetUp() override {
        AppHarness::SetUp();
        // The base SetUp launches with preferences in memory. This replaces that engine with one
        // on a data folder, so the web part and the services must be set up after it.
        relaunch(true);
        eng::installWeb(*engine);
        // Builds a handler that holds its own copy of the body. The 30 ms pause gives a second
        // request time to arrive, so that any overlap shows in maxInFlight.
        auto slow = [this](const std::string& body) {
            return [this, body](const httplib::Request& req, httplib::Response& res) {
                int now = ++inFlight;
                maxInFlight = std::max(maxInFlight.load(), now);
                std::this_thread::sleep_for(30ms);
                {
                    // Handlers run on server threads while the test reads the list, so both sides
                    // take this lock.
                    std::lock_guard lock(mutex);
                    asked.push_back(req.path);
                }
                res.set_content(body, "application/octet-stream");
                --inFlight;
            };
        };
        for (int i = 1; i <= 3; ++i) {
            server.Get("/t" + std::to_string(i), slow("text " + std::to_string(i)));
            server.Get("/img" + std::to_string(i) + ".png", slow(png(i)));
        }
        server.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) {
            // The body is a valid PNG, so only the status tells the client that the request
            // failed.
            res.status = 404;
            res.set_content(png(9), "image/png");  // a picture, but an error all the same
        });
        server.Get("/flaky", [this](const httplib::Request&, httplib::Response& res) {
            // The first call sees 0 and is cut off; later calls get the whole 1000 bytes.
            if (flakyCalls++ == 0) {
                res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                    sink.write("0123456789", 10);
                    return false;  // drops the connection with 990 bytes owed
                });
            } else {
                res.set_content(std::string(1000, 'w'), "text/plain");
            }
        });
        // The request succeeds with status 200, so the failure only comes up when the body is
        // decoded.
        server.Get("/not-a-picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>", "text/html");
        });
        // The system picks a free port. It has to be known before url() is used, so binding comes
        // before the listening thread starts.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Without this wait a test could send its first request before the server is accepting.
        while (!server.is_running())
            std::this_thread::sleep_for(1ms);
        // Both components sit on one object, so destroying it takes away everything the static
        // calls work through.
        service = world().create("Services");
        loader = service->add<DownLoadUtil>();
        images = service->add<ImageLoader>();
    }
    void TearDown() override {
        // The engine goes first, while the server still answers. stop() then makes the listening
        // call return, and join() must follow, since destroying a running std::thread ends the
        // program. The second quit in the base TearDown finds an empty pointer and does nothing.
        quit();  // cancels what is still in flight
        server.stop();
        thread.join();
        AppHarness::TearDown();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    /// Runs frames until the condition holds, for up to 10 s of real time.
    bool runUntil(const std::function<bool()>& done) {
        // The server answers in real time, so the limit uses the steady clock and not the engine's
        // manual one.
        auto end = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < end) {
            frame();
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more, so a condition met by the very last frame still counts.
        return done();
    }
    std::vector<std::string> askedPaths() {
        // Returns a copy made under the lock, which the test can compare while handlers go on
        // adding.
        std::lock_guard lock(mutex);
        return asked;
    }
    static std::string cacheFile(const std::string& url, int type) {
        // Where a download lands when the caller gives an empty path. The tests use type 0 for
        // text and 1 for images.
        return DownLoadUtil::pathCache() + "/" + ImageLoader::url2nameData(url, type);
    }
    static std::optional<std::string> read(const std::string& path) { return FileHandler::readBytes(path); }
    /// Files in the cache folder, temporary ones included.
    static size_t filesInCache() {
        // A folder that doesn't exist yet sets ec and gives 0 instead of throwing.
        std::error_code ec;
        size_t n = 0;
        for (auto it = fs::directory_iterator(DownLoadUtil::pathCache(), ec);
             !ec && it != fs::directory_iterator(); ++it)
            ++n;
        return n;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Server threads change these while the test thread reads them, hence the atomics.
    std::atomic<int> inFlight{0}, maxInFlight{0}, flakyCalls{0};
    std::mutex mutex;
    std::vector<std::string> asked;
    eng::SceneObject* service = nullptr;
    DownLoadUtil* loader = nullptr;
    ImageLoader* images = nullptr;
};

}  // namespace

TEST(DownloadCacheName, IsTheBase64OfTheUrlWithItsExtensionOrTheTypesDefault) {
    struct Case {
        const char* url;
        int type;
        const char* name;
    };
    const Case cases[] = {
        {"http://h/a/b.png", 1, "aHR0cDovL2gvYS9i.png"},
        {"http://h/data", 0, "aHR0cDovL2gvZGF0YQ==.txt"},
        {"http://h/data.jpeg", 2, "aHR0cDovL2gvZGF0YQ==.jpeg"},
        {"http://h/p.abcde", 1, "aHR0cDovL2gvcC5hYmNkZQ==.jpg"},  // five after the dot: no extension
        {"http://h/???.ab", 0, "aHR0cDovL2gvPz8_.ab"},            // "/" of Base64 written "_"
        {"http://h.io/x", 2, "aHR0cDovL2guaW8veA==.dat"},         // ".io/x" would reach into a folder
        {"http://h/a?b", 7, "aHR0cDovL2gvYT9i.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageLoader::url2nameData(c.url, c.type), c.name) << c.url;
}

TEST_F(DownloadCache, DownloadsRunOneAtATimeInRequestOrderAndTheCacheAnswersAtOnce) {
    std::vector<std::pair<int, int>> answers;  // (request, status)
    for (int i = 1; i <= 3; ++i)
        DownLoadUtil::downloadText(url("/t" + std::to_string(i)), "", [&answers, i](int s) {
            answers.push_back({i, s});
        });
    // The first request has already left the queue and is under way, so only two are waiting.
    EXPECT_EQ(loader->listLoad.size(), 2u);
    ASSERT_TRUE(runUntil([&] { return answers.size() == 3; }));
    // Status 1 means success; a failed download answers -1.
    EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(askedPaths(), (std::vector<std::string>{"/t1", "/t2", "/t3"}));
    EXPECT_EQ(maxInFlight, 1);
    EXPECT_EQ(read(cacheFile(url("/t2"), 0)), "text 2");

    int status = 0;
    DownLoadUtil::downloadText(url("/t2"), "", [&](int s) { status = s; });
    // No frame has run since the request, so the callback must have been called before
    // downloadText returned.
    EXPECT_EQ(status, 1) << "answered inside the call";
    EXPECT_EQ(askedPaths().size(), 3u) << "without asking the server";

    // A path of the caller's own is fetched again over what is there.
    std::string own = DownLoadUtil::pathCache() + "/own.txt";
    // The old content is there to be replaced. Both this file and a cached copy of /t3 exist, yet
    // neither may stand in for the download.
    ASSERT_TRUE(FileHandler::writeBytes(own, "old"));
    // Back to 0, because the wait below ends as soon as the status is something else.
    status = 0;
    DownLoadUtil::downloadText(url("/t3"), own, [&](int s) { status = s; });
    ASSERT_TRUE(runUntil([&] { return status != 0; }));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(read(own), "text 3");
}

TEST_F(DownloadCache, AFailedDownloadWritesNothingAndTheQueueGoesOn) {
    std::vector<int> answers;
    auto note = [&](int s) { answers.push_back(s); };
    DownLoadUtil::downloadImg(url("/missing.png"), "", note);              // error status
    DownLoadUtil::downloadText(url("/flaky"), "", note);                   // connection cut halfway
    DownLoadUtil::downloadText(url("http://127.0.0.1:1/none"), "", note);  // nobody listening
    DownLoadUtil::downloadText(url("/t1"), "", note);
    ASSERT_TRUE(runUntil([&] { return answers.size() == 4; }));
    // Each failure is answered in its turn and doesn't hold up the request behind it.
    EXPECT_EQ(answers, (std::vector<int>{-1, -1, -1, 1}));
    EXPECT_FALSE(FileHandler::isExist(cacheFile(url("/missing.png"), 1)));
    EXPECT_FALSE(FileHandler::isExist(cacheFile(url("/flaky"), 0))) << "half a file is never cached";
    // The one file is the text of /t1, the only request here that succeeded.
    EXPECT_EQ(filesInCache(), 1u) << "no temporary file left behind";

    // So the next request fetches it again, whole.
    answers.clear();
    DownLoadUtil::downloadText(url("/flaky"), "", note);
    ASSERT_TRUE(runUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers.front(), 1);
    // The server has already used up its one broken answer, so this one is complete.
    EXPECT_EQ(read(cacheFile(url("/flaky"), 0))->size(), 1000u);
}

TEST_F(DownloadCache, WithoutTheServiceARequestDoesNothing) {
    // Removed at once, so the request that follows finds no loader to queue it.
    world().destroyNow(service);
    bool called = false;
    DownLoadUtil::downloadText(url("/t1"), "", [&](int) { called = true; });
    // 0.2 s is 12 frames, in which a queued request would have been started.
    advance(0.2f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(askedPaths().empty());
}

TEST_F(DownloadCache, ImagesLoadInRequestOrderAndComeBackFromTheCache) {
    std::vector<int> widths;
    for (int i = 1; i <= 3; ++i)
        ImageLoader::loadImageTexture(url("/img" + std::to_string(i) + ".png"), 8, 8,
                                      [&widths](Texture t) { widths.push_back(t ? t->width : -1); });
    EXPECT_EQ(images->listLoad.size(), 2u);
    ASSERT_TRUE(runUntil([&] { return widths.size() == 3; }));
    // Picture number i is i pixels wide, so the widths show both the order and that no callback
    // got another request's texture.
    EXPECT_EQ(widths, (std::vector<int>{1, 2, 3})) << "each callback gets its own picture";
    EXPECT_EQ(maxInFlight, 1);

    // Cached as PNG: the next request is answered inside the call, without the server.
    std::shared_ptr<eng::Sprite> sprite;
    ImageLoader::LoadImageSprite(url("/img2.png"), 8, 8, [&](std::shared_ptr<eng::Sprite> s) { sprite = s; });
    ASSERT_TRUE(sprite);
    // The sprite has the picture's own 2 by 1 size, not the 8 by 8 passed in the call.
    EXPECT_EQ(sprite->sourceSize, glm::vec2(2, 1));
    EXPECT_EQ(sprite->pivot, glm::vec2(0, 0));
    EXPECT_EQ(askedPaths().size(), 3u);
}

TEST_F(DownloadCache, AFailedImageCallsNothingBackAndAnUndecodableCachedOneIsFetchedAgain) {
    // Counts every call of the two callbacks, whatever they are given, since a failed image must
    // not call back at all.
    int failures = 0;
    std::vector<int> widths;
    ImageLoader::loadImageTexture(url("/missing.png"), 8, 8, [&](Texture) { ++failures; });
    ImageLoader::loadImageTexture(url("/not-a-picture.png"), 8, 8, [&](Texture) { ++failures; });
    ImageLoader::loadImageTexture(url("/img1.png"), 8, 8, [&](Texture t) { widths.push_back(t->width); });
    // Requests are served in order, so once the third has answered, the two failing ones are
    // finished and the zero below means something.
    ASSERT_TRUE(runUntil([&] { return widths.size() == 1; }));
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(FileHandler::isExist(cacheFile(url("/missing.png"), 1)));

    // A cached file that is not a picture counts as missing and is replaced.
    std::string cached = cacheFile(url("/img3.png"), 1);
    // Twenty bytes hold the PNG signature and the header only up to the width, so the file looks
    // like a picture but can't be decoded.
    ASSERT_TRUE(FileHandler::writeBytes(cached, png(3).substr(0, 20)));
    ImageLoader::loadImageTexture(url("/img3.png"), 8, 8, [&](Texture t) { widths.push_back(t->width); });
    ASSERT_TRUE(runUntil([&] { return widths.size() == 2; }));
    EXPECT_EQ(widths.back(), 3);
    // The last path asked shows that the damaged copy was not used and the server was.
    EXPECT_EQ(askedPaths().back(), "/img3.png");
    auto bytes = read(cached);
    ASSERT_TRUE(bytes);
    // Decodes the new file from disk. The span points into bytes, which therefore has to outlive
    // the call.
    auto decoded = eng::decodeImage({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->rgba.front(), 0xff3366ccu) << "the pixels survive the PNG round trip";
}
