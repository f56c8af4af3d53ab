/*
 * Cycles through three attacks, chase and bite, acid and brood, with one step method run per
 * frame. stateTimer decides when chooseState moves on, and SwitchState resets the timers that the
 * step methods count down, so each state starts afresh. The steps set moveAmount, which
 * UpdateScript passes to the animator after them. A death clears bosscanattack, which holds all
 * three steps back.
 */
#include "gameplay/bosses/BossSpider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/audio/SoundManager.h"
#include "gameplay/ai/AICharacter.h"
#include "gameplay/bosses/BossFightArena.h"
#include "gameplay/bosses/FireBall.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/Weapon.h"

namespace Drevak {

void BossSpider::describe(eng::Fields& f) {
    Boss::describe(f);
    f("speed", speed);
    f("attackCloseRange", attackCloseRange);
    f("firePoint", firePoint);
    f("fireRate", fireRate);
    f("acidProjectile", acidProjectile);
    f("posSpawn", posSpawn);
    f("spider", spider);
}

void BossSpider::Active(BossFightArena& fight) {
    Boss::Active(fight);
    // A second of standing still: state is 0 at first and matches no step until chooseState makes
    // it 1.
    stateTimer = 1;
    bosscanattack = true;
}

// The argument is ignored; the order is fixed as 1, 2, 3 and back to 1. The timers of 0.01 run out
// almost at once, while the first acid shot waits a full fireRate. Resetting attackTimer also
// drops a bite left unfinished by an earlier chase. countSpawn becomes 2 or 3.
void BossSpider::SwitchState(int) {
    currentState = currentState >= 3 ? 1 : currentState + 1;
    state = currentState;
    countSpawn = world().random().range(2, 4);
    spawnTimer = 0.01f;
    fireRateTimer = fireRate;
    attackTimer = 0.01f;
}

void BossSpider::chooseState() {
    SwitchState(0);
    stateTimer = world().random().range(3.0f, 4.0f);
}

void BossSpider::UpdateScript() {
    if (!active) return;
    // Comes before the steps, so a newly chosen state already acts in the same frame.
    if (stateTimer > 0) {
        stateTimer -= frameTime();
        if (stateTimer <= 0) chooseState();
    }
    if (!bosscanattack) return;
    if (state == 3)
        deploy();
    else if (state == 2)
        acid();
    else if (state == 1)
        chase();
    if (animator) animator->setFloat("MoveAmount", moveAmount);
}

void BossSpider::setVelocityX(float vx) {
    if (rb2d) rb2d->setVelocity({vx, rb2d->velocity().y});
}

// The sign of attackTimer tells the phase. Above zero it is the wait before rearing; below zero it
// counts the time since the rear began, with the bite at -0.55 and the end at -1, after which a
// wait of 1 s follows. She turns to the hero just while he is out of reach, so once close he can
// get behind her.
void BossSpider::chase() {
    PlayerManager* p = hero();
    if (!p) return;
    glm::vec2 to(p->object().position() - object().position());
    if (glm::length(to) > attackCloseRange) {
        // A hero who steps out of reach sees her lower her jaws: the next bite rears again in
        // full, never lands part-way through a rear begun earlier. After a bite her recovery
        // waits for him, so that a hero knocked out of reach meets no fresh rear as he lands.
        if (attackTimer < 0) {
            if (attackTimer > -kBiteAt) attackTimer = 0.01f;
            if (animator && animator->isInState("Attack")) animator->crossFadeFixed("Walk", kFade);
        }
        facePlayer();
        if (rb2d) rb2d->setVelocity({float(direction) * speed, 0});
        moveAmount = 1;
        return;
    }
    moveAmount = 0;
    setVelocityX(0);
    if (attackTimer > 0) {
        attackTimer -= frameTime();
        if (attackTimer <= 0) {
            if (animator) animator->crossFadeFixed("Attack", kFade);
            // Not zero, because zero belongs to neither phase and would stop the cycle for good.
            attackTimer = -0.001f;
        }
    }
    if (attackTimer < 0) {
        attackTimer -= frameTime();
        if (attackTimer > -(kBiteAt + 0.05f) && attackTimer <= -kBiteAt) {
            // The bite lands once, kBiteAt into the attack, on a hero within reach in front
            // or standing in her body: the rearing jaws give a hero that long to step back
            // or round her.
            glm::vec2 dir = glm::length(to) > 0 ? glm::normalize(to) : glm::vec2(0);
            if (glm::length(to) <= attackCloseRange &&
                (dir.x * float(direction) > 0 || p->standsIn(object()))) {
                DamageInfo info;
                info.damage = stats.damage;
                applyWeaponShield(*p, ShieldAttacker::SpiderBoss, info);
            }
            // Puts the timer at -0.61, below the window that ends at -0.60, so the same rear
            // cannot bite twice. About 0.39 s of recovery remain until -1.
            attackTimer = -(kBiteAt + 0.06f);
        }
        if (attackTimer <= -1) attackTimer = 1;
    }
}

void BossSpider::acid() {
    setVelocityX(0);
    moveAmount = 0;
    facePlayer();
    if (fireRateTimer > 0) fireRateTimer -= frameTime();
    if (fireRateTimer > 0) return;
    if (animator) animator->crossFadeFixed("Attack", kFade);
    eng::LoadErrors errors;
    eng::SceneObject* ball =
        eng::Loader::instantiate(world(), acidProjectile, "{}", object().parent(), errors);
    if (!ball) {
        eng::log::error("spider boss: {}", errors.joined());
    } else {
        glm::vec3 at = object().position();
        if (firePoint) {
            // Just the size of x is used, so a point placed at -1.5 serves as +1.5 when she faces
            // right and -1.5 when she faces left.
            glm::vec3 local = firePoint->localPosition();
            at += glm::vec3(float(direction) * std::abs(local.x), local.y, 0);
        }
        ball->setPosition(at);
        DamageInfo info;
        info.damage = stats.damage / 2;
        if (auto* shot = ball->get<FireBall>())
            shot->Initialize(int(object().slot()), {float(direction), 0}, std::move(info));
        if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effShootFireball");
    }
    // Also set after a failed load, so the error comes once per shot interval and not on every
    // frame.
    fireRateTimer = fireRate;
}

void BossSpider::deploy() {
    setVelocityX(0);
    moveAmount = 0;
    // The value -1 stands for an empty list; the spider then stays where instantiation put it, and
    // no effect plays.
    int point = posSpawn.empty() ? -1 : world().random().range(0, int(posSpawn.size()));
    if (spawnTimer > 0) spawnTimer -= frameTime();
    if (spawnTimer > 0 || countSpawn <= 0) return;
    // Each spawn restarts the state's time, so it lasts 3 s past the last one. Three spiders at
    // about 0.01, 0.51 and 1.01 s end the state near 4 s.
    stateTimer = 3;
    eng::LoadErrors errors;
    eng::SceneObject* parent = arena ? &arena->object() : object().parent();
    eng::SceneObject* brood = eng::Loader::instantiate(world(), spider, "{}", parent, errors);
    if (!brood) {
        eng::log::error("spider boss: {}", errors.joined());
    } else {
        if (point >= 0 && posSpawn[size_t(point)]) {
            posSpawn[size_t(point)]->play();
            brood->setPosition(posSpawn[size_t(point)]->object().position());
        }
        if (auto* ai = brood->get<AICharacter>()) {
            ai->Initialize();
            CharacterStats fresh(kBroodHealth, kBroodDamage);
            ai->ResetStatEnemy(&fresh);
        }
    }
    // A failed load counts as well, so a bad template cannot keep the state alive by renewing
    // stateTimer without end.
    --countSpawn;
    spawnTimer = 0.5f;
}

void BossSpider::OnTakeDamage(const DamageInfo& info) {
    Boss::OnTakeDamage(info);
    if (takeDamageFX) takeDamageFX->play();
    if (stats.currHealth <= 0) bosscanattack = false;
    dieOrGroan();
}

void BossSpider::BossDie() {
    Boss::BossDie();
    if (animator) animator->object().setActive(false);
}

}  // namespace Drevak
