#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/eventlog/LogEventApi.h"

namespace Myapi {

/// A client of request-id calls to the maker's server: each request carries an id, and
/// its answer comes back to onLoadOk or onLoadErr with that id.
class BaseApi {
public:
    virtual ~BaseApi() = default;
    virtual void onLoadOk(int64_t idRequest, const std::string& text) = 0;
    virtual void onLoadErr(int64_t idRequest, const std::string& text) = 0;

    void GetRequest(int64_t idRequest, const std::string& url);
    void PostRequest(int64_t idRequest, const std::string& url, const std::string& data);

    bool isLogContent = true;  ///< log each answer's text

    /// The clients made so far; each kind is made once.
    static std::vector<std::shared_ptr<BaseApi>>& listApi();

protected:
    std::weak_ptr<BaseApi> self_;
    template <class T>
    friend std::shared_ptr<T> checkApi();
};

/// The client of kind T, made and listed on first use.
template <class T>
std::shared_ptr<T> checkApi() {
    for (auto& a : BaseApi::listApi())
        if (auto t = std::dynamic_pointer_cast<T>(a)) return t;
    auto t = std::make_shared<T>();
    t->self_ = t;
    BaseApi::listApi().push_back(t);
    return t;
}

/// A client whose answers are JSON objects read into R; callers wait on callbacks kept
/// by request id.
template <class T, class R>
class SingleTonApi : public BaseApi {
public:
    using Callback = std::function<void(std::optional<R>)>;

    virtual void OnError(int64_t idRequest, const std::string& error) = 0;
    virtual void Process(int64_t idRequest, const R& result) = 0;

    static std::shared_ptr<T> Instance() { return checkApi<T>(); }

    void onLoadOk(int64_t idRequest, const std::string& text) override {
        std::optional<R> result;
        std::string error;
        try {
            result = nlohmann::json::parse(text).get<R>();
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (result)
            Process(idRequest, *result);
        else
            OnError(idRequest, error);
    }
    void onLoadErr(int64_t idRequest, const std::string& text) override { OnError(idRequest, text); }

protected:
    /// Hands the answer to the request's callback, once.
    void answer(int64_t idRequest, std::optional<R> result) {
        auto it = callbacks.find(idRequest);
        if (it == callbacks.end()) return;
        Callback cb = std::move(it->second);
        callbacks.erase(it);
        if (cb) cb(std::move(result));
    }
    std::map<int64_t, Callback> callbacks;
};

struct GiftCodeRewardOb {
    int amount = 0;
    std::string type;
};

/// The server's answer to a gift code.
struct GiftCodeOb {
    std::string message;
    std::vector<GiftCodeRewardOb> rewards;
    int status = 0;
};
void from_json(const nlohmann::json& j, GiftCodeRewardOb& r);
void from_json(const nlohmann::json& j, GiftCodeOb& g);

/// Checks a gift code with the server.
class GiftCodeAPI final : public SingleTonApi<GiftCodeAPI, GiftCodeOb> {
public:
    void check(const std::string& code, Callback cb);
    void Process(int64_t idRequest, const GiftCodeOb& result) override { answer(idRequest, result); }
    void OnError(int64_t idRequest, const std::string&) override { answer(idRequest, std::nullopt); }
};

/// One logged event in its short text form: "id,kind,tries", then ",p:" and the
/// parameters as key=value joined by "&", then ",d:" and the data.
struct LogOb {
    int64_t idlog = 0;
    MyEventLog eventLog = MyEventLog::login;
    std::vector<std::pair<std::string, std::string>> param;
    std::string data;
    int countTry = 0;

    std::string toText() const;
    static std::optional<LogOb> fromText(const std::string& text);
};

}  // namespace Myapi
