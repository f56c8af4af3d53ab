#include "sdk/config/FIRhelper.h"

#include <atomic>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "foundation/save/PlayerPrefsBase.h"
#include "foundation/util/AppState.h"
#include "foundation/util/SdkUtil.h"
#include "platform/desktop/SdkServices.h"
#include "sdk/core/AdsLink.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/SDKManager.h"
#include "sdk/device/GameHelper.h"

namespace orvex::sdk {
namespace {

struct FirState : eng::Service {
    eng::Ref<FIRhelper> instance;
    Drevak::Event<> cbGetconfig;
    std::vector<QueueLogFir> listWaitLog;
    std::atomic<int> dependencyStatus{int(plat::DependencyStatus::UnavailableOther)};
};

FirState& state() {
    return Drevak::appState<FirState>();
}

constexpr float kCountryCheckDelay = 30;
constexpr float kIconDownloadDelay = 15;
constexpr int64_t kUpdateRepeatMinutes = 1800;

void engineEvent(const std::string& name, std::vector<plat::AnalyticsParam> params = {}) {
    if (auto* a = plat::EngineAnalytics::current()) a->customEvent(name, params);
}

}  // namespace

FIRhelper* FIRhelper::Instance() {
    return state().instance.get();
}
Drevak::Event<>& FIRhelper::CBGetconfig() {
    return state().cbGetconfig;
}
std::vector<QueueLogFir>& FIRhelper::listWaitLog() {
    return state().listWaitLog;
}

void FIRhelper::onCreate() {
    auto& s = state();
    if (s.instance) return;
    s.instance = this;
    first_ = true;
    gcm_id = PlayerPrefsBase::Instance().getString("get_gcm_id", "");
    listOtherGame.clear();
    plat::AnalyticsParam login;
    login.name = "Login";
    login.number = 1;
    login.isNumber = true;
    engineEvent("Login", {login});
    checkOvertimePromoClick();
    s.listWaitLog.clear();
}

void FIRhelper::onDestroy() {
    if (!first_) return;
    if (auto* fb = plat::Firebase::current()) {
        if (tokenSub_) fb->unsubscribe(tokenSub_);
        if (messageSub_) fb->unsubscribe(messageSub_);
    }
    state().instance.reset();
}

void FIRhelper::onStart() {
    if (!first_) return;
    invoke("checkand", kCountryCheckDelay, [] {});
    invoke("checkCoty", kCountryCheckDelay, [this] { checkCoty(); });
    checkUpdate();
    invoke("downLoadIconPromoGame", kIconDownloadDelay, [this] { downLoadIconPromoGame(); });
    statusInitFir = 0;
    plat::Firebase* fb = plat::Firebase::current();
    if (!fb) {
        eng::log::debug("orvkit: Could not resolve all Firebase dependencies: UnavailableOther");
        return;
    }
    eng::Dispatcher* dispatcher = &world().dispatcher();
    eng::Ref<FIRhelper> self(this);
    // The answer comes on the service's thread: everything it touches is done on the main loop.
    fb->checkAndFixDependencies([dispatcher, self, fb](plat::DependencyStatus status) {
        dispatcher->post([self, fb, status] {
            state().dependencyStatus = int(status);
            if (status != plat::DependencyStatus::Available) {
                eng::log::debug("orvkit: Could not resolve all Firebase dependencies: {}",
                                plat::dependencyStatusName(status));
                return;
            }
            if (!self) return;
            fb->createDefaultApp();
            self->InitializeFirebase();
        });
    });
}

void FIRhelper::InitializeFirebase() {
    eng::log::debug("orvkit: firHelper InitializeFirebase");
    statusInitFir = 1;
    plat::Firebase* fb = plat::Firebase::current();
    if (!fb) return;
    eng::Dispatcher* dispatcher = &world().dispatcher();
    eng::Ref<FIRhelper> self(this);
    fb->setTokenRegistrationOnInitEnabled(true);
    tokenSub_ = fb->subscribeToken([dispatcher, self](const std::string& token) {
        dispatcher->post([self, token] {
            if (!self || token.empty()) return;
            self->gcm_id = token;
            PlayerPrefsBase::Instance().setString("get_gcm_id", token);
        });
    });
    messageSub_ = fb->subscribeMessage([dispatcher](const plat::MessageEvent& m) {
        dispatcher->post([m] {
            SdkUtil::logd("Receied a new message");
            if (!m.from.empty()) SdkUtil::logd("from: " + m.from + " " + m.rawData);
            SdkUtil::logd("data:");
            for (auto& [k, v] : m.data)
                SdkUtil::logd("  " + k + ": " + v);
        });
    });
    fb->fetch(0, [self](plat::FetchOutcome outcome) {
        if (self) self->onFetched(outcome);
    });
    fb->logLogin();
    replayQueue();
}

void FIRhelper::onFetched(plat::FetchOutcome outcome) {
    switch (outcome) {
        case plat::FetchOutcome::Canceled:
            SdkUtil::logd("Fetch canceled.");
            break;
        case plat::FetchOutcome::Faulted:
            SdkUtil::logd("Fetch encountered an error.");
            break;
        case plat::FetchOutcome::Completed:
            SdkUtil::logd("Fetch completed successfully!");
            break;
    }
    plat::Firebase* fb = plat::Firebase::current();
    if (!fb) return;
    // What is applied follows the configuration's own record of its last fetch.
    const plat::FetchInfo& info = fb->info();
    switch (info.status) {
        case plat::LastFetchStatus::Success: {
            SdkUtil::logd("Remote data loaded and ready (last fetch time " +
                          std::to_string(info.fetchTimeMillis) + ").");
            eng::Ref<FIRhelper> self(this);
            fb->activate([self](bool) {
                if (self) self->parserConfig();
            });
            break;
        }
        case plat::LastFetchStatus::Failure:
            if (info.reason == plat::FetchFailureReason::Throttled)
                SdkUtil::logd("Fetch throttled until " + std::to_string(info.throttledEndMillis));
            else if (info.reason == plat::FetchFailureReason::Error)
                SdkUtil::logd("Fetch failed for unknown reason");
            break;
        case plat::LastFetchStatus::Pending:
            SdkUtil::logd("Latest Fetch call still pending.");
            break;
    }
}

// --- Analytics facade ---------------------------------------------------------------

void FIRhelper::logEvent(const std::string& name) {
    FIRhelper* self = Instance();
    if (self && self->statusInitFir == 1) {
        if (auto* fb = plat::Firebase::current()) fb->logEvent(name);
    } else {
        listWaitLog().push_back(QueueLogFir{name, std::nullopt, QueueLogFir::kNoValue, {}});
        eng::log::debug("orvkit: firhelper memlog={}", name);
    }
    engineEvent(name);
    eng::log::debug("orvkit: fir log1 event={}", name);
}

void FIRhelper::logEvent(const std::string& name, const std::string& parameter, int value) {
    FIRhelper* self = Instance();
    if (self && self->statusInitFir == 1) {
        if (auto* fb = plat::Firebase::current()) fb->logEvent(name, parameter, value);
    } else {
        listWaitLog().push_back(QueueLogFir{name, parameter, value, {}});
        eng::log::debug("orvkit: firhelper memlog={}, param={}, int value={}", name, parameter, value);
    }
    plat::AnalyticsParam p;
    p.name = parameter;
    p.number = value;
    p.isNumber = true;
    engineEvent(name, {p});
    eng::log::debug("orvkit: fir log2 event={}", name);
}

void FIRhelper::logEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    FIRhelper* self = Instance();
    if (self && self->statusInitFir == 1) {
        if (auto* fb = plat::Firebase::current()) fb->logEvent(name, parameter, value);
    } else {
        listWaitLog().push_back(QueueLogFir{name, parameter, QueueLogFir::kNoValue, value});
        eng::log::debug("orvkit: firhelper memlog={}, param={}, string value={}", name, parameter, value);
    }
    plat::AnalyticsParam p;
    p.name = parameter;
    p.text = value;
    engineEvent(name, {p});
    eng::log::debug("orvkit: fir log3 event={}", name);
}

void FIRhelper::setUserProperty(const std::string& name, const std::string& property) {
    FIRhelper* self = Instance();
    if (self && self->statusInitFir == 1)
        if (auto* fb = plat::Firebase::current()) fb->setUserProperty(name, property);
}

void FIRhelper::replayQueue() {
    plat::Firebase* fb = plat::Firebase::current();
    std::vector<QueueLogFir> queue;
    queue.swap(listWaitLog());  // emptied also when a replay throws
    if (!fb) return;
    for (auto& e : queue) {
        if (e.nameevent.empty()) continue;
        if (e.vaInt == QueueLogFir::kNoValue) {
            if (!e.vaString.empty())
                fb->logEvent(e.nameevent, e.paramName.value_or(""), e.vaString);
            else
                fb->logEvent(e.nameevent);
        } else {
            fb->logEvent(e.nameevent, e.paramName.value_or(""), e.vaInt);
        }
    }
}

// --- Update decision ----------------------------------------------------------------

void FIRhelper::checkUpdate() {
    auto& p = PlayerPrefsBase::Instance();
    int V = p.getInt("update_ver", 1);
    int S = p.getInt("update_status", 0);
    int N = p.getInt("update_day_cf", 0);
    std::string G = p.getString("update_gameid", AppConfig::appid);
    std::string L = p.getString("update_link", "");
    std::string title = p.getString("update_title", "");
    std::string des = p.getString("update_des", "");
    int F = p.getInt("update_ver_show", 0);
    int I = p.getInt("update_day_install", -1);

    eng::Engine* engine = eng::Engine::current();
    if (!engine) return;
    int64_t now = SdkUtil::systemCurrentMiliseconds();
    eng::LocalDateTime today = engine->clock().local(now);
    int todayNumber = today.year * 365 + today.dayOfYear;
    int days = 0;
    if (I < 0)
        p.setInt("update_day_install", todayNumber);
    else
        days = todayNumber - I;
    if (V <= 0 || days < N) return;
    int64_t nowMinutes = now / 60000;
    if (S == 1)
        S = (nowMinutes - p.getInt("update_memtime_show", 0) > kUpdateRepeatMinutes || F <= 0) ? 1 : 0;
    if (S == 0 || (G.size() <= 3 && L.size() <= 10)) return;
    if (auto* sdk = SDKManager::Instance()) sdk->showUpdate(V, S, G, L, title, des);
    if (S == 1) {
        p.setInt("update_status", 0);
        p.setInt("update_ver_show", 1);
        p.setInt("update_memtime_show", int(nowMinutes));
    }
}

// --- Country check --------------------------------------------------------------------

void FIRhelper::checkCoty() {
    GameHelper* g = GameHelper::Instance();
    if (!g || g->countryCode != "cn") return;
    if (AdsLink* ads = AdsLink::current()) {
        eng::log::debug("orvkit: country cn: no ads in this process");
        ads->dropController();
        AdsLink::install(nullptr);
    }
}

void FIRhelper::checkcounty() {
    invoke("checkCoty", kCountryCheckDelay, [this] { checkCoty(); });
}

}  // namespace orvex::sdk
