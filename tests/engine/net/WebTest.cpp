/*
 * Runs the Web client against a real HTTP server on the loopback address, which listens on its own
 * thread. The client makes progress when the test calls wait(), so most tests start a request and
 * pass its handle to finish(), which pumps the client until the request is done. Each route plays
 * one kind of peer, from a plain answer to one that stalls, hangs up or never stops sending. The
 * stopping flag is shared with the server's threads and lets the slow routes end at teardown.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/net/Web.h"
#include "engine/scene/World.h"

using namespace eng;
using namespace std::chrono_literals;

namespace {

/// A loopback server with one route per behaviour the client must survive.
class WebTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi there", "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // Writes each part as name=filename:type:content; so one string comparison covers them
        // all. The server keeps parts in a map sorted by name, so the order here is by name and
        // not by sending order.
        server.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            for (auto& [name, f] : req.files)
                out += name + "=" + f.filename + ":" + f.content_type + ":" + f.content + ";";
            res.set_content(out, "text/plain");
        });
        server.Get("/redirect",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // Reads port when the request arrives; it is still 0 while the routes are being
        // registered.
        server.Get("/to-ftp", [&](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:" + std::to_string(port) + "/x");
        });
        server.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Announces 1000 bytes, sends 10 and then gives up, which leaves the client with an
            // incomplete body.
            res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                return false;  // drops the connection with 990 bytes owed
            });
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back for up to 500 * 10 ms = 5 s, longer than the 4 s the failure
            // test allows. Sleeping in short naps lets teardown end it early.
            for (int i = 0; i < 500 && !stopping; ++i)
                std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t, httplib::DataSink& sink) {
                                                 static const std::string chunk(4096, 'x');
                                                 // Never reports the end of the body, so the response
                                                 // runs until the client hangs up or the test is torn
                                                 // down.
                                                 return !stopping && sink.write(chunk.data(), chunk.size());
                                             });
        });
        // Binding comes before the thread starts, so the port is known to the test at once.
        // Listening blocks, hence the thread.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        // The client goes first, which drops its open connections. The flag then releases handlers
        // still in a loop, which would otherwise delay the join. The thread must be joined before
        // the fixture is destroyed, or the program terminates.
        web.reset();
        stopping = true;
        server.stop();
        thread.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    /// Drives the client until the request ends, as frames would.
    const WebResult& finish(WebRequest r, std::chrono::seconds limit = 10s) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!r.done() && std::chrono::steady_clock::now() < end)
            web->wait(20);
        EXPECT_TRUE(r.done()) << "request still running";
        // Keeps a handle to the request so the returned reference outlives the parameter. The next
        // finish() replaces it, so read one result before asking for another.
        last = r;
        return last.result();
    }

    httplib::Server server;
    std::thread thread;
    // Atomic because the test thread writes it while server threads read it.
    std::atomic<bool> stopping{false};
    int port = 0;
    // Held by pointer so that a test can destroy the client while requests are still running.
    std::unique_ptr<Web> web = std::make_unique<Web>();
    WebRequest last;
};

TEST_F(WebTest, GetDeliversStatusBodyAndTypeToTheCallback) {
    int calls = 0;
    auto r = web->get(url("/hello"), [&](const WebResult& res) {
        ++calls;
        EXPECT_EQ(res.body, "hi there");
    });
    // Guarantees the caller has its handle before the callback can run, even with a server this
    // close.
    EXPECT_FALSE(r.done()) << "a request never completes inside the call";
    const WebResult& res = finish(r);
    EXPECT_TRUE(res.ok()) << res.error;
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.contentType, "text/plain");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(web->active(), 0u);
}

TEST_F(WebTest, RedirectsWithinTheWebAreFollowed) {
    const WebResult& res = finish(web->get(url("/redirect")));
    EXPECT_TRUE(res.ok()) << res.error;
    EXPECT_EQ(res.body, "hi there");
}

TEST_F(WebTest, PostsFormsRawBytesAndMultipartForms) {
    // The & inside the value has to be escaped, or the server would read it as the start of
    // another field.
    const WebResult& form = finish(web->postForm(url("/echo"), "a=1&b=" + Web::escape("x y&z")));
    EXPECT_EQ(form.body, "application/x-www-form-urlencoded|a=1&b=x%20y%26z");

    // The length is given because the first byte is zero: without it the string would be empty.
    std::string bytes("\x00\x01\xffpng", 6);
    const WebResult& raw = finish(web->postBytes(url("/echo"), bytes, "image/png"));
    EXPECT_EQ(raw.body, "image/png|" + bytes);

    // The first part has no file name or type, so it comes back as "kind=::login" with both places
    // blank.
    std::vector<WebFormPart> parts = {{"kind", "login", "", "", {}},
                                      {"shot", std::string("\x89PNG\0", 5), "shot.png", "image/png", {}}};
    const WebResult& multi = finish(web->postMultipart(url("/upload"), parts));
    EXPECT_EQ(multi.body, "kind=::login;shot=shot.png:image/png:" + std::string("\x89PNG\0", 5) + ";");
}

TEST_F(WebTest, ErrorStatusIsAnAnswerNotATransportError) {
    const WebResult& res = finish(web->get(url("/missing")));
    EXPECT_EQ(res.status, 404);
    EXPECT_EQ(res.body, "nope");
    // An empty error means the exchange itself worked; ok() also looks at the status, so callers
    // can tell a refusal from a lost connection.
    EXPECT_TRUE(res.error.empty());
    EXPECT_FALSE(res.ok());
}

TEST_F(WebTest, TransportFailuresEndWithAnError) {
    struct Case {
        const char* path;
        WebOptions options;
        const char* error;  ///< part of the message
    };
    WebOptions stalled;
    stalled.lowSpeedSeconds = 1;
    WebOptions small;
    // 64 * 1024 is 65536, the number expected in the message below.
    small.maxBodyBytes = 64 * 1024;
    const Case cases[] = {
        {"/cut", {}, "990 bytes remaining"},         // the peer hangs up mid-body
        {"/stall", stalled, "too slow"},             // the peer says nothing
        {"/endless", small, "larger than 65536"},    // the peer never stops
        {"/to-file", {}, "\"file\" not supported"},  // a redirect out of the web
        {"/to-ftp", {}, "\"ftp\" not supported"},
    };
    for (auto& c : cases) {
        auto begin = std::chrono::steady_clock::now();
        const WebResult& res = finish(web->get(url(c.path), {}, c.options));
        EXPECT_NE(res.error.find(c.error), std::string::npos) << c.path << ": " << res.error;
        EXPECT_FALSE(res.ok()) << c.path;
        // Well below the 5 s after which /stall would answer, so passing shows that the client
        // gave up by itself.
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 4s) << c.path;
        EXPECT_LE(res.body.size(), small.maxBodyBytes) << c.path;
        // This text would show up if the redirect to a local file had been followed and its
        // content returned.
        EXPECT_EQ(res.body.find("root:"), std::string::npos) << c.path;
    }
}

TEST_F(WebTest, OnlyWebSchemesAreSpoken) {
    // Asks for a file directly, where the case above gets there by a redirect.
    const WebResult& res = finish(web->get("file:///etc/hostname"));
    EXPECT_FALSE(res.error.empty());
    EXPECT_TRUE(res.body.empty());
}

TEST_F(WebTest, ShutdownAndCancelEndRequestsWithoutCallbacks) {
    bool called = false;
    auto a = web->get(url("/stall"), [&](const WebResult&) { called = true; });
    auto b = web->get(url("/stall"), [&](const WebResult&) { called = true; });
    // Drives the client once so that it has had a chance to start both requests before they are
    // ended.
    web->wait(20);
    b.cancel();
    EXPECT_TRUE(b.done());
    EXPECT_EQ(b.result().error, "cancelled");
    // Destroying the client cancels what is still running. The handle stays readable afterwards
    // and reports the same error as an explicit cancel.
    web.reset();
    EXPECT_TRUE(a.done());
    EXPECT_EQ(a.result().error, "cancelled");
    EXPECT_FALSE(called);
}

TEST_F(WebTest, ResultsForADeadOwnerAreDropped) {
    World world;
    SceneObject* owner = world.create("owner");
    WebOptions o;
    o.owner = owner;
    bool called = false;
    auto r = web->get(
        url("/hello"), [&](const WebResult&) { called = true; }, o);
    // The owner dies before the client is driven, so the answer can only be handled after it is
    // gone. The request still has to finish, which finish() checks, but its callback must not run.
    world.destroyNow(owner);
    finish(r);
    EXPECT_FALSE(called);
}

}  // namespace
