#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Object.h"

namespace eng {

/// Limits and extras of one request. The defaults suit the game's small requests.
struct WebOptions {
    std::vector<std::pair<std::string, std::string>> headers;
    long connectTimeoutMs = 10'000;
    /// The transfer ends with an error when fewer than lowSpeedBytes a second arrive for
    /// lowSpeedSeconds (a stalled peer).
    long lowSpeedBytes = 1;
    long lowSpeedSeconds = 20;
    /// Whole request, 0 for none (the low-speed limit still applies).
    long timeoutMs = 0;
    /// A body larger than this ends with an error (a peer that sends without end).
    size_t maxBodyBytes = 32u << 20;
    int maxRedirects = 5;
    /// Results are dropped when this object has died by the time they arrive.
    Ref<Object> owner;
};

/// A text field or a file part of a multipart form.
struct WebFormPart {
    std::string name;
    std::string value;     ///< the text, or the file's bytes when `path` is empty
    std::string fileName;  ///< non-empty: a file part
    std::string contentType;
    std::filesystem::path path;  ///< a file part read from disk
};

/// The outcome of a request, filled in once it is done.
struct WebResult {
    long status = 0;    ///< HTTP status; 0 when no answer came
    std::string body;   ///< the raw bytes (text or binary)
    std::string error;  ///< empty when the exchange completed, whatever its status
    std::string contentType;
    /// An answer with a 2xx status.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
    }
};

/// A handle to a request in flight. Copies share one request. Poll done() from a
/// routine: `co_await until([&r] { return r.done(); });` (capture the handle by pointer or reference)
class WebRequest {
public:
    WebRequest() = default;
    bool valid() const { return state_ != nullptr; }
    bool done() const;
    /// The outcome; meaningful once done().
    const WebResult& result() const;
    /// Ends the request with the error "cancelled"; its callback is not called.
    void cancel();

    struct State;  ///< private to the implementation

private:
    friend class Web;
    explicit WebRequest(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

/// HTTP and HTTPS requests that never block a frame. Transfers progress on the main
/// thread: update(), run from the engine's beforeFrame, does whatever I/O is ready
/// without waiting, and calls the callbacks of finished requests right there. There
/// is no worker thread, so callbacks may touch game state directly.
///
/// Only http and https are spoken, also across redirects; certificates are verified.
/// Requests still running when the service goes are cancelled without callbacks.
class Web final : public Service {
public:
    using Callback = std::function<void(const WebResult&)>;

    Web();
    ~Web() override;
    Web(const Web&) = delete;

    WebRequest get(std::string url, Callback done = {}, WebOptions options = {});
    /// POST of a form-encoded string ("a=1&b=2").
    WebRequest postForm(std::string url, std::string form, Callback done = {}, WebOptions options = {});
    /// POST of raw bytes with their content type.
    WebRequest postBytes(std::string url, std::string bytes, std::string contentType, Callback done = {},
                         WebOptions options = {});
    /// POST of a multipart form.
    WebRequest postMultipart(std::string url, std::vector<WebFormPart> parts, Callback done = {},
                             WebOptions options = {});

    /// Does the ready I/O and finishes what is done; never waits.
    void update();
    /// Waits up to `ms` for I/O, then updates: for tools and tests without a frame loop.
    void wait(int ms);
    size_t active() const;

    /// Escapes text for a URL query or a form value.
    static std::string escape(std::string_view text);

    struct Impl;  ///< private to the implementation

private:
    WebRequest start(std::shared_ptr<WebRequest::State> s);
    std::unique_ptr<Impl> impl_;
};

/// Adds the Web service to the engine and drives it before every frame.
Web& installWeb(Engine& engine);

}  // namespace eng
