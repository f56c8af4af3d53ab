#include "sdk/SdkSetup.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/net/Web.h"
#include "engine/scene/Registry.h"
#include "foundation/save/GameRes.h"
#include "foundation/save/ResourceReporter.h"
#include "platform/Platform.h"
#include "platform/desktop/JavaBackend.h"
#include "platform/desktop/SdkPlugins.h"
#include "platform/desktop/SdkServices.h"
#include "sdk/config/AdjustHelper.h"
#include "sdk/config/FIRhelper.h"
#include "sdk/core/SDKManager.h"
#include "sdk/core/SdkPopups.h"
#include "sdk/device/GameHelper.h"
#include "sdk/device/JavaAndroidBridge.h"
#include "sdk/device/MutilLanguage.h"
#include "sdk/eventlog/ApiManager.h"
#include "sdk/eventlog/LogEventApi.h"
#include "sdk/promo/ListOtherControl.h"
#include "sdk/promo/PromoGame.h"

namespace orvex::sdk {
namespace {

/// Resource changes go to attribution and to the event-log server.
class SdkResourceReporter final : public ResourceReporter {
public:
    void LogEvent(ResourceAttribution name,
                  const std::vector<std::pair<std::string, std::string>>& params) override {
        AdjustHelper::LogEvent(
            name == ResourceAttribution::ResGet ? AdjustEventName::ResGet : AdjustEventName::ResSpend,
            &params);
    }
    void logResource(int lv, const std::string& flowtype, const std::string& itemtype, int itemid,
                     const std::string& currency, int amount, int valueBefore, int valueAfter,
                     const std::string& des) override {
        Myapi::LogEventApi::Instance().logResource(lv, flowtype, itemtype, itemid, currency, amount,
                                                   valueBefore, valueAfter, des);
    }
};

/// What installSdkServices made, living as long as the engine.
struct SdkServices final : eng::Service {
    SdkResourceReporter reporter;
    JavaAndroidBridge bridge;
    std::shared_ptr<plat::SdkPluginState> plugins;
    ~SdkServices() override {
        GameRes::setReporter(nullptr);
        if (AndroidBridge::installed() == &bridge) AndroidBridge::install(nullptr);
    }
};

}  // namespace

void registerSdkTypes() {
    eng::Registry::add<SDKManager>("SDKManager");
    eng::Registry::add<SplashLoadingCtr>("SplashLoadingCtr");
    eng::Registry::add<UpdateGameController>("UpdateGameController");
    eng::Registry::add<PopupNoConnectionCtr>("PopupNoConnectionCtr");
    eng::Registry::add<FIRhelper>("FIRhelper");
    eng::Registry::add<AdjustHelper>("AdjustHelper");
    eng::Registry::add<AnalyticCommonParam>("AnalyticCommonParam");
    eng::Registry::add<GameHelper>("GameHelper");
    eng::Registry::add<TextMutil>("TextMutil");
    eng::Registry::add<PromoGame>("PromoGame");
    eng::Registry::add<ListOtherControl>("ListOtherControl");
    eng::Registry::add<ItemOtherGameControl>("ItemOtherGameControl");
    eng::Registry::add<Myapi::ApiManager>("ApiManager");
}

void installSdkServices(eng::Engine& engine) {
    if (engine.service<SdkServices>()) return;
    plat::Platform& platform = plat::installPlatform(engine);
    eng::installWeb(engine);
    plat::installDesktopSdkServices(engine);
    auto& s = engine.addService<SdkServices>();
    s.plugins = plat::registerSdkPlugins(platform.java(), platform.device(), platform.config().ads);
    // Without device.json the game sends nothing anywhere.
    Myapi::LogEventApi::setServer(platform.config().present ? platform.config().eventLogServer
                                                            : std::string());
    GameRes::setReporter(&s.reporter);
    AndroidBridge::install(&s.bridge);
}

}  // namespace orvex::sdk
