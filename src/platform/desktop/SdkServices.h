#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "platform/desktop/AnalyticsFile.h"

namespace plat {

/// Answers of the dependency check, in the phone service's order.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissingDependency,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther
};
const char* dependencyStatusName(DependencyStatus s);

/// How a remote-configuration fetch task ended.
enum class FetchOutcome { Canceled, Faulted, Completed };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::Pending;
    FetchFailureReason reason = FetchFailureReason::Invalid;
    int64_t fetchTimeMillis = 0;
    int64_t throttledEndMillis = 0;
};

/// A message that the messaging service received.
struct MessageEvent {
    std::string from;
    std::string rawData;
    std::vector<std::pair<std::string, std::string>> data;
};

/// The desktop's app services (dependency check, messaging, remote configuration and
/// analytics), answering as the phone's would: the dependency check and messaging on
/// threads of their own, the fetch and the activation through the main loop.
///
/// Remote configuration comes from `source`: an http(s) URL or a file path giving one
/// JSON object of key -> text (a member that is not text stands for its JSON text). An
/// empty source fails every fetch, so that nothing is asked of anyone.
class Firebase final : public eng::Service {
public:
    Firebase(eng::Engine& engine, AnalyticsFile& analytics, std::string source, std::string token);
    ~Firebase() override;

    static Firebase* current();

    // Start-up.
    /// Answers on a thread of its own.
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
    void createDefaultApp() { appCreated_ = true; }
    bool appCreated() const { return appCreated_; }

    // Messaging. Handlers are called on a thread of the service.
    void setTokenRegistrationOnInitEnabled(bool on);
    int subscribeToken(std::function<void(const std::string&)> fn);
    int subscribeMessage(std::function<void(const MessageEvent&)> fn);
    void unsubscribe(int id);
    /// Delivers a message as the service would (a test's or a tool's push).
    void deliverMessage(MessageEvent message);

    // Remote configuration.
    /// Fetches; `done` runs on the main loop.
    void fetch(int cacheExpirationSeconds, std::function<void(FetchOutcome)> done);
    const FetchInfo& info() const { return info_; }
    /// Makes the fetched values the active ones; `done` runs on the main loop.
    void activate(std::function<void(bool changed)> done);
    /// The active value's text; empty when the key has none.
    std::string getValue(const std::string& key) const;

    // Analytics.
    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const std::string& param, int value);
    void logEvent(const std::string& name, const std::string& param, const std::string& value);
    void setUserProperty(const std::string& name, const std::string& property);
    void logLogin();

    /// For tests: what the dependency check answers (Available by default).
    void setDependencyAnswer(DependencyStatus s) { dependencyAnswer_ = s; }
    void setSource(std::string source) { source_ = std::move(source); }

    /// Decodes a configuration text into key -> text; false when it is not one object.
    static bool decode(const std::string& text, std::map<std::string, std::string>& out);

private:
    void finishFetch(bool ok, const std::string& text, std::function<void(FetchOutcome)> done);
    void runOnThread(std::function<void()> job);
    void emitToken();

    eng::Engine& engine_;
    AnalyticsFile& analytics_;
    std::string source_, token_;
    DependencyStatus dependencyAnswer_ = DependencyStatus::Available;
    bool appCreated_ = false;
    bool tokenOnInit_ = false;
    FetchInfo info_;
    std::map<std::string, std::string> fetched_, active_;

    std::mutex mutex_;
    int nextId_ = 1;
    std::map<int, std::function<void(const std::string&)>> tokenHandlers_;
    std::map<int, std::function<void(const MessageEvent&)>> messageHandlers_;
    std::vector<std::thread> threads_;
};

/// The attribution service's start settings.
struct AdjustConfig {
    std::string appToken;
    std::string environment = "production";
    std::string logLevel = "info";
    bool allowSuppressLogLevel = false;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;
};

/// The desktop's attribution service: tracked events go to analytics.jsonl as
/// {"service":"adjust","name":TOKEN,"params":{partner parameters}}.
class Adjust final : public eng::Service {
public:
    explicit Adjust(AnalyticsFile& analytics) : analytics_(analytics) {}
    static Adjust* current();

    void start(const AdjustConfig& config);
    bool started() const { return started_; }
    void trackEvent(const std::string& token,
                    const std::vector<std::pair<std::string, std::string>>& partnerParams);
    void onPause() { paused_ = true; }
    void onResume() { paused_ = false; }
    bool paused() const { return paused_; }
    const AdjustConfig& config() const { return config_; }

private:
    AnalyticsFile& analytics_;
    AdjustConfig config_;
    bool started_ = false, paused_ = false;
};

/// The engine's own analytics: custom events with an optional parameter map, written to
/// analytics.jsonl with the service "engine".
class EngineAnalytics final : public eng::Service {
public:
    explicit EngineAnalytics(AnalyticsFile& analytics) : analytics_(analytics) {}
    static EngineAnalytics* current();
    void customEvent(const std::string& name, const std::vector<AnalyticsParam>& params = {});

private:
    AnalyticsFile& analytics_;
};

/// Holds the analytics file as a service, so that the services above share it.
struct AnalyticsFileService final : eng::Service {
    explicit AnalyticsFileService(std::filesystem::path dir) : file(std::move(dir)) {}
    AnalyticsFile file;
};

/// Adds the desktop's Firebase, Adjust and engine-analytics services to the engine (the
/// platform service must be there): remote configuration from device.json's
/// "remoteConfig", messaging token made from the device id.
void installDesktopSdkServices(eng::Engine& engine);

}  // namespace plat
