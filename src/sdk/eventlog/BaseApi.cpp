/*
 * Routes web answers back to API clients by request id, reads gift-code answers from JSON, and
 * converts log records to and from a short text. A request goes out through ApiManager with a
 * callback from deliver(), which calls the client's onLoadOk or onLoadErr. For gift codes these
 * end in the callback stored under the id.
 */
#include "sdk/eventlog/BaseApi.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "foundation/util/AppState.h"
#include "foundation/util/SdkUtil.h"
#include "sdk/eventlog/ApiManager.h"

namespace Myapi {
namespace {

// Holds the owning pointers; requests in flight keep only weak ones.
struct ApiListState : eng::Service {
    std::vector<std::shared_ptr<BaseApi>> list;
};

/// The answer goes to the client only while it still exists.
ApiManager::Result deliver(std::weak_ptr<BaseApi> client, int64_t idRequest) {
    return [client = std::move(client), idRequest](bool ok, const std::string& text) {
        // The locked pointer keeps the client alive until its handler returns.
        auto api = client.lock();
        if (!api) return;
        if (api->isLogContent) eng::log::debug("orvkit: apicontent={}", text);
        if (ok)
            api->onLoadOk(idRequest, text);
        else
            api->onLoadErr(idRequest, text);
    };
}

// Reverses name(). A new kind must join this list, or LogOb::fromText will reject records that
// carry it.
std::optional<MyEventLog> kindNamed(std::string_view n) {
    for (MyEventLog k : {MyEventLog::login, MyEventLog::logLevel, MyEventLog::logResource,
                         MyEventLog::logSessionMode, MyEventLog::logAd, MyEventLog::logDie})
        if (n == name(k)) return k;
    return std::nullopt;
}

template <class T>
bool whole(std::string_view s, T& out) {
    // The number must fill the whole text: "12x" stops early and fails, as do an empty string and
    // a value too large for T.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::vector<std::shared_ptr<BaseApi>>& BaseApi::listApi() {
    return Drevak::appState<ApiListState>().list;
}

void BaseApi::GetRequest(int64_t idRequest, const std::string& url) {
    // self_ is set by checkApi, so a client made any other way would get no answers.
    ApiManager::getRequest(url, deliver(self_, idRequest));
}

void BaseApi::PostRequest(int64_t idRequest, const std::string& url, const std::string& data) {
    ApiManager::postRequest(url, data, deliver(self_, idRequest));
}

void from_json(const nlohmann::json& j, GiftCodeRewardOb& r) {
    r.amount = j.value("amount", 0);
    r.type = j.value("type", std::string());
}

void from_json(const nlohmann::json& j, GiftCodeOb& g) {
    // The throw is caught in SingleTonApi::onLoadOk and becomes OnError. Absent members take the
    // defaults below, while one of the wrong type throws as well.
    if (!j.is_object()) throw std::runtime_error("a gift code answer is a JSON object");
    g.message = j.value("message", std::string());
    g.status = j.value("status", 0);
    g.rewards = j.value("rewards", std::vector<GiftCodeRewardOb>{});
}

void GiftCodeAPI::check(const std::string& code, Callback cb) {
    int64_t id = orvex::sdk::SdkUtil::systemCurrentMiliseconds();
    // Stored before the request goes out, so the answer finds its callback however early it comes.
    callbacks[id] = std::move(cb);
    // The gift-code service has no address in this build; the answer is the client's error.
    PostRequest(id, "", code);
}

// With id 7, two tries, parameters a=1 and b=2 and data x this gives "7,K,2,p:a=1&b=2,d:x", K
// being the kind's name. Nothing is escaped: fromText restores the same record only if keys hold
// no "=", and neither keys nor values hold "&" or ",d:". Data may hold anything, since it runs to
// the end.
std::string LogOb::toText() const {
    std::string s = std::to_string(idlog) + "," + name(eventLog) + "," + std::to_string(countTry);
    if (!param.empty()) {
        s += ",p:";
        for (size_t i = 0; i < param.size(); ++i)
            s += (i ? "&" : "") + param[i].first + "=" + param[i].second;
    }
    if (!data.empty()) s += ",d:" + data;
    return s;
}

std::optional<LogOb> LogOb::fromText(const std::string& text) {
    std::string_view s(text);
    size_t c1 = s.find(',');
    // Tests c1 first because npos + 1 wraps to 0 and would find a comma from the start.
    size_t c2 = c1 == s.npos ? s.npos : s.find(',', c1 + 1);
    if (c2 == s.npos) return std::nullopt;
    LogOb o;
    auto kind = kindNamed(s.substr(c1 + 1, c2 - c1 - 1));
    std::string_view rest = s.substr(c2 + 1);
    // The tries run up to the parameters or the data, whichever comes first.
    size_t end = std::min(rest.find(",p:"), rest.find(",d:"));
    // With neither part present end is npos, and the whole rest must be the number of tries.
    if (!kind || !whole(s.substr(0, c1), o.idlog) || !whole(rest.substr(0, end), o.countTry))
        return std::nullopt;
    o.eventLog = *kind;
    // Skips the comma, so tail starts with "p:" or "d:".
    std::string_view tail = end == rest.npos ? std::string_view() : rest.substr(end + 1);
    if (tail.starts_with("p:")) {
        size_t pend = tail.find(",d:");
        // The length is pend - 2 because the pairs start after "p:". In "p:a=1&b=2,d:x" pend is 9,
        // which leaves the seven characters "a=1&b=2".
        std::string_view pairs = tail.substr(2, pend == tail.npos ? tail.npos : pend - 2);
        for (size_t at = 0;;) {
            size_t amp = pairs.find('&', at);
            std::string_view kv = pairs.substr(at, amp == pairs.npos ? pairs.npos : amp - at);
            // Splits at the first "=", so a value may contain more of them; a piece without one
            // becomes a key with an empty value.
            size_t eq = kv.find('=');
            o.param.emplace_back(std::string(kv.substr(0, eq)),
                                 eq == kv.npos ? std::string() : std::string(kv.substr(eq + 1)));
            if (amp == pairs.npos) break;
            at = amp + 1;
        }
        tail = pend == tail.npos ? std::string_view() : tail.substr(pend + 1);
    }
    if (tail.starts_with("d:")) o.data = std::string(tail.substr(2));
    return o;
}

}  // namespace Myapi
