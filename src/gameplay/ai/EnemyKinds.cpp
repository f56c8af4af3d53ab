/*
 * Gives enemy kinds their own spotting sounds, deaths and attacks on top of the shared
 * `AICharacter` behaviour. Many deaths run the common one and add a cry; the burr, the bursting
 * seed pod and the little dragon leave play in other ways. Because enemies can be pooled and used
 * again, what a death changes on the model, skin or body is put back in `Initialize` or
 * `ResetStatEnemy`. Both shooters send their arrows through `shootArrow`.
 */
#include "gameplay/ai/EnemyKinds.h"

#include "gameplay/ai/EndermanLaser.h"

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/audio/SoundManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/player/Arrow.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {
namespace {

SoundManager* sound() {
    return SoundManager::Instance();
}

void play(const SoundManager::Clip SoundManager::*clip) {
    if (auto* s = sound()) s->playSoundFx(s->*clip);
}

/// The toadstool's three groans, which the walkers of its family share.
void groan(AICharacter& ai) {
    // The turn is taken before the sound manager is looked up, so it is used up even when no sound
    // can play.
    if (!ai.TakeSpottedTurn()) return;
    if (auto* s = sound()) s->playRandFx({s->effZombie1, s->effZombie2, s->effZombie3});
}

void spotted(AICharacter& ai, const SoundManager::Clip SoundManager::*clip) {
    if (ai.TakeSpottedTurn()) play(clip);
}

/// The common death, then the kind's cry.
void dieCrying(AICharacter& ai, int direction, const SoundManager::Clip SoundManager::*cry) {
    if (ai.isDead) return;
    // The qualified call skips virtual dispatch; a plain `Die` would reach the kind's override,
    // which calls this helper again.
    ai.AICharacter::Die(direction);
    play(cry);
}

}  // namespace

void shootArrow(AICharacter& shooter, const std::string& arrowPrefab, eng::SceneObject* firePoint,
                glm::vec3 direction, int damage) {
    eng::LoadErrors errors;
    eng::SceneObject* shot = eng::Loader::instantiate(shooter.world(), arrowPrefab, "{}", nullptr, errors);
    if (!shot) {
        eng::log::error("{}: arrow: {}", shooter.object().path(), errors.joined());
        return;
    }
    shot->setPosition(firePoint ? firePoint->position() : shooter.object().position());
    DamageInfo info;
    info.damage = damage;
    if (auto* arrow = shot->get<Arrow>())
        arrow->Active(int(shooter.object().slot()), direction, std::move(info));
    else
        eng::log::error("{}: the arrow template {} has no Arrow", shooter.object().path(), arrowPrefab);
}

// ---- Piglet, Enderman, Zombie, Pigman: the base death with a sound -------------------------

void Piglet::DetectMainPlayer() {
    spotted(*this, &SoundManager::effPig);
}

void Piglet::Die(int direction) {
    dieCrying(*this, direction, &SoundManager::effPigDie);
}

void Enderman::describe(eng::Fields& f) {
    AICharacter::describe(f);
    f("laserBeam", laserBeam);
}

void Enderman::DetectMainPlayer() {
    spotted(*this, &SoundManager::effEnderman);
}

void Enderman::Die(int direction) {
    if (isDead) return;
    // The beam goes out with the light, even if the body is pooled before its next frame.
    if (laserBeam) laserBeam->Deactive();
    dieCrying(*this, direction, &SoundManager::effZombieDie);
}

void Zombie::DetectMainPlayer() {
    groan(*this);
}

void Zombie::Die(int direction) {
    dieCrying(*this, direction, &SoundManager::effZombieDie);
}

void Pigman::DetectMainPlayer() {
    groan(*this);
}

void Pigman::Die(int direction) {
    dieCrying(*this, direction, &SoundManager::effZombieDie);
}

void Pigman::Attack() {
    if (isDead) return;
    PlayAnimation("Attack", 2, true);
}

// ---- Spider ---------------------------------------------------------------------------

void Spider::describe(eng::Fields& f) {
    AICharacter::describe(f);
    f("miniSpider", miniSpider);
    f("miniSpiderFx", miniSpiderFx);
}

void Spider::Initialize() {
    AICharacter::Initialize();
    // Child 0 is the model that `Die` hides; without this a burr that has burst would stay
    // invisible in its next life.
    if (eng::SceneObject* model = object().child(0)) model->setActive(true);
}

void Spider::DetectMainPlayer() {
    spotted(*this, &SoundManager::effSpider);
}

// Replaces the common death without calling it, so the dead flag, health bar and kill report are
// handled here. The kill is reported at once while pooling waits 1.5 s; only the model child is
// switched off, which leaves the object itself active for that wait.
void Spider::Die(int /*direction*/) {
    if (isDead) return;
    // Not flung: it bursts where it stands, and its collider stays.
    isDead = true;
    HideHealthBar();
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->enemyBeKill(object(), false);
    if (eng::SceneObject* model = object().child(0)) model->setActive(false);
    play(&SoundManager::effSpiderDie);
    if (miniSpiderFx) miniSpiderFx->play();
    start(returnLater());
    if (miniSpider.empty()) return;
    // The little burrs belong to the map, not to the level's list: they count as kills
    // but are never pooled.
    for (float side : {-1.2f, 1.2f}) {
        eng::LoadErrors errors;
        eng::SceneObject* mini =
            eng::Loader::instantiate(world(), miniSpider, "{}", object().parent(), errors);
        if (!mini) {
            eng::log::error("{}: little burr: {}", object().path(), errors.joined());
            continue;
        }
        // One to each side and above: a burr at (5, 0) puts them at (3.8, 2) and (6.2, 2).
        mini->setPosition(object().position() + glm::vec3(side, 2, 0));
        if (auto* ai = mini->get<AICharacter>()) {
            // The little burrs are set up here, right after loading, and the override gives them
            // 10 health and 10 damage in place of their kind's own stats.
            ai->Initialize();
            CharacterStats stats(kMiniHealth, kMiniDamage);
            ai->ResetStatEnemy(&stats);
        }
    }
}

eng::Routine Spider::returnLater() {
    co_await eng::seconds(kPoolDelay);
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->freeEnemyBeKill(object());
}

// ---- Creeper --------------------------------------------------------------------------

void Creeper::DetectMainPlayer() {
    spotted(*this, &SoundManager::effCreeper);
}

void Creeper::Die(int direction) {
    // A direction of 0 is the signal to leave without a fling; `ExplodeState` passes it after its
    // burst. Other values take the common death.
    if (direction != 0) {
        AICharacter::Die(direction);
        return;
    }
    if (isDead) return;
    // Its own burst, or lava: it leaves play at once, without a fling.
    DieQuietly(true);
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->freeEnemyBeKill(object());
}

void Creeper::ResetStatEnemy(const CharacterStats* overrideStats) {
    AICharacter::ResetStatEnemy(overrideStats);
    // The fuse tints the skin, and killing its tween leaves the tint where it stopped, so a pod
    // that died half way through would come back reddish without this. A renderer of another type
    // is left alone.
    if (auto* skin = dynamic_cast<eng::SkeletonRenderer*>(renderChar.get())) skin->color = eng::Color{};
}

// ---- Skeleton -------------------------------------------------------------------------

void Skeleton::describe(eng::Fields& f) {
    AICharacter::describe(f);
    f("arrowPrefab", arrowPrefab);
    f("firePoint", firePoint);
}

void Skeleton::SendDamage() {
    if (isDead) return;
    glm::vec3 hero;
    if (!PlayerPosition(hero)) return;
    float dx = hero.x - object().position().x;
    // The aim is level and only the side counts: a hero 3 units to the left gives (-1, 0, 0)
    // whatever his height, and one at the same x gives a shot to the right.
    glm::vec3 dir(dx < 0 ? -1.0f : 1.0f, 0, 0);
    shootArrow(*this, arrowPrefab, firePoint.get(), dir, baseStats.damage);
}

// ---- DragonMinion ---------------------------------------------------------------------

void DragonMinion::Die(int direction) {
    if (isDead) return;
    Fling(direction);
    // Destroyed after 3 s instead of being handed back to the pool.
    invoke("Destroy", kDestroyDelay, [this] { world().destroy(&object()); });
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance())
        ctrl->createCoin(object().position() + glm::vec3(0, 1, 0));
}

}  // namespace Drevak

// ---- Golem, SpiderHanging, the spawner --------------------------------------------------

void Golem::DetectMainPlayer() {
    // The helpers sit in an unnamed namespace inside `Drevak`, so this global class reaches them
    // by qualified name and only from this source file.
    Drevak::groan(*this);
}

void Golem::Die(int direction) {
    Drevak::dieCrying(*this, direction, &Drevak::SoundManager::effZombieDie);
}

void SpiderHanging::describe(eng::Fields& f) {
    AICharacter::describe(f);
    f("firePoint", firePoint);
    f("arrowPrefab", arrowPrefab);
    f("moveRange", moveRange);
    f("firstDelay", firstDelay);
}

void SpiderHanging::SendDamage() {
    if (isDead) return;
    Drevak::shootArrow(*this, arrowPrefab, firePoint.get(), {0, -1, 0}, baseStats.damage);
}

void SpiderHanging::Die(int direction) {
    if (isDead) return;
    Drevak::play(&Drevak::SoundManager::effSpiderDie);
    // Cut from its thread: the climb stops and it falls with the fling.
    world().tweens().kill(&object());
    // A kinematic body ignores gravity and impulses, so the switch has to come before the common
    // death.
    if (rigidBody2D) rigidBody2D->setBodyType(eng::BodyType::Dynamic);
    AICharacter::Die(direction);
}

// Hangs the burr up again for a new life: kinematic after the fall, and at rest, since a kinematic
// body would keep drifting at its last velocity.
void SpiderHanging::ResetStatEnemy(const Drevak::CharacterStats* overrideStats) {
    if (rigidBody2D) {
        rigidBody2D->setBodyType(eng::BodyType::Kinematic);
        rigidBody2D->setVelocity({0, 0});
    }
    AICharacter::ResetStatEnemy(overrideStats);
}

void EnemySpawner::describe(eng::Fields& f) {
    f("enemyPrefab", enemyPrefab);
}

// Returns null, with the errors logged, if the template does not load. `Initialize` and
// `ResetStatEnemy` are not called here, unlike for the little burrs.
eng::SceneObject* EnemySpawner::Spawn() {
    eng::LoadErrors errors;
    eng::SceneObject* enemy = eng::Loader::instantiate(world(), enemyPrefab, "{}", nullptr, errors);
    if (!enemy) {
        eng::log::error("{}: {}", object().path(), errors.joined());
        return nullptr;
    }
    enemy->setPosition(object().position());
    // glm takes w first, so this is the identity rotation; neither the template's nor the
    // spawner's own rotation is kept.
    enemy->setRotation(glm::quat(1, 0, 0, 0));
    return enemy;
}

void EnemyObject::describe(eng::Fields& f) {
    f("enemyPrefab", enemyPrefab);
}
