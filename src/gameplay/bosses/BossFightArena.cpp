/*
 * Runs a boss fight from the hero's entry into the box to the camera's return. The frame step
 * tests the hero's position and calls OnTriggerBattle, which activates the bosses at once but
 * leaves battleActive false until startBattleLater has waited. From then on the frame and physics
 * steps pass through to the bosses. A boss reports its end through OnFinishFight, which hands out
 * the rewards and starts cameraBackLater. battleActive stays set afterwards, so a boss must itself
 * know when to ignore its ticks.
 */
#include "gameplay/bosses/BossFightArena.h"

#include "engine/scene/World.h"
#include "gameplay/bosses/Boss.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/flow/ObjGameManager.h"
#include "gameplay/objects/ItemDoor.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

void BossFightArena::describe(eng::Fields& f) {
    f("arenaRangeX", arenaRangeX);
    f("arenaRangeY", arenaRangeY);
    f("offsetCamera", offsetCamera);
    f("center", center);
    f("bosses", bosses);
    f("lockCamera", lockCamera);
    f("timeDelayBattleActive", timeDelayBattleActive);
}

void BossFightArena::onFrame() {
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    GAME_STATE state = ctrl ? ctrl->getStateGame() : GS_PLAYING;
    // This return stands before both the boss ticks and the entry test, so a paused or lost game
    // can neither advance a boss nor start a fight. With no controller the state counts as
    // playing.
    if (state == GS_PAUSEGAME || state == GS_GAMEOVER) return;
    if (battleActive)
        for (auto& b : bosses)
            if (b) b->UpdateScript();
    // An arena stands in its map before the hero is spawned (and while it is dead).
    PlayerManager* player = PlayerManager::Existing();
    if (!player || triggered_) return;
    if (holds(player->object().position())) OnTriggerBattle();
}

bool BossFightArena::holds(glm::vec3 p) const {
    // Depth is ignored and the edges count as inside: a range of 10 around x = 0 holds x from -5
    // to 5.
    glm::vec3 c = center ? center->position() : object().position();
    return std::abs(p.x - c.x) <= arenaRangeX * 0.5f && std::abs(p.y - c.y) <= arenaRangeY * 0.5f;
}

void BossFightArena::onPhysics() {
    if (!battleActive) return;
    for (auto& b : bosses)
        if (b) b->FixedUpdateScript();
}

void BossFightArena::OnTriggerBattle() {
    if (triggered_) return;
    triggered_ = true;
    // The bosses set up their timers here, but these stand still until battleActive lets the ticks
    // through.
    for (auto& b : bosses)
        if (b) b->Active(*this);
    start(startBattleLater());
    CameraController* cam = CameraController::Instance();
    if (!cam) return;
    if (lockCamera && center) cam->SetTargetFollow(center.get(), 0.1f);
    cam->SetOffset(offsetCamera.x, offsetCamera.y, CameraController::kCameraZ);
    cam->SetOrthoCameraSize(arenaRangeX, arenaRangeY, kZoomTime);
}

eng::Routine BossFightArena::startBattleLater() {
    co_await eng::seconds(timeDelayBattleActive);
    battleActive = true;
}

void BossFightArena::OnFinishFight(glm::vec3 offset) {
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    ObjGameManager* objects = ctrl ? ctrl->objManager.get() : nullptr;
    ItemDoor* door = objects ? objects->winDoorInMap.get() : nullptr;
    if (door) {
        door->object().setActive(true);
        door->OpenDoor();
    }
    if (ctrl) {
        ctrl->enemyKill = 1;
        ctrl->coinEarned = world().random().range(kMinCoins, kMaxCoins + 1);
    }
    if (auto* screens = GameplayLinks::get().screens) screens->SetEnemyCount(1, 1);
    if (door) door->SetTextEneMyKill(1, 1);
    if (CameraController* cam = CameraController::Instance()) {
        cam->SetOrthoSize(kEndSize, 0.5f);
        cam->SetOffset(offset.x, offset.y, CameraController::kCameraZ);
        // The first boss in the list is the one shown, whichever of them reported the end.
        if (!bosses.empty() && bosses.front()) cam->SetTargetFollow(&bosses.front()->object(), 0.1f);
    }
    start(cameraBackLater());
}

eng::Routine BossFightArena::cameraBackLater() {
    co_await eng::seconds(kShowBossTime);
    // The camera is looked up afresh, since it may have gone during the wait.
    if (CameraController* cam = CameraController::Instance()) {
        cam->SetTargetFollowMain(0.1f);
        cam->SetOffset(0, 2, -10);
        cam->SetOrthoSize(CameraController::kLevelSize, 2);
    }
}

}  // namespace Drevak
