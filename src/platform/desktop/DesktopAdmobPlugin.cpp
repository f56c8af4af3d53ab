/*
 * Plays the ad plug-in by answering method names with placeholder ads and reporting each outcome
 * to the listener. A load marks a full or gift ad as ready, a show uses that mark up, and the
 * screen's closures then report the steps of the show. Callbacks are posted to the object's own
 * thread, so the listener does not run inside the call that caused them.
 */
#include "platform/desktop/DesktopAdmobPlugin.h"

#include "engine/core/Log.h"
#include "platform/desktop/DesktopMaxSdk.h"
#include "platform/desktop/PretendAdScreen.h"

#include <mutex>
#include <vector>

namespace plat {
namespace {
std::mutex g_liveMutex;
std::vector<std::weak_ptr<DesktopAdmobPlugin>> g_live;
}  // namespace

void DesktopAdmobPlugin::flushAll() {
    std::vector<std::shared_ptr<DesktopAdmobPlugin>> live;
    {
        // The lock covers just the copying of strong references. Flushing under it could deadlock,
        // because a listener that calls a new plug-in object makes that object register under the
        // same mutex.
        std::lock_guard lock(g_liveMutex);
        std::erase_if(g_live, [](auto& w) { return w.expired(); });
        for (auto& w : g_live)
            if (auto p = w.lock()) live.push_back(p);
    }
    for (auto& p : live)
        p->flush();
}

DesktopAdmobPlugin::DesktopAdmobPlugin(const JavaArgs& args) : JavaInstance(kClass) {
    // Fails as Java would for a constructor that does not exist. The second argument is the
    // listener; a null one is accepted, and callback() then drops its messages.
    if (args.size() < 2) throw JavaException(java_errors::kNoMethod, std::string(kClass) + ".<init>(?)");
    listener_ = args[1].asProxy();
    ++made;
}

void DesktopAdmobPlugin::callback(std::string method, std::string err, bool withErr) {
    std::shared_ptr<JavaProxy> listener = listener_;
    if (!listener) return;
    // The action holds the listener itself and not the plug-in, so a posted callback does not need
    // the plug-in to stay alive. withErr is separate from err so that an empty error text can
    // still be passed as an argument.
    thread_.post([listener, method = std::move(method), err = std::move(err), withErr] {
        if (withErr)
            listener->call(method, err);
        else
            listener->call(method);
    });
}

bool DesktopAdmobPlugin::show(bool full) {
    bool& loaded = full ? fullLoaded_ : giftLoaded_;
    // A scripted refusal leaves the ad loaded, so a later show can still use it.
    if (!loaded || refuseShows.load()) return false;
    // Cleared before the script is consulted, so a failed display uses up the ad too and another
    // load is needed.
    loaded = false;
    if (adsModeFor(full ? fullUnit_ : giftUnit_) == AdsMode::FailShow) {
        callback(full ? "onFullFailedToShow" : "onGiftFailedToShow", "Display failed", true);
        // True means the show was accepted; the failure reaches the listener through the callback.
        return true;
    }
    // The screen may keep these closures after the plug-in is gone, so they hold it weakly and do
    // nothing once it has expired.
    std::weak_ptr<DesktopAdmobPlugin> weak = weak_from_this();
    auto later = [weak](const char* method) {
        return [weak, method] {
            if (auto self = weak.lock()) self->callback(method);
        };
    };
    auto& screen = PretendAdScreen::current();
    if (full) {
        screen.showInterstitial(
            [weak] {
                if (auto self = weak.lock()) {
                    self->callback("onFullShowed");
                    self->callback("onFullImpresstion");
                }
            },
            later("onFullDismissed"));
    } else {
        screen.showRewarded(
            [weak] {
                if (auto self = weak.lock()) {
                    self->callback("onGiftShowed");
                    self->callback("onGiftImpresstion");
                }
            },
            later("onGiftReward"), later("onGiftDismissed"));
    }
    return true;
}

JavaValue DesktopAdmobPlugin::call(std::string_view method, const JavaArgs& args) {
    // Done at the first call because weak_from_this() is still empty in the constructor. An object
    // that was never called has posted nothing, so flushAll() misses nothing by not knowing it.
    if (!registered_) {
        registered_ = true;
        std::lock_guard lock(g_liveMutex);
        g_live.push_back(weak_from_this());
    }
    if (method == "Initialize") {
        initialized_ = true;
        return {};
    }
    if (method == "setBannerPos") {
        auto& screen = PretendAdScreen::current();
        // A hidden banner stays hidden and the position is not stored; showBanner brings its own.
        if (screen.bannerVisible()) screen.showBanner(args.at(0).asInt() == 0);
        return {};
    }
    if (method == "showBanner") {
        // asString() returns a temporary, whose life this const reference extends to the end of
        // the block.
        const std::string& unit = args.at(0).asString();
        countLoad(unit);
        if (adsModeFor(unit) == AdsMode::None) {
            callback("onBannerLoadFail", "No fill", true);
            return {};
        }
        PretendAdScreen::current().showBanner(args.at(1).asInt() == 0);
        callback("onBannerLoaded");
        callback("onBannerImpression");
        return {};
    }
    if (method == "hideBanner") {
        PretendAdScreen::current().hideBanner();
        return {};
    }
    if (method == "loadFull" || method == "loadGift") {
        bool full = method == "loadFull";
        const std::string& unit = args.at(0).asString();
        countLoad(unit);
        (full ? fullUnit_ : giftUnit_) = unit;
        // Only None stops a load. A FailShow unit loads normally and fails in show(), which looks
        // up the mode by the unit stored above.
        if (adsModeFor(unit) == AdsMode::None) {
            callback(full ? "onFullLoadFail" : "onGiftLoadFail", "No fill", true);
            return {};
        }
        (full ? fullLoaded_ : giftLoaded_) = true;
        callback(full ? "onFullLoaded" : "onGiftLoaded");
        return {};
    }
    if (method == "showFull") return show(true);
    if (method == "showGift") return show(false);
    noSuchMethod(method);
}

}  // namespace plat
