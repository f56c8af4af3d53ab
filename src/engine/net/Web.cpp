/*
 * Runs HTTP requests on curl's multi interface without blocking the frame. The request methods
 * fill a shared state and hand it to start(), which sets up a curl handle and lists the state as
 * active. Each update() moves the transfers on, copies the outcome of finished ones into their
 * results, frees their curl objects and only then runs callbacks. The active list owns each state
 * while curl holds raw pointers into it, so a caller may drop its WebRequest and the transfer goes
 * on.
 */
#include "engine/net/Web.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

#include "engine/core/Log.h"

namespace eng {

struct WebRequest::State {
    enum class Method : uint8_t { Get, Post, Multipart };
    Method method = Method::Get;
    std::string url;
    std::string postBody;
    std::string contentType;
    std::vector<WebFormPart> parts;
    WebOptions options;
    Web::Callback callback;
    WebResult result;
    bool done = false;
    bool tooLarge = false;

    // Live only while the transfer runs.
    Web::Impl* web = nullptr;
    // Set by start() and cleared by Impl::release(), so they are null before and after the
    // transfer.
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
};

struct Web::Impl {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest::State>> active;

    /// Frees the transfer's curl objects and takes it off the list.
    void release(WebRequest::State& s) {
        if (s.easy) {
            // The handle has to leave the multi handle before it is cleaned up. The form and the
            // headers follow, because the handle refers to them until then.
            curl_multi_remove_handle(multi, s.easy);
            curl_easy_cleanup(s.easy);
            s.easy = nullptr;
        }
        if (s.mime) curl_mime_free(s.mime), s.mime = nullptr;
        if (s.headers) curl_slist_free_all(s.headers), s.headers = nullptr;
        s.web = nullptr;
        // This may drop the last reference to the state, so a caller that still needs it must hold
        // its own shared_ptr, as cancel() and update() do.
        std::erase_if(active, [&](auto& p) { return p.get() == &s; });
    }
};

namespace {

// Only the web's own protocols, also where a redirect points.
constexpr const char* kProtocols = "http,https";

void globalInit() {
    static std::once_flag once;
    // curl's global setup runs once per process, however many Web objects are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<WebRequest::State*>(user);
    size_t n = size * count;
    // A body of exactly maxBodyBytes still passes. The check comes before the append, so the
    // stored body never exceeds the limit.
    if (s->result.body.size() + n > s->options.maxBodyBytes) {
        s->tooLarge = true;
        return 0;  // aborts the transfer
    }
    s->result.body.append(data, n);
    return n;
}

}  // namespace

bool WebRequest::done() const {
    // A handle without a request counts as done, so a loop that waits for it ends.
    return !state_ || state_->done;
}

const WebResult& WebRequest::result() const {
    // Static, so the returned reference stays valid for an empty handle too.
    static const WebResult none{0, {}, "no request", {}};
    return state_ ? state_->result : none;
}

void WebRequest::cancel() {
    if (!state_ || state_->done) return;
    // This local owner keeps the state alive to the end, even if clearing the callback destroys
    // the object that holds this handle.
    auto keep = state_;
    if (keep->web) keep->web->release(*keep);
    keep->callback = nullptr;
    keep->result.error = "cancelled";
    keep->done = true;
}

Web::Web() : impl_(std::make_unique<Impl>()) {
    globalInit();
    impl_->multi = curl_multi_init();
}

Web::~Web() {
    // Each cancel() takes its state off the list, which ends the loop, and drops the callback
    // uncalled. The easy handles must all be gone before the multi handle is cleaned up.
    while (!impl_->active.empty())
        WebRequest(impl_->active.back()).cancel();
    curl_multi_cleanup(impl_->multi);
}

size_t Web::active() const {
    return impl_->active.size();
}

WebRequest Web::get(std::string url, Callback done, WebOptions options) {
    auto s = std::make_shared<WebRequest::State>();
    s->url = std::move(url);
    s->callback = std::move(done);
    s->options = std::move(options);
    return start(std::move(s));
}

WebRequest Web::postForm(std::string url, std::string form, Callback done, WebOptions options) {
    // The form is sent as given, so names and values must already be escaped, for example with
    // escape().
    return postBytes(std::move(url), std::move(form), "application/x-www-form-urlencoded", std::move(done),
                     std::move(options));
}

WebRequest Web::postBytes(std::string url, std::string bytes, std::string contentType, Callback done,
                          WebOptions options) {
    auto s = std::make_shared<WebRequest::State>();
    s->method = WebRequest::State::Method::Post;
    s->url = std::move(url);
    s->postBody = std::move(bytes);
    s->contentType = std::move(contentType);
    s->callback = std::move(done);
    s->options = std::move(options);
    return start(std::move(s));
}

WebRequest Web::postMultipart(std::string url, std::vector<WebFormPart> parts, Callback done,
                              WebOptions options) {
    auto s = std::make_shared<WebRequest::State>();
    s->method = WebRequest::State::Method::Multipart;
    s->url = std::move(url);
    s->parts = std::move(parts);
    s->callback = std::move(done);
    s->options = std::move(options);
    return start(std::move(s));
}

WebRequest Web::start(std::shared_ptr<WebRequest::State> s) {
    CURL* e = curl_easy_init();
    s->easy = e;
    s->web = impl_.get();
    const WebOptions& o = s->options;
    curl_easy_setopt(e, CURLOPT_URL, s->url.c_str());
    // update() gets this pointer back from curl to find the state of a finished transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, s.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s->errorText);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(o.maxRedirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
    // Together with the next option this ends a transfer that stays below lowSpeedBytes per second
    // for lowSpeedSeconds.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytes);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, o.lowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, o.timeoutMs);
    // Lets curl refuse a body whose announced size is too large; writeBody() counts what really
    // arrives.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(o.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "brick-motion");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, s.get());

    // No "Expect: 100-continue" round trip before a large body.
    s->headers = curl_slist_append(s->headers, "Expect:");
    for (auto& [k, v] : o.headers)
        s->headers = curl_slist_append(s->headers, (k + ": " + v).c_str());

    using M = WebRequest::State::Method;
    if (s->method == M::Post) {
        if (!s->contentType.empty())
            s->headers = curl_slist_append(s->headers, ("Content-Type: " + s->contentType).c_str());
        // The explicit size lets the body contain zero bytes. curl reads postBody in place without
        // copying it, so it must stay unchanged until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(s->postBody.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, s->postBody.data());
    } else if (s->method == M::Multipart) {
        s->mime = curl_mime_init(e);
        for (auto& p : s->parts) {
            curl_mimepart* part = curl_mime_addpart(s->mime);
            curl_mime_name(part, p.name.c_str());
            // A path takes precedence over the value, and curl reads the file while sending.
            if (!p.path.empty())
                curl_mime_filedata(part, p.path.c_str());
            else
                curl_mime_data(part, p.value.data(), p.value.size());
            // Comes after curl_mime_filedata(), which sets the file's own base name; a name given
            // here replaces it.
            if (!p.fileName.empty()) curl_mime_filename(part, p.fileName.c_str());
            if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, s->mime);
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, s->headers);

    // Nothing is sent yet: the transfer begins when update() next runs curl.
    curl_multi_add_handle(impl_->multi, e);
    impl_->active.push_back(s);
    log::debug("web: {} {}", s->method == M::Get ? "GET" : "POST", s->url);
    return WebRequest(std::move(s));
}

void Web::update() {
    if (impl_->active.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);

    // Finish first, call back after: a callback may start or cancel requests.
    std::vector<std::shared_ptr<WebRequest::State>> finished;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(impl_->multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        WebRequest::State* raw = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &raw);
        std::shared_ptr<WebRequest::State> s;
        // The raw pointer is only compared with the list; the shared copy taken here keeps the
        // state alive through release().
        for (auto& a : impl_->active)
            if (a.get() == raw) s = a;
        if (!s) continue;
        CURLcode code = m->data.result;
        WebResult& r = s->result;
        // An answer such as 404 is a completed transfer: the error stays empty and the status
        // tells.
        curl_easy_getinfo(s->easy, CURLINFO_RESPONSE_CODE, &r.status);
        char* type = nullptr;
        curl_easy_getinfo(s->easy, CURLINFO_CONTENT_TYPE, &type);
        // curl owns this text and frees it with the handle, so it is copied before release().
        if (type) r.contentType = type;
        // Tested first, because the abort from writeBody() would otherwise show as a plain write
        // error.
        if (s->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = fmt::format("body larger than {} bytes", s->options.maxBodyBytes);
        else if (code != CURLE_OK)
            r.error = s->errorText[0] ? s->errorText : curl_easy_strerror(code);
        if (!r.error.empty()) log::debug("web: {} failed: {}", s->url, r.error);
        impl_->release(*s);
        s->done = true;
        finished.push_back(std::move(s));
    }
    for (auto& s : finished) {
        // Moved out so that the state no longer holds the callback, which may itself hold the
        // request and keep both alive.
        auto cb = std::move(s->callback);
        s->callback = nullptr;
        // Without an owner the key is 0 and the callback runs; an owner that was set but no longer
        // tests true silences it.
        bool ownerGone = s->options.owner.key() != 0 && !s->options.owner;
        if (cb && !ownerGone) cb(s->result);
    }
}

void Web::wait(int ms) {
    if (impl_->active.empty()) return;
    // Returns at the first network activity or after ms, so one call need not finish a request.
    curl_multi_poll(impl_->multi, nullptr, 0, ms, nullptr);
    update();
}

std::string Web::escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 are valid for isalnum() and for the table index. A space (0x20)
    // becomes %20.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

Web& installWeb(Engine& engine) {
    // Returning the existing service keeps update() from being hooked in twice.
    if (auto* existing = engine.service<Web>()) return *existing;
    Web& web = engine.addService<Web>();
    engine.beforeFrame.push_back([&web] { web.update(); });
    return web;
}

}  // namespace eng
