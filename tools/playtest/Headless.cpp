#include "Headless.h"

#include <unistd.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/save/GameRes.h"
#include "foundation/util/PoolingObject.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayFlowSetup.h"
#include "sdk/core/SDKManager.h"
#include "sdk/core/SdkPopups.h"
#include "ui/hud/PlayScreenCtl.h"

using namespace Drevak;

HeadlessGame::HeadlessGame(uint64_t seed, bool audio)
    : dataDir_(std::filesystem::temp_directory_path() / ("bm-headless-" + std::to_string(::getpid()))) {
    registerGameplayFlowTypes();
    brick::GameOptions go;
    go.window = false;
    go.audio = audio;
    go.inMemoryPrefs = true;
    go.dataDir = dataDir_;
    go.seed = seed;
    game_ = std::make_unique<brick::Game>(go);
    if (!game_->ok()) return;
    eng::World& world = game_->world();
    if (!world.findObjectOfType<PoolingObject>()) world.create("Pool")->add<PoolingObject>();
    if (!GameManager::Instance()) {
        eng::LoadErrors errors;
        eng::Loader::instantiate(world, "templates/level/gameplay_flow", "", nullptr, errors);
        for (auto& l : errors.lines)
            eng::log::error("{}", l);
    }
    game_->frame();
    // As a player waits out the start-up splash, which covers the screen.
    for (int i = 0; i < 10 * 60; ++i) {
        auto* sdk = orvex::sdk::SDKManager::Instance();
        if (!sdk || !sdk->splashLoadingCtr) break;
        game_->frame(1.0f / 60);
    }
}

HeadlessGame::~HeadlessGame() {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void HeadlessGame::play(int map, int level) {
    if (level <= 0) level = map;
    orvex::sdk::GameRes::setLevel(level);  // so that a win is the newest level's
    auto* gm = GameManager::Instance();
    if (level > gm->maxLevel) {
        // The level's map is drawn once and kept; this one is drawn for it.
        gm->levelLoad = map;
        GameManager::SetlevelRandom(level, map);
    }
    // As the menu's Play does: the HUD takes the screen, then the level starts.
    if (auto* hud = PlayScreenCtl::Instance()) hud->Show(false);
    if (level > gm->maxLevel || level == map) {
        gm->PlayGame(level);
        return;
    }
    // An authored level plays its own map: this map is started and then counted as that
    // level, so that a boss rolls its stats as it would there.
    gm->PlayGame(map);
    gm->CurrLevel = level;
}
