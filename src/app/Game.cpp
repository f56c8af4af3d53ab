/*
 * Brings the game up inside one constructor: engine, types, platform, services, ad and service
 * wiring, scenes, and last the links between the parts. A window or scene failure leaves the
 * constructor early with ok_ still false, so runGame() asks ok() before entering the loop and
 * turns a failure into exit code 1.
 */
#include "app/Game.h"

#include "ads/AdsSetup.h"
#include "app/GameLinks.h"
#include "app/wiring/AdsWiring.h"
#include "app/wiring/ServiceWiring.h"
#include "engine/EngineSetup.h"
#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Loader.h"
#include "foundation/FoundationSetup.h"
#include "gameplay/ai/AiSetup.h"
#include "gameplay/allies/AlliesSetup.h"
#include "gameplay/flow/GameplayFlowSetup.h"
#include "gameplay/player/PlayerSetup.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopAds.h"
#include "sdk/SdkSetup.h"
#include "ui/hud/GameUiTypes.h"

namespace brick {

void defineLayers() {
    // The position in the array is the layer's number: "Player" is 6 and "Enemy" is 11. A name
    // inserted in the middle would renumber every layer after it.
    static const char* names[] = {
        "Default", "TransparentFX", "IgnoreRaycast", "",         "Water",    "UI",     "Player",
        "Item",    "Trap",          "ItemPlatform",  "Platform", "Enemy",    "Ground", "AgentRescue",
        "Box",     "Wind",          "Effect",        "Boss",     "Billboard"};
    for (int i = 0; i < int(sizeof(names) / sizeof(names[0])); ++i)
        eng::Layers::set(i, names[i]);
}

void registerAllTypes() {
    defineLayers();
    eng::registerEngineTypes();
    plat::registerPlatformTypes();
    Drevak::registerFoundationTypes();
    registerAdsTypes();
    orvex::sdk::registerSdkTypes();
    Drevak::registerGameplayFlowTypes();  // after the layers: it sets how they collide
    Drevak::registerGameplayPlayerTypes();
    Drevak::registerGameplayAlliesTypes();
    Drevak::registerGameplayAiTypes();
    Drevak::registerGameUiTypes();
}

Game::Game(GameOptions o) {
    eng::EngineOptions eo;
    eo.window = o.window;
    eo.audio = o.audio;
    eo.dataDir = o.dataDir;
    eo.inMemoryPrefs = o.inMemoryPrefs;
    eo.seed = o.seed;
    eo.width = o.width;
    eo.height = o.height;
    engine_ = std::make_unique<eng::Engine>(eo);
    // Comes before any scene is loaded, since scene data names these types.
    registerAllTypes();
    plat::installPlatform(*engine_);
    if (!eng::installEngineServices(*engine_)) return;
    orvex::sdk::installSdkServices(*engine_);
    // After the SDK's plug-ins, so that the desktop's ad plug-ins join its GameUtil class.
    plat::installDesktopAds(*engine_);
    installAdsWiring(*engine_);
    installServiceWiring(*engine_);
    eng::LoadErrors errors;
    // The main scene goes first and the extra one over it; an empty path is skipped.
    for (const std::string& scene : {std::string("scene/main"), o.extraScene}) {
        if (scene.empty()) continue;
        if (!eng::Loader::loadScene(engine_->world(), scene, errors)) {
            for (auto& line : errors.lines)
                eng::log::error("{}", line);
            // Leaves the links unconnected and ok_ false.
            return;
        }
    }
    connectGameLinks();
    ok_ = true;
}

Game::~Game() {
    // Runs before the engine_ member is destroyed, so the slots are emptied while the engine still
    // exists.
    disconnectGameLinks();
}

void Game::frame(float seconds) {
    engine_->frame(seconds);
}

int runGame() {
    Game game(GameOptions{});
    if (!game.ok()) return 1;  // the reason is on the line above
    game.run();
    return 0;
}

}  // namespace brick
