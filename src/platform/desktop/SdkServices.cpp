/*
 * Stands in for the game's analytics, messaging and remote configuration services. Firebase,
 * Adjust and EngineAnalytics write their events to one shared analytics file, each under its own
 * source name. Token, message and dependency callbacks run on threads that Firebase starts and
 * joins. Remote values take two steps: fetch() fills fetched_ by way of finishFetch(), and
 * getValue() sees them only after activate() copies them to active_.
 */
#include "platform/desktop/SdkServices.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/net/Web.h"
#include "platform/Platform.h"

namespace plat {
namespace {

using Json = nlohmann::ordered_json;

bool isHttp(const std::string& s) {
    // Matches lower case only; fetch() treats any other text that isn't empty as a file path.
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

AnalyticsParam textParam(std::string name, std::string value) {
    AnalyticsParam p;
    p.name = std::move(name);
    p.text = std::move(value);
    return p;
}

template <class T>
T* currentService() {
    // Null both when no engine is current and when the engine lacks the service, so callers of the
    // current() methods have one case to test.
    eng::Engine* e = eng::Engine::current();
    return e ? e->service<T>() : nullptr;
}

}  // namespace

const char* dependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissingDependency:
            return "UnavailableMissingDependency";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a number outside the enum. With no default label in the switch, a compiler
    // can still warn about a newly added status.
    return "UnavailableOther";
}

Firebase::Firebase(eng::Engine& engine, AnalyticsFile& analytics, std::string source, std::string token)
    : engine_(engine), analytics_(analytics), source_(std::move(source)), token_(std::move(token)) {}

Firebase::~Firebase() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        // The threads are moved out under the lock and joined without it. A token or message
        // thread needs mutex_ to copy its handlers, so joining while holding it would deadlock.
        threads.swap(threads_);
    }
    for (auto& t : threads)
        t.join();
}

Firebase* Firebase::current() {
    return currentService<Firebase>();
}

void Firebase::runOnThread(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    // Finished threads stay in the list until the destructor joins them. That join is also why
    // jobs may capture `this`.
    threads_.emplace_back(std::move(job));
}

void Firebase::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Copied on the caller's thread, so a later change of dependencyAnswer_ doesn't affect a check
    // already started.
    DependencyStatus answer = dependencyAnswer_;
    runOnThread([answer, done = std::move(done)] {
        if (done) done(answer);
    });
}

void Firebase::setTokenRegistrationOnInitEnabled(bool on) {
    tokenOnInit_ = on;
    if (on) emitToken();
}

int Firebase::subscribeToken(std::function<void(const std::string&)> fn) {
    int id;
    {
        std::lock_guard lock(mutex_);
        // Token and message handlers draw on one counter, so an id is unique across both maps and
        // unsubscribe() can erase it from each without knowing its kind.
        id = nextId_++;
        tokenHandlers_[id] = std::move(fn);
    }
    // Outside the lock, because emitToken() takes mutex_ again through runOnThread(). It calls
    // every token handler, so an earlier subscriber hears the same token again when a new one
    // joins.
    if (tokenOnInit_) emitToken();
    return id;
}

int Firebase::subscribeMessage(std::function<void(const MessageEvent&)> fn) {
    std::lock_guard lock(mutex_);
    int id = nextId_++;
    messageHandlers_[id] = std::move(fn);
    return id;
}

void Firebase::unsubscribe(int id) {
    std::lock_guard lock(mutex_);
    tokenHandlers_.erase(id);
    messageHandlers_.erase(id);
}

void Firebase::emitToken() {
    std::string token = token_;
    runOnThread([this, token] {
        // Handlers are copied under the lock and called after it, so they may subscribe or
        // unsubscribe themselves. One removed after the copy is made still gets this token.
        std::vector<std::function<void(const std::string&)>> handlers;
        {
            std::lock_guard lock(mutex_);
            for (auto& [id, fn] : tokenHandlers_)
                handlers.push_back(fn);
        }
        for (auto& fn : handlers)
            fn(token);
    });
}

void Firebase::deliverMessage(MessageEvent message) {
    runOnThread([this, message = std::move(message)] {
        std::vector<std::function<void(const MessageEvent&)>> handlers;
        {
            std::lock_guard lock(mutex_);
            for (auto& [id, fn] : messageHandlers_)
                handlers.push_back(fn);
        }
        for (auto& fn : handlers)
            fn(message);
    });
}

bool Firebase::decode(const std::string& text, std::map<std::string, std::string>& out) {
    // With exceptions switched off, a syntax error gives a discarded value. `out` is cleared only
    // after the check, so it keeps its content on failure.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    out.clear();
    // Strings are stored without their quotes and everything else as its JSON text: 5 becomes "5",
    // true becomes "true" and null becomes "null".
    for (auto& [key, value] : j.items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return true;
}

void Firebase::fetch(int /*cacheExpirationSeconds*/, std::function<void(FetchOutcome)> done) {
    // Set before any source is tried and replaced by finishFetch(), where all three paths below
    // end. The cache time is ignored, so each call asks its source again.
    info_.status = LastFetchStatus::Pending;
    if (source_.empty()) {
        // Nothing configured: the fetch fails without asking anyone.
        engine_.world().dispatcher().post(
            [this, done = std::move(done)] { finishFetch(false, "no remote configuration", done); });
        return;
    }
    if (isHttp(source_)) {
        eng::Web& web = eng::installWeb(engine_);
        web.get(source_, [this, done = std::move(done)](const eng::WebResult& r) {
            // `text` is the body on success and the reason otherwise: the error if there is one,
            // else the status, as in "HTTP 404".
            finishFetch(r.ok(),
                        r.ok() ? r.body : (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error),
                        done);
        });
        return;
    }
    // The file is read here and now, but the result is posted, so `done` doesn't run inside the
    // caller's fetch().
    std::ifstream in(source_, std::ios::binary);
    std::stringstream ss;
    bool ok = bool(in);
    if (ok) ss << in.rdbuf();
    std::string text = ok ? ss.str() : "cannot read " + source_;
    engine_.world().dispatcher().post(
        [this, ok, text, done = std::move(done)] { finishFetch(ok, text, done); });
}

void Firebase::finishFetch(bool ok, const std::string& text, std::function<void(FetchOutcome)> done) {
    std::map<std::string, std::string> values;
    // A source that answers with something other than a JSON object counts as a failed fetch. A
    // missing source fails without a warning, since the text then only says that nothing is
    // configured.
    if (ok && !decode(text, values)) {
        ok = false;
        eng::log::warn("remote configuration: {} is not one JSON object", source_);
    } else if (!ok && !source_.empty()) {
        eng::log::warn("remote configuration: fetch failed: {}", text);
    }
    if (ok) {
        // Replaces the whole set, so keys absent from the new answer are gone. A failure leaves
        // fetched_ and the fetch time as the last success set them.
        fetched_ = std::move(values);
        info_.status = LastFetchStatus::Success;
        info_.fetchTimeMillis = engine_.clock().nowMillis();
    } else {
        info_.status = LastFetchStatus::Failure;
        info_.reason = FetchFailureReason::Error;
    }
    if (done) done(ok ? FetchOutcome::Completed : FetchOutcome::Faulted);
}

void Firebase::activate(std::function<void(bool)> done) {
    // Compared before the copy, or it would always be false. A second activate() with no new fetch
    // in between reports false.
    bool changed = active_ != fetched_;
    active_ = fetched_;
    // The values are in force as soon as activate() returns; only the report waits for the
    // dispatcher.
    engine_.world().dispatcher().post([changed, done = std::move(done)] {
        if (done) done(changed);
    });
}

std::string Firebase::getValue(const std::string& key) const {
    auto it = active_.find(key);
    // A missing key and a key with an empty value look the same to the caller.
    return it == active_.end() ? std::string() : it->second;
}

void Firebase::logEvent(const std::string& name) {
    analytics_.append("firebase", name);
}
void Firebase::logEvent(const std::string& name, const std::string& param, int value) {
    AnalyticsParam p;
    p.name = param;
    p.number = value;
    p.isNumber = true;
    analytics_.append("firebase", name, {p});
}
void Firebase::logEvent(const std::string& name, const std::string& param, const std::string& value) {
    analytics_.append("firebase", name, {textParam(param, value)});
}
void Firebase::setUserProperty(const std::string& name, const std::string& property) {
    // Written as an ordinary event named "user_property", with the property's name as the
    // parameter's name.
    analytics_.append("firebase", "user_property", {textParam(name, property)});
}
void Firebase::logLogin() {
    analytics_.append("firebase", "login");
}

Adjust* Adjust::current() {
    return currentService<Adjust>();
}

void Adjust::start(const AdjustConfig& config) {
    config_ = config;
    started_ = true;
}

void Adjust::trackEvent(const std::string& token,
                        const std::vector<std::pair<std::string, std::string>>& partner) {
    // Events before start() are dropped, not kept for later.
    if (!started_) return;
    std::vector<AnalyticsParam> params;
    for (auto& [k, v] : partner)
        params.push_back(textParam(k, v));
    // The token takes the place of the event name, and the partner pairs follow as text parameters
    // in the order given.
    analytics_.append("adjust", token, params);
}

EngineAnalytics* EngineAnalytics::current() {
    return currentService<EngineAnalytics>();
}

void EngineAnalytics::customEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
    analytics_.append("engine", name, params);
}

void installDesktopSdkServices(eng::Engine& engine) {
    Platform& platform = installPlatform(engine);
    auto* fileService = engine.service<AnalyticsFileService>();
    // The file service has to exist first, because the three services below are built on its
    // `file`. Each is added only when absent, so a repeated call keeps the existing ones and their
    // subscribers.
    if (!fileService) fileService = &engine.addService<AnalyticsFileService>(engine.dataDir());
    if (!engine.service<EngineAnalytics>()) engine.addService<EngineAnalytics>(fileService->file);
    if (!engine.service<Adjust>()) engine.addService<Adjust>(fileService->file);
    if (!engine.service<Firebase>()) {
        const DeviceConfig& c = platform.config();
        // Without a configuration the source is empty, and each fetch() then ends as Faulted. The
        // messaging token is built from the device's id, so it changes only with that id.
        engine.addService<Firebase>(engine, fileService->file, c.present ? c.remoteConfig : std::string(),
                                    "desktop-" + platform.device().uniqueId());
    }
}

}  // namespace plat
