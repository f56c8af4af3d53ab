/*
 * Shared life of the arena bosses, from waking through hits and pauses to death. The arena
 * reference set on waking doubles as the sign that hits and resumes count. A hit passes through
 * the virtual OnTakeDamage, where a derived boss adds its reaction and may call the shared death
 * step, which leads through BossDie back to the arena.
 */
#include "gameplay/bosses/Boss.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "foundation/audio/SoundManager.h"
#include "foundation/save/DataManager.h"
#include "gameplay/bosses/BossFightArena.h"
#include "gameplay/bosses/BossLinks.h"
#include "gameplay/flow/GameManager.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

// One shared instance, built on the first call. Its callbacks may be unset, so callers test them
// before use.
BossLinks& BossLinks::get() {
    static BossLinks links;
    return links;
}

void Boss::describe(eng::Fields& f) {
    f("rb2d", rb2d);
    f("animator", animator);
    f("stats", stats);
    f("takeDamageFX", takeDamageFX);
    f("deathFX", deathFX);
    f("OffSetBoss", OffSetBoss);
    f("TypeBoss", TypeBoss);
}

Boss* Boss::of(const eng::SceneObject& obj) {
    return obj.get<Boss>();
}

// An inactive hero counts as none, so callers need only a null test.
PlayerManager* Boss::hero() {
    PlayerManager* p = PlayerManager::Instance();
    return p && p->object().activeInHierarchy() ? p : nullptr;
}

float Boss::frameTime() const {
    return time().delta;
}

float Boss::physicsTime() const {
    return eng::Time::physicsStep;
}

// dead_ is set after OnTakeDamage returns, so isDead() still reads false during death steps run
// from inside it.
void Boss::TakeDamage(DamageInfo info) {
    // Unwoken, the boss bar is not the boss's; dead, the fight has already ended.
    if (!arena || dead_) return;
    OnTakeDamage(info);
    if (stats.currHealth <= 0) dead_ = true;
}

// With a maximum of 300, a hit of 30 from full sends 0.9 to the bar. Health is not clamped, so a
// lethal hit can send a negative share.
void Boss::OnTakeDamage(const DamageInfo& info) {
    stats.currHealth -= float(info.damage);
    if (auto& bar = BossLinks::get().updateBossBar)
        bar(stats.maxHealth() > 0 ? stats.currHealth / stats.maxHealth() : 0);
}

void Boss::Active(BossFightArena& fight) {
    arena = &fight;
    if (!rb2d) rb2d = object().get<eng::Rigidbody2D>();
    if (auto& bar = BossLinks::get().initBossBar) bar(true);
    active = true;
    if (animator) {
        animator->rebind();
        animator->speed = 1;
    }
    GameManager* gm = GameManager::Instance();
    DataManager* data = DataManager::Instance();
    // Level 20 keeps the boss's own stats; 21 is the first to roll. A hero damage of 50 and a roll
    // of 25 give 1250 health, and a hero maximum of 100 with a roll of 7 gives 14 damage, the
    // fraction dropped. ResetStats must follow, so that it works on the rolled stats.
    if (gm && data && gm->CurrLevel > kScaledFromLevel) {
        eng::Random& rng = world().random();
        int health = data->playerDamage() * rng.range(20, 30);
        int damage = data->playerMaxHp() / rng.range(5, 10);
        // The roll is to make a later level's boss stronger: one that would leave it weaker
        // than its own keeps its own health, so that a late fight is never the shortest.
        stats = CharacterStats(std::max(health, stats.health), damage);
    }
    stats.ResetStats();
}

// The burst moves to the boss's parent before it plays, because dieOrGroan hides the boss object
// right afterwards and would hide a child effect with it.
void Boss::BossDie() {
    if (deathFX) {
        eng::SceneObject& fx = deathFX->object();
        fx.setParent(object().parent(), true);
        fx.setActive(true);
        deathFX->play();
    }
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->CreateCoinBoss(object().position() + OffSetBoss);
    if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effBossDie");
    if (arena) arena->OnFinishFight({0, 0, 0});
}

// A body that was not simulated is left alone and not marked as held, so resuming does not switch
// it on. A second pause finds the body already off and keeps the first saved velocity.
void Boss::OnPauseGame() {
    active = false;
    if (animator) animator->speed = 0;
    // Time runs on through a pause: the body is held, or a charge or a jump would go on.
    if (rb2d && rb2d->simulated()) {
        lastVelocity = rb2d->velocity();
        rb2d->setSimulated(false);
        heldBody_ = true;
    }
}

void Boss::OnResumeGame() {
    if (stats.currHealth <= 0 || !arena) return;
    active = true;
    if (animator) animator->speed = 1;
    if (rb2d && heldBody_) {
        rb2d->setSimulated(true);
        rb2d->setVelocity(lastVelocity);
        heldBody_ = false;
    }
}

// Each call covers a fifth of what is left: from 110 toward 240 the first gives 136, the next
// about 157. The turn therefore needs repeated calls, and its pace follows how often they come.
void Boss::turnModel(float yaw, bool local) {
    if (!animator) return;
    eng::SceneObject& model = animator->object();
    glm::quat goal = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    if (local)
        model.setLocalRotation(glm::normalize(glm::slerp(model.localRotation(), goal, 0.2f)));
    else
        model.setRotation(glm::normalize(glm::slerp(model.rotation(), goal, 0.2f)));
}

void Boss::faceHero(int& dir, float yawLeft, bool local) {
    PlayerManager* p = hero();
    if (!p) return;
    float dx = p->object().position().x - object().position().x;
    if (dx < 0) {
        dir = -1;
        turnModel(yawLeft, local);
    } else if (dx > 0) {
        dir = 1;
        turnModel(kYawRight, local);
    }
}

// Health must already be lowered when this runs. The object is hidden last, after BossDie has
// detached the burst and told the arena.
bool Boss::dieOrGroan() {
    if (stats.currHealth <= 0) {
        active = false;
        if (animator) animator->crossFadeFixed("Die", kFade);
        BossDie();
        object().setActive(false);
        return true;
    }
    if (SoundManager* s = SoundManager::Instance()) s->playRandFx(FX_TAKE_DAMAGE);
    return false;
}

}  // namespace Drevak
