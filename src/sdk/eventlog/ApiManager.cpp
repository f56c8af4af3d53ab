/*
 * Sends HTTP requests through the engine's web service and reports each reply through a Result
 * callback. The request methods are static and need no component: they fetch the service with
 * web() and wrap the callback with finish(), which turns a web reply into ok and text. The
 * component itself only keeps one registered instance in app state.
 */
#include "sdk/eventlog/ApiManager.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Web.h"
#include "foundation/util/AppState.h"

namespace Myapi {
namespace {

struct ApiState : eng::Service {
    eng::Ref<ApiManager> instance;
};

eng::Web* web() {
    eng::Engine* e = eng::Engine::current();
    return e ? &eng::installWeb(*e) : nullptr;
}

eng::Web::Callback finish(ApiManager::Result result) {
    return [result = std::move(result)](const eng::WebResult& r) {
        if (!r.ok()) {
            // A reply without error text is described by its status, so a 404 gives "HTTP/1.1
            // 404".
            std::string error = r.error.empty() ? "HTTP/1.1 " + std::to_string(r.status) : r.error;
            eng::log::debug("orvkit: {}={}", error, error);
            if (result) result(false, error);
            return;
        }
        eng::log::debug("Form upload complete!");
        if (result) result(true, r.body);
    };
}

}  // namespace

ApiManager* ApiManager::Instance() {
    return Drevak::appState<ApiState>().instance.get();
}

void ApiManager::onCreate() {
    auto& s = Drevak::appState<ApiState>();
    // A second instance removes its whole object and returns with first_ still false, so its
    // onDestroy leaves the registered one in place.
    if (s.instance && s.instance.get() != this) {
        world().destroy(&object());
        return;
    }
    s.instance = this;
    first_ = true;
}

void ApiManager::onDestroy() {
    if (first_) Drevak::appState<ApiState>().instance.reset();
}

void ApiManager::getRequest(const std::string& url, Result result) {
    eng::log::debug("orvkit: get request={}", url);
    if (auto* w = web()) w->get(url, finish(std::move(result)));
}

void ApiManager::postRequest(const std::string& url, Result result) {
    postRequest(url, std::string(), std::move(result));
}

void ApiManager::postRequest(const std::string& url, const std::string& data, Result result) {
    eng::log::debug("orvkit: postRequest={}", url);
    // The whole string is escaped as one value, so "&" and "=" inside data do not separate form
    // fields.
    if (auto* w = web()) w->postForm(url, eng::Web::escape(data), finish(std::move(result)));
}

void ApiManager::postBytes(const std::string& url, const std::string& bytes, Result result) {
    if (auto* w = web()) w->postBytes(url, bytes, "application/json", finish(std::move(result)));
}

void ApiManager::postRequest(const std::string& url, const std::map<std::string, std::string>& fields,
                             const std::map<std::string, std::string>& dicfiles, Result result) {
    std::vector<eng::WebFormPart> parts;
    for (auto& [name, value] : fields)
        parts.push_back(eng::WebFormPart{name, value, {}, {}, {}});
    // The server is given only the last part of the path as file name, "b.txt" for "/a/b.txt"; the
    // full path travels in the last member.
    for (auto& [name, path] : dicfiles)
        parts.push_back(eng::WebFormPart{
            name, {}, std::filesystem::path(path).filename().string(), "application/octet-stream", path});
    if (auto* w = web()) w->postMultipart(url, std::move(parts), finish(std::move(result)));
}

}  // namespace Myapi
