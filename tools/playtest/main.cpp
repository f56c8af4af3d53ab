// Plays one map of the real game headless, as fast as it can, and prints the result as
// one JSON object on its last line (on a boss map also the fight's length, from the arena
// waking its boss to the boss's death):
//
//     playtest --map N [--level L] [--seed S] [--input route|idle|right|random] [--seconds LIMIT]
//              [--wait SECONDS] [--shots DIR]
//
// `--level` plays the map as that level: above the last authored level a map comes back
// with tougher enemies, and beyond level 20 a boss rolls stronger stats. `--wait` has the player stand still
// that long before the route starts: a route that waits on what it sees wins whatever the map's moving parts
// were doing when the player arrived.
//
// A route (assets/Level/routes/Level N.route.json) is a list of steps that wait on what a
// player could see: where the hero is and whether it stands on something.
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "Headless.h"
#include "Route.h"
#include "app/Game.h"
#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Loader.h"
#include "engine/scene/Tilemap.h"
#include "foundation/save/GameRes.h"
#include "foundation/util/PoolingObject.h"
#include "gameplay/bosses/Boss.h"
#include "gameplay/bosses/BossFightArena.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayFlowSetup.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/flow/LevelManager.h"
#include "platform/desktop/PretendAdScreen.h"
#include "sdk/core/SDKManager.h"
#include "sdk/core/SdkPopups.h"
#include "ui/hud/PlayScreenCtl.h"

using namespace Drevak;

namespace {

/// Hears the level's end from the events the game logs, and passes them on.
struct ResultWatch final : AnalyticsLink {
    AnalyticsLink* next = nullptr;
    std::string result;
    void logEvent(std::string_view name) override {
        if (name.starts_with("win_level")) result = "won";
        if (name.ends_with("_lose")) result = "lost";
        if (next) next->logEvent(name);
    }
};

struct Options {
    int map = 1;
    int level = 0;  ///< 0: the map's own level
    uint64_t seed = 1;
    std::string input = "route";
    double seconds = 120;
    double wait = 0;  ///< seconds the player stands still before the route starts
    std::string shots;
    bool audio = false;  ///< with sound, at the pace of real time (SDL_AUDIODRIVER=disk writes the mix)
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--map" && (v = next()))
            o.map = std::atoi(v);
        else if (a == "--level" && (v = next()))
            o.level = std::atoi(v);
        else if (a == "--seed" && (v = next()))
            o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--input" && (v = next()))
            o.input = v;
        else if (a == "--seconds" && (v = next()))
            o.seconds = std::atof(v);
        else if (a == "--wait" && (v = next()))
            o.wait = std::atof(v);
        else if (a == "--shots" && (v = next()))
            o.shots = v;
        else if (a == "--audio")
            o.audio = true;
        else
            return false;
    }
    return o.map > 0 &&
           (o.input == "route" || o.input == "idle" || o.input == "right" || o.input == "random");
}

/// Frames the whole map in one picture, to judge its layout.
void overviewShot(brick::Game& game, const std::string& path) {
    auto* renderer = game.engine().service<eng::Renderer>();
    auto* map = LevelManager::getInstance().currentMap.get();
    auto* cam = game.world().findObjectOfType<eng::Camera2D>();
    auto* tiles = map ? map->getInChildren<eng::Tilemap>() : nullptr;
    if (!renderer || !cam || !tiles) return;
    glm::vec3 saved = cam->object().position();
    float savedSize = cam->orthographicSize;
    int h = 720, w = std::max(720, int(float(h) * float(tiles->width) / float(tiles->height)));
    renderer->resize(w, h);
    cam->object().setPosition({tiles->width / 2.0f, tiles->height / 2.0f, saved.z});
    cam->orthographicSize = tiles->height / 2.0f;
    renderer->setDrawPasses(false);  // the map alone, without the HUD over it
    renderer->screenshot(path);
    renderer->setDrawPasses(true);
    cam->object().setPosition(saved);
    cam->orthographicSize = savedSize;
    renderer->resize(1280, 720);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: playtest --map N [--level L] [--seed S] [--input route|idle|right|random] "
                     "[--seconds LIMIT] [--wait SECONDS] [--shots DIR] [--audio]\n");
        return 2;
    }
    int code = 0;
    {
        HeadlessGame headless(o.seed, o.audio);
        if (!headless.ok()) {
            std::fprintf(stderr, "the game did not start\n");
            return 1;
        }
        brick::Game& game = headless.game();
        eng::World& world = game.world();
        ResultWatch watch;
        auto& links = GameplayLinks::get();
        watch.next = links.analytics;
        links.analytics = &watch;

        Route route;
        std::string routeError;
        if (o.input == "route" && !route.load(eng::assetRoot() / "Level" / "routes" /
                                                  ("Level " + std::to_string(o.map) + ".route.json"),
                                              routeError)) {
            std::fprintf(stderr, "%s\n", routeError.c_str());
            return 2;
        }
        if (!o.shots.empty()) std::filesystem::create_directories(o.shots);

        headless.play(o.map, o.level);
        auto* input = game.engine().service<eng::Input>();
        eng::Random inputRandom(o.seed * 7919 + 1);
        double start = world.time().time, endAt = -1;
        std::string death;
        const bool trace = std::getenv("BM_PLAYTEST_TRACE") != nullptr;
        int nextShot = 0, stillFrames = 0;
        double fightFrom = -1, fightTo = -1;
        bool stalled = false;
        auto paced = std::chrono::steady_clock::now();

        while (true) {
            double t = world.time().time - start;
            HeroView view = HeroView::of(links.hero ? links.hero->hero() : nullptr, world);
            if (o.input == "right") {
                input->pressKey(eng::Key::Right);
                if (view.ground)
                    input->pressKey(eng::Key::Space);
                else
                    input->releaseKey(eng::Key::Space);
            } else if (o.input == "random") {
                static const eng::Key keys[] = {eng::Key::Left, eng::Key::Right, eng::Key::Space,
                                                eng::Key::LeftShift};
                for (auto k : keys)
                    inputRandom.value() < 0.5f ? input->pressKey(k) : input->releaseKey(k);
            } else if (o.input == "route" && t >= o.wait) {
                route.drive(view, *input);
            }
            // A player closes an advert once it offers its close button (a gift item shows one).
            if (auto* ad = world.findObjectOfType<plat::PretendAdScreen>())
                if (ad->fullScreenShowing() && ad->countdownLeft() <= 0) ad->pressClose();
            game.frame(1.0f / 60);
            // A boss fight lasts from the arena waking its boss to the boss's death.
            if (fightFrom < 0 && fightTo < 0)
                for (auto* arena : world.findObjectsOfType<BossFightArena>())
                    if (arena->battleActive) fightFrom = world.time().time;
            if (fightFrom >= 0 && fightTo < 0)
                for (auto* boss : world.findObjectsOfType<Boss>(true))
                    if (boss->isDead()) fightTo = world.time().time;
            if (o.audio) std::this_thread::sleep_until(paced += std::chrono::microseconds(16667));
            if (trace && int(t * 60) % 6 == 0)
                std::fprintf(stderr,
                             "t %.2f x %.2f y %.2f harm %.1f rise %.1f enemies %d ledge %.1f boss %.1f shot "
                             "%.1f beam %.1f %s %s\n",
                             t, view.pos.x, view.pos.y, view.harm, view.rise, view.enemies, view.ledge,
                             view.boss, view.shot, view.beam, view.ground ? "ground" : "air",
                             view.armed ? "armed" : "bare");
            if (!o.shots.empty() && world.time().time - start < 0.02)
                overviewShot(game, o.shots + "/map.png");
            GameplayCtrl* ctrl = GameplayCtrl::Instance();
            if (ctrl && ctrl->getStateGame() == GS_GAMEOVER && endAt < 0) {
                endAt = t;
                if (watch.result.empty()) death = view.describe(world);
            }
            if (!o.shots.empty() && t >= nextShot) {
                auto* renderer = game.engine().service<eng::Renderer>();
                char name[64];
                std::snprintf(name, sizeof name, "/t%03d.png", nextShot);
                if (renderer) renderer->screenshot(o.shots + name);
                ++nextShot;
            }
            // A screen that stops the game's clock (a popup waiting for a tap) would hold the
            // run forever: ten seconds of frames without game time ends it.
            stillFrames = world.time().time - start > t ? 0 : stillFrames + 1;
            if (stillFrames > 600) {
                stalled = true;
                if (!o.shots.empty()) {
                    if (auto* renderer = game.engine().service<eng::Renderer>())
                        renderer->screenshot(o.shots + "/stalled.png");
                }
                break;
            }
            if (!watch.result.empty()) break;
            if (endAt < 0 && t >= o.seconds) break;
            if (endAt >= 0 && t > endAt + 10) break;  // an end sequence that never reported
        }
        std::string result = watch.result.empty() ? "timeout" : watch.result;
        if (result == "lost") std::fprintf(stderr, "the hero died: %s\n", death.c_str());
        if (stalled)
            std::fprintf(
                stderr, "the game's clock stood still for 10 s at %.2f s, the hero %s\n",
                world.time().time - start,
                HeroView::of(links.hero ? links.hero->hero() : nullptr, world).describe(world).c_str());
        if (result == "timeout" && o.input == "route") std::fprintf(stderr, "%s\n", route.where().c_str());
        // Standing in something harmful without a loss is a fault of its own: say so.
        if (result == "timeout" && links.hero)
            std::fprintf(stderr, "the level did not end; the hero is %s\n",
                         HeroView::of(links.hero->hero(), world).describe(world).c_str());
        if (result == "timeout" && !links.hero) std::fprintf(stderr, "no hero is connected to the level\n");
        GameplayCtrl* ctrl = GameplayCtrl::Instance();
        // The fight's length, on a map whose boss was beaten.
        std::string fight = fightTo >= 0 ? fmt::format(", \"fight\": {:.2f}", fightTo - fightFrom) : "";
        std::printf("{\"map\": %d, \"result\": \"%s\", \"seconds\": %.2f, \"stars\": %d, \"kills\": %d%s}\n",
                    o.map, result.c_str(), endAt >= 0 ? endAt : world.time().time - start,
                    GameManager::Instance()->star, ctrl ? ctrl->enemyKill : 0, fight.c_str());
        code = result == "won" ? 0 : 1;
        links.analytics = watch.next;
    }
    return code;
}
