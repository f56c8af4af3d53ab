#include "platform/desktop/DesktopAds.h"

#include "platform/NativeMessages.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopAdmobPlugin.h"
#include "platform/desktop/DesktopHousePlugins.h"
#include "platform/desktop/DesktopMaxSdk.h"
#include "platform/desktop/JavaBackend.h"

namespace plat {
namespace {
DesktopAds* g_ads = nullptr;
constexpr const char* kBridge = "GameAdsHelperBridge";  ///< the scene object of the ad messages
}  // namespace

DesktopAds::DesktopAds(eng::Engine&) : max_(std::make_unique<DesktopMaxSdk>()) {
    orvex::sdk::MaxSdk::install(max_.get());
    if (JavaBackend* java = JavaBackend::current()) definePlugins(*java);
    installDesktopAdmix();
    g_ads = this;
    // The phone's activity tells the ad side when the app leaves and comes back, and its
    // app-open plug-in asks for an open ad on the way back; the window does the same.
    if (Platform* p = Platform::current()) {
        p->lifecycle().onPause.push_back([] { NativeMessages::send(kBridge, "gameIsResignActive"); });
        p->lifecycle().onResume.push_back([] {
            NativeMessages::send(kBridge, "gameIsBecomeActive");
            NativeMessages::send(kBridge, "showOpenAd", "resume");
        });
    }
}

DesktopAds::~DesktopAds() {
    orvex::sdk::MaxSdk* self = max_.get();
    if (orvex::sdk::MaxSdk::current() == self) orvex::sdk::MaxSdk::install(nullptr);
    uninstallDesktopAdmix();
    if (g_ads == this) g_ads = nullptr;
}

DesktopAds* DesktopAds::current() {
    return g_ads;
}

void DesktopAds::definePlugins(JavaBackend& java) {
    java.defineInstances<DesktopAdmobPlugin>(DesktopAdmobPlugin::kClass);
    defineHouseOpenAdPlayer(java);
    defineGameUtilAds(java);
}

DesktopAds& installDesktopAds(eng::Engine& engine) {
    if (auto* existing = engine.service<DesktopAds>()) return *existing;
    return engine.addService<DesktopAds>(engine);
}

}  // namespace plat
