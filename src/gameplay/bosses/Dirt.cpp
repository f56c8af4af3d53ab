/*
 * Shakes an arena floor away and brings it back, and finds the map's first boss so that its hold
 * can be ended. A shake starts one routine per piece, which drops it, and one for the whole floor,
 * which frees the boss and later restores the pieces. Only their waits keep these routines in
 * order.
 */
#include "gameplay/bosses/Dirt.h"

#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/bosses/Boss.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/LevelData.h"

namespace Drevak {

Boss* firstBossOfMap() {
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    LevelData* data = ctrl ? ctrl->currMapData.get() : nullptr;
    if (!data || data->bossInGame.empty() || !data->bossInGame.front()) return nullptr;
    return Boss::of(*data->bossInGame.front());
}

void releaseFirstBoss() {
    if (Boss* boss = firstBossOfMap()) boss->hasStop = false;
}

void Dirt::describe(eng::Fields& f) {
    f("lands", lands);
}

void Dirt::onFrame() {
    eng::Engine* e = eng::Engine::current();
    eng::Input* in = e ? e->service<eng::Input>() : nullptr;
    if (!in) return;
    if (in->pressed(eng::Key::Tab)) LandShake();
    if (in->pressed(eng::Key(89))) SpawnLand();  // keypad 1
}

void Dirt::LandShake() {
    // Piece 3 shakes from 0.3 s and drops at 0.3 + 1.5 = 1.8 s.
    for (size_t i = 0; i < lands.size(); ++i) {
        if (!lands[i]) continue;
        float delay = kPieceDelay * float(i);
        eng::tween::shakePosition(lands[i].get(), kShakeTime, glm::vec3(0.15f, 0.15f, 0), 10, 90)
            .delay(delay);
        start(dropLater(lands[i], delay + kShakeTime));
    }
    start(restoreLater());
}

eng::Routine Dirt::dropLater(eng::Ref<eng::SceneObject> piece, float wait) {
    co_await eng::seconds(wait);
    // The piece may have been destroyed during the wait.
    if (!piece) co_return;
    if (auto* fx = piece->getInChildren<eng::ParticleSystem>(true)) {
        fx->object().setActive(true);
        fx->play();
    }
    if (eng::SceneObject* solid = piece->child(0)) solid->setActive(false);
}

// The waits add up: the floor returns 5.5 s after the shake began. Pieces with an index below 40
// have dropped by then; a later one would stay down until the next SpawnLand.
eng::Routine Dirt::restoreLater() {
    co_await eng::seconds(kReleaseTime);
    releaseFirstBoss();
    co_await eng::seconds(kGoneTime);
    SpawnLand();
}

void Dirt::SpawnLand() {
    for (auto& piece : lands)
        if (piece)
            if (eng::SceneObject* solid = piece->child(0)) solid->setActive(true);
}

}  // namespace Drevak
