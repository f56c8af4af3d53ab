#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace Myapi {

/// The SDK's HTTP client. Each request ends in one call of its result (ok, text): the
/// response text when ok, else the error text. Requests run without blocking a frame;
/// results arrive on the main thread.
class ApiManager final : public eng::Component {
public:
    using Result = std::function<void(bool ok, const std::string& text)>;

    /// The first instance; else a shared client made on first use, so that events can be
    /// posted before the scene has one.
    static ApiManager* Instance();

    bool isLoading = false;

    static void getRequest(const std::string& url, Result result);
    static void postRequest(const std::string& url, Result result);
    /// A form POST of a string: the text URL-encoded as the body.
    static void postRequest(const std::string& url, const std::string& data, Result result);
    /// A POST of raw bytes as "application/json".
    static void postBytes(const std::string& url, const std::string& bytes, Result result);
    /// A multipart form: text fields, and files read from the given paths.
    static void postRequest(const std::string& url, const std::map<std::string, std::string>& fields,
                            const std::map<std::string, std::string>& dicfiles, Result result);

private:
    void onCreate() override;
    void onDestroy() override;
    bool first_ = false;
};

}  // namespace Myapi
