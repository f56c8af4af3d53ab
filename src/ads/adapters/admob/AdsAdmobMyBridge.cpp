/*
 * Carries an adapter's calls to the Java plug-in and brings the plug-in's outcomes back as events.
 * A call passes from the bridge to its proxy and on to the Java object. An outcome arrives by
 * name, either as a listener callback or as a message, is looked up in one table, queued on
 * AdsProcessCB and raised through the channel. Each bridge class has its own static channel, and
 * the bridge registered there is the one that is live. Because callbacks come in on another
 * thread, that pointer is atomic and the subscriber lists are guarded by a mutex.
 */
#include "ads/adapters/admob/AdsAdmobMyBridge.h"

#include <exception>

#include "ads/mediation/AdsPlugin.h"
#include "ads/mediation/AdsProcessCB.h"
#include "engine/core/Log.h"

namespace orvex::sdk {
namespace {

// Java names passed as plain text: the compiler cannot check them against the Java side, so the
// two must be changed together.
constexpr const char* kPluginClass = "orvex.plugin.myads.adsmob.AdsAdmobMy";
constexpr const char* kListener = "orvex.plugin.myads.adsmob.IFAdsAdmobMy";

// The two spellings under which one outcome can arrive, and the event both lead to.
struct Names {
    const char* callback;
    const char* message;
    AdmobEvent event;
};
// Names are compared exactly, so the odd spellings matter. The message name cannot be derived from
// the callback name: onFullLoaded pairs with iOSCBFullLoaded, but onFullLoadFail pairs with
// iOSCBonFullLoadFail.
constexpr Names kNames[] = {
    {"onBannerLoaded", "iOSCBBannerLoaded", AdmobEvent::BNLoaded},
    {"onBannerLoadFail", "iOSCBBannerLoadFail", AdmobEvent::BNLoadFail},
    {"onBannerClose", "iOSCBBannerClose", AdmobEvent::BNClose},
    {"onBannerOpen", "iOSCBBannerOpen", AdmobEvent::BNOpen},
    {"onBannerClick", "iOSCBBannerClick", AdmobEvent::BNClick},
    {"onBannerImpression", "iOSCBBannerImpression", AdmobEvent::BNImpression},
    {"onFullLoaded", "iOSCBFullLoaded", AdmobEvent::InterstitialLoaded},
    {"onFullLoadFail", "iOSCBonFullLoadFail", AdmobEvent::InterstitialLoadFail},
    {"onFullFailedToShow", "iOSCBFullFailedToShow", AdmobEvent::InterstitialFailedToShow},
    {"onFullShowed", "iOSCBFullShowed", AdmobEvent::InterstitialShowed},
    {"onFullDismissed", "iOSCBFullDismissed", AdmobEvent::InterstitialDismissed},
    {"onFullImpresstion", "iOSCBFullImpresstion", AdmobEvent::InterstitialImpresstion},
    {"onGiftLoaded", "iOSCBGiftLoaded", AdmobEvent::RewardLoaded},
    {"onGiftLoadFail", "iOSCBGiftLoadFail", AdmobEvent::RewardLoadFail},
    {"onGiftFailedToShow", "iOSCBGiftFailedToShow", AdmobEvent::RewardFailedToShow},
    {"onGiftShowed", "iOSCBGiftShowed", AdmobEvent::RewardShowed},
    {"onGiftDismissed", "iOSCBGiftDismissed", AdmobEvent::RewardDismissed},
    {"onGiftImpresstion", "iOSCBGiftImpresstion", AdmobEvent::RewardImpresstion},
    {"onGiftReward", "iOSCBGiftReward", AdmobEvent::RewardReward},
};

/// The platform proxy of one bridge stack: it implements the plug-in's listener and owns
/// the plug-in object it made. Its listener side runs on the plug-in's thread and only
/// reads the channel and posts.
class AdsAdmobMyAndroid final : public plat::JavaProxy, public AdsAdmobMyIF {
public:
    explicit AdsAdmobMyAndroid(AdmobChannel& channel) : JavaProxy(kListener), channel_(channel) {}

    /// Makes the plug-in object bound to the app's activity, with this as its listener.
    void connect(std::shared_ptr<AdsAdmobMyAndroid> self) {
        adsAdmobMy = makePlugin(kPluginClass, std::move(self), "ads admob plug-in");
    }

    plat::JavaValue invoke(std::string_view method, const plat::JavaArgs& args) override {
        // The first argument, if there is one, travels as the error text; a callback without
        // arguments gives an empty string.
        std::string err = args.empty() ? std::string() : args[0].asString();
        AdsAdmobBridge::onJavaCallback(channel_, method, err);
        return {};
    }

    void Initialize() override { call("Initialize"); }
    void setBannerPos(int pos, float dx) override { call("setBannerPos", pos, dx); }
    void showBanner(const std::string& id, int pos, bool iPad, float dx) override {
        call("showBanner", id, pos, iPad, dx);
    }
    void hideBanner() override { call("hideBanner"); }
    void loadFull(const std::string& id) override { call("loadFull", id); }
    bool showFull() override { return call<bool>("showFull"); }
    void loadGift(const std::string& id) override { call("loadGift", id); }
    bool showGift() override { return call<bool>("showGift"); }

    plat::JavaObject adsAdmobMy;

private:
    // The result type defaults to void; the two show calls ask for bool, because the adapter needs
    // to know about a refusal.
    template <class R = void, class... A>
    R call(std::string_view method, A&&... args) {
        return callPlugin<R>(adsAdmobMy, "ads admob", method, std::forward<A>(args)...);
    }
    AdmobChannel& channel_;
};

}  // namespace

// ---- channel ----------------------------------------------------------------------

int AdmobChannel::subscribe(AdmobEvent e, Handler h) {
    std::lock_guard lock(mutex_);
    // Ids are unique within one channel, and unsubscribe needs the same event together with the
    // id.
    int id = nextId_++;
    subs_[e].emplace_back(id, std::move(h));
    return id;
}

void AdmobChannel::unsubscribe(AdmobEvent e, int id) {
    std::lock_guard lock(mutex_);
    auto& list = subs_[e];
    std::erase_if(list, [id](auto& p) { return p.first == id; });
}

bool AdmobChannel::hasSubscriber(AdmobEvent e) const {
    std::lock_guard lock(mutex_);
    auto it = subs_.find(e);
    return it != subs_.end() && !it->second.empty();
}

// Handlers are copied under the lock and called after it is released. A handler may therefore
// subscribe or unsubscribe without deadlocking on the mutex, and one removed during the round is
// still called in that round.
void AdmobChannel::raise(AdmobEvent e, const std::string& err) const {
    std::vector<Handler> handlers;
    {
        std::lock_guard lock(mutex_);
        auto it = subs_.find(e);
        if (it == subs_.end()) return;
        for (auto& [id, h] : it->second)
            handlers.push_back(h);
    }
    for (auto& h : handlers)
        h(err);
}

// ---- bridge -----------------------------------------------------------------------

bool AdsAdmobBridge::eventOfCallback(std::string_view method, AdmobEvent& out) {
    for (auto& n : kNames)
        if (method == n.callback) {
            out = n.event;
            return true;
        }
    return false;
}

bool AdsAdmobBridge::eventOfMessage(std::string_view method, AdmobEvent& out) {
    for (auto& n : kNames)
        if (method == n.message) {
            out = n.event;
            return true;
        }
    return false;
}

void AdsAdmobBridge::onJavaCallback(AdmobChannel& channel, std::string_view method, const std::string& err) {
    AdmobEvent e;
    if (!eventOfCallback(method, e)) return;
    // No bridge in the scene, or nobody listening: the callback is dropped.
    if (!channel.instance.load() || !channel.hasSubscriber(e)) return;
    try {
        if (!AdsProcessCB::Exists()) return;
        // The channel is a static object of its bridge class, so the pointer stays good while the
        // task waits; the error text is copied for the same wait.
        AdmobChannel* ch = &channel;
        AdsProcessCB::Instance().Enqueue([ch, e, err] {
            // Checked again because the bridge may be destroyed between queuing and running.
            if (ch->instance.load()) ch->raise(e, err);
        });
    } catch (const std::exception&) {
        // The queue went with the scene.
    }
}

// The result says whether the name is known, not whether an event was queued: a known message
// returns true even when this bridge is not the registered one or nobody listens.
bool AdsAdmobBridge::onMessage(std::string_view method, std::string_view arg) {
    AdmobEvent e;
    if (!eventOfMessage(method, e)) return false;
    if (channel().instance.load() == this && channel().hasSubscriber(e)) {
        AdmobChannel* ch = &channel();
        std::string err(arg);
        AdsProcessCB::Instance().Enqueue([ch, e, err] { ch->raise(e, err); });
    }
    return true;
}

void AdsAdmobBridge::onCreate() {
    AdsAdmobBridge* none = nullptr;
    // Registers this bridge only if the slot is still empty. One that loses gets no proxy, so its
    // calls do nothing and its shows answer false.
    if (!channel().instance.compare_exchange_strong(none, this)) return;  // a later bridge stays inert
    object().setName(objectName());
    auto proxy = std::make_shared<AdsAdmobMyAndroid>(channel());
    // The proxy is handed a shared pointer to itself, which is why it is built first and connected
    // in a second step.
    proxy->connect(proxy);
    proxy_ = proxy;
    // The plug-in holds its listener: let go of the plug-in so that both can go.
    release_ = [proxy] { proxy->adsAdmobMy = plat::JavaObject(); };
}

void AdsAdmobBridge::onDestroy() {
    AdsAdmobBridge* self = this;
    // Clears the slot only if it holds this bridge, so destroying an inert one leaves the live one
    // registered.
    channel().instance.compare_exchange_strong(self, nullptr);
    if (release_) release_();
    // The stored function also holds the proxy, so it has to be dropped along with proxy_ for the
    // proxy to be freed.
    release_ = nullptr;
    proxy_.reset();
}

void AdsAdmobBridge::Initialize() {
    if (proxy_) proxy_->Initialize();
}
void AdsAdmobBridge::setBannerPos(int pos, float dx) {
    if (proxy_) proxy_->setBannerPos(pos, dx);
}
void AdsAdmobBridge::showBanner(const std::string& id, int pos, bool iPad, float dx) {
    if (proxy_) proxy_->showBanner(id, pos, iPad, dx);
}
void AdsAdmobBridge::hideBanner() {
    if (proxy_) proxy_->hideBanner();
}
void AdsAdmobBridge::loadFull(const std::string& id) {
    if (proxy_) proxy_->loadFull(id);
}
bool AdsAdmobBridge::showFull() {
    // Without a proxy the answer is false, which the adapter treats like a refusal.
    return proxy_ && proxy_->showFull();
}
void AdsAdmobBridge::loadGift(const std::string& id) {
    if (proxy_) proxy_->loadGift(id);
}
bool AdsAdmobBridge::showGift() {
    return proxy_ && proxy_->showGift();
}

AdmobChannel& AdsAdmobMyBridge::Channel() {
    // One channel per bridge class, built on first use, keeps the two adapters' events apart.
    static AdmobChannel channel;
    return channel;
}
AdsAdmobMyBridge* AdsAdmobMyBridge::Instance() {
    // The cast holds because only a bridge of this final class registers itself in this channel.
    return static_cast<AdsAdmobMyBridge*>(Channel().instance.load());
}
AdmobChannel& AdsAdmobMyLowBridge::Channel() {
    static AdmobChannel channel;
    return channel;
}
AdsAdmobMyLowBridge* AdsAdmobMyLowBridge::Instance() {
    return static_cast<AdsAdmobMyLowBridge*>(Channel().instance.load());
}

}  // namespace orvex::sdk
