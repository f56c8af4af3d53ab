#include "platform/desktop/DesktopAds.h"

#include "platform/Platform.h"
#include "platform/desktop/DesktopAdmobPlugin.h"
#include "platform/desktop/DesktopHousePlugins.h"
#include "platform/desktop/DesktopMaxSdk.h"
#include "platform/desktop/JavaBackend.h"

namespace plat {
namespace {
DesktopAds* g_ads = nullptr;
}

DesktopAds::DesktopAds(eng::Engine&) : max_(std::make_unique<DesktopMaxSdk>()) {
    orvex::sdk::MaxSdk::install(max_.get());
    if (JavaBackend* java = JavaBackend::current()) definePlugins(*java);
    installDesktopAdmix();
    g_ads = this;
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
