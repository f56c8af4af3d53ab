#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace orvex::sdk {

/// The calls of the house open-ad player, in slot order.
class MyAdsOpenIF {
public:
    virtual ~MyAdsOpenIF() = default;
    virtual void load(const std::string& path, bool isCache) = 0;
    /// Whether the player started the display.
    virtual bool show(const std::string& path, int flagBtNo, int isFull) = 0;
    virtual void loadAndShow(const std::string& path, bool isCache, int flagBtNo, int isFull) = 0;
};

/// The facade of the house open-ad player, as the scene object "MyAdsOpenBridge". The
/// player calls back on its Java thread; each callback is posted to AdsProcessCB and
/// raised here on the main loop, only while a bridge is registered.
class MyAdsOpenBridge final : public eng::Component {
public:
    static MyAdsOpenBridge* Instance();
    static inline std::vector<std::function<void()>> onLoaded, onOpen, onClose;
    static inline std::vector<std::function<void(const std::string&)>> onLoadFail;

    /// Loads a creative; a path of 4 characters or fewer fails with "Path not correct".
    void load(const std::string& path, bool isCache);
    bool show(const std::string& path, int flagBtNo, int isFull);
    void loadAndShow(const std::string& path, bool isCache, int flagBtNo, int isFull);

    bool onMessage(std::string_view method, std::string_view arg) override;
    /// Raises an event by the player's callback name ("onLoaded", "onLoadFail",
    /// "onStart", "onClose"); main loop.
    static void raise(std::string_view callback, const std::string& err);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::shared_ptr<MyAdsOpenIF> myAdsOpenIF;
    std::function<void()> release_;
};

}  // namespace orvex::sdk
