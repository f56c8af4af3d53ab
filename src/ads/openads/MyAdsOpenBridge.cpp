/*
 * Forwards load and show calls to a Java player and fans its answers out to static listener lists.
 * Player callbacks enter through the proxy, are queued on AdsProcessCB and reach raise on the main
 * loop; onMessage feeds the same lists from the iOSCB names. onCreate claims the global pointer
 * and builds the proxy, and onDestroy gives both up. The lists are static, so subscriptions
 * outlast a bridge.
 */
#include "ads/openads/MyAdsOpenBridge.h"

#include <atomic>
#include <exception>

#include "ads/mediation/AdsPlugin.h"
#include "ads/mediation/AdsProcessCB.h"
#include "engine/core/Log.h"
#include "platform/Java.h"

namespace orvex::sdk {
namespace {

constexpr const char* kPlayerClass = "orvex.plugin.myopenads.MyAdsOpen";
constexpr const char* kListener = "orvex.plugin.myopenads.IFMyAdsOpen";
std::atomic<MyAdsOpenBridge*> g_instance{nullptr};

/// The Java proxy of the player: its listener side runs on the player's thread and only
/// posts to the main loop.
class MyAdsOpenAndroid final : public plat::JavaProxy, public MyAdsOpenIF {
public:
    MyAdsOpenAndroid() : JavaProxy(kListener) {}
    // The proxy has to be handed over as a shared_ptr to itself, which does not exist yet inside
    // the constructor, hence this second step.
    void connect(std::shared_ptr<MyAdsOpenAndroid> self) {
        myOpenAds = makePlugin(kPlayerClass, std::move(self), "house open-ad player");
    }
    plat::JavaValue invoke(std::string_view method, const plat::JavaArgs& args) override {
        std::string err = args.empty() ? std::string() : args[0].asString();
        // The queued lambda runs after invoke has returned, so it needs owned copies rather than
        // the caller's view.
        std::string name(method);
        // An exception while queuing ends here and does not reach the Java caller; that callback
        // is dropped.
        try {
            if (!AdsProcessCB::Exists()) return {};
            AdsProcessCB::Instance().Enqueue([name, err] {
                // Tested when the task runs, since the bridge can be destroyed between posting and
                // running.
                if (g_instance.load()) MyAdsOpenBridge::raise(name, err);
            });
        } catch (const std::exception&) {
        }
        return {};
    }
    void load(const std::string& path, bool isCache) override { call("load", path, isCache); }
    bool show(const std::string& path, int flagBtNo, int isFull) override {
        return call<bool>("show", path, flagBtNo, isFull);
    }
    void loadAndShow(const std::string& path, bool isCache, int flagBtNo, int isFull) override {
        call("loadAndShow", path, isCache, flagBtNo, isFull);
    }
    plat::JavaObject myOpenAds;

private:
    template <class R = void, class... A>
    R call(std::string_view method, A&&... args) {
        return callPlugin<R>(myOpenAds, "house open ad", method, std::forward<A>(args)...);
    }
};

template <class L, class... A>
void fire(const L& list, A&&... args) {
    // Iterating over a copy lets a listener change the list while it is being called; a listener
    // added that way first hears the next event.
    auto copy = list;
    for (auto& f : copy)
        if (f) f(args...);
}

}  // namespace

MyAdsOpenBridge* MyAdsOpenBridge::Instance() {
    return g_instance.load();
}

void MyAdsOpenBridge::onCreate() {
    MyAdsOpenBridge* none = nullptr;
    // A second bridge loses this exchange and keeps a null player, so its show returns false.
    if (!g_instance.compare_exchange_strong(none, this)) return;
    object().setName("MyAdsOpenBridge");
    auto proxy = std::make_shared<MyAdsOpenAndroid>();
    proxy->connect(proxy);
    myAdsOpenIF = proxy;
    // Captures the concrete proxy, because the interface pointer gives no access to myOpenAds.
    release_ = [proxy] { proxy->myOpenAds = plat::JavaObject(); };
}

void MyAdsOpenBridge::onDestroy() {
    MyAdsOpenBridge* self = this;
    // Clears the pointer only if it is this bridge, so destroying a surplus one leaves the
    // registered one in place.
    g_instance.compare_exchange_strong(self, nullptr);
    if (release_) release_();
    release_ = nullptr;
    myAdsOpenIF.reset();
}

void MyAdsOpenBridge::raise(std::string_view callback, const std::string& err) {
    if (callback == "onLoaded")
        fire(onLoaded);
    else if (callback == "onLoadFail")
        fire(onLoadFail, err);
    else if (callback == "onStart")
        fire(onOpen);
    else if (callback == "onClose")
        fire(onClose);
}

void MyAdsOpenBridge::load(const std::string& path, bool isCache) {
    // "a.mp" has 4 characters and fires onLoadFail before load returns; "a.mp4" has 5 and goes to
    // the player.
    if (path.size() > 4) {
        if (myAdsOpenIF) myAdsOpenIF->load(path, isCache);
        return;
    }
    fire(onLoadFail, std::string("Path not correct"));
}

bool MyAdsOpenBridge::show(const std::string& path, int flagBtNo, int isFull) {
    // Without a player the answer is false.
    return myAdsOpenIF && myAdsOpenIF->show(path, flagBtNo, isFull);
}

void MyAdsOpenBridge::loadAndShow(const std::string& path, bool isCache, int flagBtNo, int isFull) {
    if (myAdsOpenIF) myAdsOpenIF->loadAndShow(path, isCache, flagBtNo, isFull);
}

bool MyAdsOpenBridge::onMessage(std::string_view method, std::string_view arg) {
    if (method == "iOSCBLoaded")
        fire(onLoaded);
    else if (method == "iOSCBLoadFail")
        fire(onLoadFail, std::string(arg));
    else if (method == "iOSCBOpen")
        fire(onOpen);
    else if (method == "iOSCBClose")
        fire(onClose);
    else
        return false;
    return true;
}

}  // namespace orvex::sdk
