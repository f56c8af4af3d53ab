#include "gameplay/bosses/ItemSpawnWeapon.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/util/PoolingObject.h"
#include "gameplay/bosses/Boss.h"
#include "gameplay/bosses/Dirt.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/player/Arrow.h"
#include "gameplay/player/CameraController.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {
namespace {
eng::Input* input() {
    eng::Engine* e = eng::Engine::current();
    return e ? e->service<eng::Input>() : nullptr;
}
}  // namespace

void ItemSpawnWeapon::describe(eng::Fields& f) {
    f("weapons", weapons);
    f("groundLayer", groundLayer);
    f("ease", ease);
    f("SpawnFX", SpawnFX);
}

void ItemSpawnWeapon::onStart() {
    invoke(
        "Spawn", kFirstDrop, [this] { Spawn(); }, kDropEvery);
}

void ItemSpawnWeapon::onFrame() {
    if (eng::Physics2D* physics = eng::Physics2D::of(world())) {
        glm::vec2 from(object().position());
        if (auto hit = physics->raycast(from, {0, -1}, eng::Physics2D::kInfinity, groundLayer))
            distance = glm::length(hit.point - from);
    }
    if (eng::Input* in = input(); in && in->pressed(eng::Key::Tab))
        if (PlayerManager* hero = PlayerManager::Instance()) hero->DropWeapon();
}

void ItemSpawnWeapon::Spawn() {
    PlayerManager* hero = PlayerManager::Instance();
    PlayerCombatHandle* combat = hero ? hero->combatHandle.get() : nullptr;
    if (!combat) return;
    if (!combat->holdsPrimary()) {
        // Armed again without a drop landing (the weapon caught as it fell, or the knocked-away
        // one taken back): a boss held for the drop may go on.
        if (Boss* boss = firstBossOfMap(); boss && boss->hasStop) landed();
        return;
    }
    for (auto& w : weapons)
        if (w && w->activeSelf()) {
            // A weapon is still lying there: a boss held for the drop may go on.
            if (Boss* boss = firstBossOfMap(); boss && boss->hasStop) landed();
            return;
        }
    if (weapons.empty()) return;
    if (SpawnFX) SpawnFX->play();
    eng::SceneObject* w = weapons[size_t(world().random().range(0, int(weapons.size())))].get();
    if (!w) return;
    w->setLocalPosition({0, 0, 0});
    w->setActive(true);
    eng::tween::localMoveY(w, kRestHeight - distance, kFallTime).ease(eng::Ease(ease)).onComplete([this] {
        landed();
    });
}

void ItemSpawnWeapon::landed() {
    // The camera comes back from a trip to the dropper: to the hero, or to the arena's
    // centre while a fight that holds the camera there is on.
    if (CameraController* cam = CameraController::Instance()) {
        Boss* boss = firstBossOfMap();
        BossFightArena* fight = boss ? boss->arena.get() : nullptr;
        if (fight && fight->lockCamera && fight->center && !boss->isDead())
            cam->SetTargetFollow(fight->center.get(), 0.2f);
        else
            cam->SetTargetFollowMain(0.2f);
    }
    releaseFirstBoss();
}

void FireBullet::describe(eng::Fields& f) {
    f("bullet", bullet);
    f("bulletsAmount", bulletsAmount);
    f("startAngle", startAngle);
    f("endAngle", endAngle);
    f("fireEvery", fireEvery);
    f("firstDelay", firstDelay);
    f("warnTime", warnTime);
    f("warning", warning);
}

glm::vec2 fanDirection(float degrees) {
    float a = glm::radians(degrees);
    return {std::sin(a), std::cos(a)};
}

void FireBullet::onStart() {
    untilFan_ = firstDelay;
    if (warning) warning->setActive(false);
}

void FireBullet::onFrame() {
    if (eng::Input* in = input(); in && in->mouseDown()) Fire();
    if (fireEvery <= 0) return;
    // Timed fans keep to the level's play: they wait through the pause and after the end.
    GameplayCtrl* ctrl = GameplayCtrl::Instance();
    GAME_STATE state = ctrl ? ctrl->getStateGame() : GS_PLAYING;
    if (state == GS_PAUSEGAME || state == GS_GAMEOVER) return;
    untilFan_ -= time().delta;
    if (untilFan_ <= 0) {
        untilFan_ += fireEvery;
        Fire();
    }
    if (warning) warning->setActive(untilFan_ <= warnTime);
}

void FireBullet::Fire() {
    fireFan(object(), bullet, bulletsAmount, startAngle, endAngle);
}

void fireFan(eng::SceneObject& from, const std::string& bullet, int amount, float startAngle,
             float endAngle) {
    eng::LoadErrors errors;
    const eng::Template* t = eng::Loader::loadTemplate(from.world(), bullet, errors);
    if (!t) {
        eng::log::error("bullet fan: {}", errors.joined());
        return;
    }
    for (int k = 0; k <= amount; ++k) {
        // Pooled: a fan that fires all through a level reuses the bullets that have landed.
        eng::SceneObject* b = PoolingObject::GetObjectFree(*t);
        if (!b) continue;
        b->setParent(from.parent(), true);
        b->setPosition(from.position());
        b->setRotation(from.rotation());
        float a = startAngle + float(k) * (endAngle - startAngle) / float(std::max(1, amount));
        if (auto* shot = b->get<Bullet>()) shot->SetMoveDiection(fanDirection(a));
    }
}

}  // namespace Drevak
