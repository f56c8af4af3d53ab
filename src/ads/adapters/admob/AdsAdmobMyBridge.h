#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "platform/Java.h"

namespace orvex::sdk {

/// The AdMob plug-in's outcomes, one per listener callback.
enum class AdmobEvent {
    BNLoaded,
    BNLoadFail,
    BNClose,
    BNOpen,
    BNClick,
    BNImpression,
    InterstitialLoaded,
    InterstitialLoadFail,
    InterstitialFailedToShow,
    InterstitialShowed,
    InterstitialDismissed,
    InterstitialImpresstion,
    RewardLoaded,
    RewardLoadFail,
    RewardFailedToShow,
    RewardShowed,
    RewardDismissed,
    RewardImpresstion,
    RewardReward,
};

/// The calls an AdMob adapter makes of its plug-in, in slot order.
class AdsAdmobMyIF {
public:
    virtual ~AdsAdmobMyIF() = default;
    virtual void Initialize() = 0;
    virtual void setBannerPos(int pos, float dxCenter) = 0;
    virtual void showBanner(const std::string& adsId, int pos, bool iPad, float dxCenter) = 0;
    virtual void hideBanner() = 0;
    virtual void loadFull(const std::string& adsId) = 0;
    /// Whether the plug-in started the display.
    virtual bool showFull() = 0;
    virtual void loadGift(const std::string& adsId) = 0;
    virtual bool showGift() = 0;
};

/// One bridge stack's class-wide state: the registered bridge and the event lists. Each
/// bridge class has its own.
struct AdmobChannel {
    using Handler = std::function<void(const std::string& err)>;
    std::atomic<class AdsAdmobBridge*> instance{nullptr};

    /// Adds a subscriber; safe from any thread. Returns its id.
    int subscribe(AdmobEvent e, Handler h);
    void unsubscribe(AdmobEvent e, int id);
    bool hasSubscriber(AdmobEvent e) const;
    /// Calls the subscribers the event has now (main loop).
    void raise(AdmobEvent e, const std::string& err) const;

private:
    mutable std::mutex mutex_;
    std::map<AdmobEvent, std::vector<std::pair<int, Handler>>> subs_;
    int nextId_ = 1;
};

/// The scene component between an AdMob adapter and its own plug-in object. It owns the
/// platform proxy, forwards the adapter's calls, and turns the plug-in's listener
/// callbacks (on a Java thread) into the channel's events, raised on the main loop
/// through AdsProcessCB in the order reported. The first bridge of each class is its
/// Instance; a later one stays inert.
class AdsAdmobBridge : public eng::Component {
public:
    void Initialize();
    void setBannerPos(int pos, float dxCenter);
    void showBanner(const std::string& adsId, int pos, bool iPad, float dxCenter);
    void hideBanner();
    void loadFull(const std::string& adsId);
    bool showFull();
    void loadGift(const std::string& adsId);
    bool showGift();

    /// A listener callback by its Java name ("onFullLoaded"); any thread. Posts the event
    /// when it has a subscriber; otherwise drops it.
    static void onJavaCallback(AdmobChannel& channel, std::string_view method, const std::string& err);
    /// The event of a listener callback's Java name, or false.
    static bool eventOfCallback(std::string_view method, AdmobEvent& out);
    /// The event of a native message's name ("iOSCBFullLoaded"), or false.
    static bool eventOfMessage(std::string_view method, AdmobEvent& out);

    bool onMessage(std::string_view method, std::string_view arg) override;
    AdsAdmobMyIF* proxy() const { return proxy_.get(); }

protected:
    virtual AdmobChannel& channel() const = 0;
    virtual const char* objectName() const = 0;
    void onCreate() override;
    void onDestroy() override;

private:
    std::shared_ptr<AdsAdmobMyIF> proxy_;
    std::function<void()> release_;
};

/// The bridge of the primary AdMob adapter, reached as "AdsAdmobMyBridge".
class AdsAdmobMyBridge final : public AdsAdmobBridge {
public:
    static AdmobChannel& Channel();
    static AdsAdmobMyBridge* Instance();

protected:
    AdmobChannel& channel() const override { return Channel(); }
    const char* objectName() const override { return "AdsAdmobMyBridge"; }
};

/// The bridge of the second AdMob adapter, reached as "AdsAdmobMyLowBridge"; a second,
/// independent plug-in object.
class AdsAdmobMyLowBridge final : public AdsAdmobBridge {
public:
    static AdmobChannel& Channel();
    static AdsAdmobMyLowBridge* Instance();

protected:
    AdmobChannel& channel() const override { return Channel(); }
    const char* objectName() const override { return "AdsAdmobMyLowBridge"; }
};

}  // namespace orvex::sdk
