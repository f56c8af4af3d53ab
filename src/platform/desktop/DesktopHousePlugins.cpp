/*
 * Answers three kinds of advert request with local placeholders: the house open-ad player,
 * GameUtil's advertising methods and in-game billboards. The first two are reached by class name
 * through JavaBackend, billboards through the installed AdmixService. Full-screen adverts go to
 * PretendAdScreen, whose callbacks are posted to an SdkThread and from there reach the Java
 * listener or NativeMessages. The advert mode is read afresh at each load, show and billboard
 * answer, so a changed mode takes effect without installing anything again.
 */
#include "platform/desktop/DesktopHousePlugins.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "ads/billboards/AdmixPlacement.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "platform/NativeMessages.h"
#include "platform/desktop/DesktopMaxSdk.h"
#include "platform/desktop/JavaBackend.h"
#include "platform/desktop/PretendAdScreen.h"
#include "platform/desktop/SdkThread.h"

namespace plat {
namespace {

// ---- house open-ad player ---------------------------------------------------------

class HouseOpenAdPlayer final : public JavaInstance, public std::enable_shared_from_this<HouseOpenAdPlayer> {
public:
    explicit HouseOpenAdPlayer(const JavaArgs& args) : JavaInstance("orvex.plugin.myopenads.MyAdsOpen") {
        // args[0] goes unread and args[1] is the listener, so a shorter list is refused as a
        // missing constructor before it is indexed.
        if (args.size() < 2) throw JavaException(java_errors::kNoMethod, "MyAdsOpen.<init>(?)");
        listener_ = args[1].asProxy();
    }

    JavaValue call(std::string_view method, const JavaArgs& args) override {
        if (method == "load") {
            load(args.at(0).asString());
            return {};
        }
        if (method == "show") return show(args.at(0).asString());
        if (method == "loadAndShow") {
            load(args.at(0).asString());
            // load has settled loaded_ by the time it returns, so show can follow at once; only
            // the listener's callbacks wait for the thread.
            show(args.at(0).asString());
            return {};
        }
        noSuchMethod(method);
    }

private:
    /// Reads the creative as bytes; nothing in it is interpreted, let alone run.
    static bool readable(const std::string& path) {
        // With an error_code, a path that cannot be examined counts as unreadable instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return false;
        std::ifstream in(path, std::ios::binary);
        char c;
        // One byte is enough to tell: an empty file fails the first get.
        return bool(in.get(c));
    }
    void tell(std::string method, std::string err = {}, bool withErr = false) {
        // The task takes its own reference to the listener and does not capture the player, so it
        // needs nothing of the player when it runs.
        auto listener = listener_;
        thread_.post([listener, method = std::move(method), err = std::move(err), withErr] {
            withErr ? listener->call(method, err) : listener->call(method);
        });
    }
    void load(const std::string& path) {
        // "none" is a phone on which no advert fills, the house's own included.
        if (deviceAdsMode() == AdsMode::None) {
            // Also cancels an earlier successful load, so a later show is refused.
            loaded_ = false;
            tell("onLoadFail", "No fill", true);
            return;
        }
        loaded_ = readable(path);
        loaded_ ? tell("onLoaded") : tell("onLoadFail", "Creative missing or empty", true);
    }
    bool show(const std::string& path) {
        // The file is tested again because it may have gone since the load. A show leaves loaded_
        // set, so one load serves several shows.
        if (!loaded_ || !readable(path) || deviceAdsMode() == AdsMode::FailShow) return false;
        // The screen's callbacks may outlive the player: a weak pointer neither keeps it alive nor
        // dangles. It works only because defineInstances makes the player with make_shared.
        std::weak_ptr<HouseOpenAdPlayer> weak = weak_from_this();
        PretendAdScreen::current().showInterstitial(
            [weak] {
                if (auto s = weak.lock()) s->tell("onStart");
            },
            [weak] {
                if (auto s = weak.lock()) s->tell("onClose");
            });
        return true;
    }
    std::shared_ptr<JavaProxy> listener_;
    bool loaded_ = false;
    // Declared last and so destroyed first, while listener_ still exists.
    SdkThread thread_;
};

// ---- platform app-open ad and consent form ----------------------------------------

struct AppOpenState {
    std::mutex mutex;
    // Showing is allowed from the start; configAppOpenAd is the one call that must come before the
    // first show.
    bool configured = false, allow = true;
};
AppOpenState& appOpen() {
    static AppOpenState s;
    return s;
}
// One thread, made at first use, carries all the GameUtil messages.
SdkThread& gameUtilThread() {
    static SdkThread t;
    return t;
}
constexpr const char* kConsent = "CPdesktop0consent0string";  ///< made up; longer than 10

// ---- billboards -------------------------------------------------------------------

std::shared_ptr<eng::Sprite> billboardPicture() {
    // A paper board marked "AD" with a play mark: plainly an advert slot. Its pivot is the
    // bottom left, as the billboard faces place every picture.
    std::string error;
    auto sprite = eng::Sprite::load("art/ads/billboard_advert.svg?pivot=0,0", error);
    if (!sprite) eng::log::error("pretend billboard service: {}", error);
    return sprite;
}

class DesktopAdmix final : public orvex::sdk::AdmixService {
public:
    void request(const std::string&, Answer answer) override {
        eng::Engine* engine = eng::Engine::current();
        if (!engine) return;
        // As the service answers: a frame later, on the main loop.
        engine->world().dispatcher().post([answer = std::move(answer), this] {
            // The mode is read when the answer is due, not when the request was made.
            if (deviceAdsMode() == AdsMode::None) {
                answer(nullptr);
                return;
            }
            // Loaded at the first fill and then shared by later answers. A failed load leaves
            // picture_ empty, so the game gets the same null as for no fill and the next request
            // tries again.
            if (!picture_) picture_ = billboardPicture();
            answer(picture_);
        });
    }
    void setConsent(const std::string& consent) override {
        std::lock_guard lock(mutex_);
        consent_ = consent;
    }

private:
    std::mutex mutex_;
    std::string consent_;
    std::shared_ptr<eng::Sprite> picture_;
};
// Owned here, since the service registry is handed a plain pointer.
std::unique_ptr<DesktopAdmix> g_admix;

}  // namespace

void defineHouseOpenAdPlayer(JavaBackend& java) {
    java.defineInstances<HouseOpenAdPlayer>("orvex.plugin.myopenads.MyAdsOpen");
}

JavaValue gameUtilAdsCall(std::string_view method, const JavaArgs& args, bool& handled) {
    // Assumed true and cleared only at the end, because an empty JavaValue is also the normal
    // answer of the methods that return nothing.
    handled = true;
    AppOpenState& s = appOpen();
    if (method == "configAppOpenAd") {
        std::lock_guard lock(s.mutex);
        s.configured = true;
        return {};
    }
    if (method == "isOpenAdLoaded") {
        std::lock_guard lock(s.mutex);
        // In FailShow this still says true while showAppOpenAd shows nothing: the advert fills,
        // then fails its show.
        return s.configured && deviceAdsMode() != AdsMode::None;
    }
    if (method == "setAllowShowOpen") {
        std::lock_guard lock(s.mutex);
        s.allow = args.at(0).asBool();
        return {};
    }
    if (method == "showAppOpenAd") {
        bool first = !args.empty() && args[0].asBool();
        {
            // The lock covers the checks only and is released before the screen is called, so no
            // screen code runs while s.mutex is held.
            std::lock_guard lock(s.mutex);
            if (!s.configured || !s.allow || deviceAdsMode() != AdsMode::Fill) return {};
        }
        PretendAdScreen::current().showInterstitial(
            [first] {
                // The open message goes out only when the caller passed true; a missing argument
                // counts as false. The close message is sent either way.
                if (first)
                    gameUtilThread().post([] {
                        NativeMessages::send("GameAdsHelperBridge", "onShowOpenNative", "onFirstAdOpen");
                    });
            },
            [] {
                gameUtilThread().post(
                    [] { NativeMessages::send("GameAdsHelperBridge", "onShowOpenNative", "onAdClose"); });
            });
        return {};
    }
    if (method == "ShowconsentCMP") {
        // Both messages share one task, which fixes their order: the form is reported as shown
        // before its consent string arrives.
        gameUtilThread().post([] {
            NativeMessages::send("GameAdsHelperBridge", "AndroidCBOnShowCMP", "");
            NativeMessages::send("GameAdsHelperBridge", "AndroidCBCMP", kConsent);
        });
        return {};
    }
    handled = false;
    return {};
}

constexpr const char* kGameUtil = "orvex.plugin.util.GameUtil";

void defineGameUtilAds(JavaBackend& java) {
    constexpr const char* kClass = kGameUtil;
    if (java.has(kClass)) return;  // the device side's definition answers these through gameUtilAdsCall
    JavaBackend::ClassDef def;
    def.construct = [](const JavaArgs&) { return std::make_shared<JavaInstance>(kGameUtil); };
    def.callStatic = [](std::string_view method, const JavaArgs& args) -> JavaValue {
        bool handled = false;
        JavaValue v = gameUtilAdsCall(method, args, handled);
        // A method that gameUtilAdsCall leaves unhandled becomes Java's missing-method error
        // rather than an empty result.
        if (!handled)
            throw JavaException(java_errors::kNoMethod, std::string(kGameUtil) + "." + std::string(method));
        return v;
    };
    java.define(kClass, std::move(def));
}

void installDesktopAdmix() {
    // A repeated install reuses the object, keeping its consent string and cached picture.
    if (!g_admix) g_admix = std::make_unique<DesktopAdmix>();
    orvex::sdk::AdmixService::install(g_admix.get());
}

void uninstallDesktopAdmix() {
    // Withdraws the service only while it is the installed one, so another service put in its
    // place stays. The object itself lives on in g_admix.
    if (orvex::sdk::AdmixService::current() == g_admix.get()) orvex::sdk::AdmixService::install(nullptr);
}

}  // namespace plat
