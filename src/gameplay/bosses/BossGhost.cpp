/*
 * Flies a boss around a ring of waypoints and lets it attack while it hovers at one. UpdateScript
 * settles the state by health and then calls roam, which either moves the boss or, on arrival,
 * calls attack; that throws single fire balls in the normal state and fans of bullets in the hard
 * one. One roaming timer covers both flight and attack, and its end resets the attack count for
 * the next waypoint. Damage can end all this through BossDie, which clears the shots still in the
 * air before it tells the arena.
 */
#include "gameplay/bosses/BossGhost.h"

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "foundation/audio/SoundManager.h"
#include "gameplay/bosses/BossFightArena.h"
#include "gameplay/bosses/FireBall.h"
#include "gameplay/bosses/ItemSpawnWeapon.h"
#include "gameplay/bosses/StarKick.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/player/Arrow.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

void BossGhost::describe(eng::Fields& f) {
    Boss::describe(f);
    f("posMove", posMove);
    f("renderObj", renderObj);
    f("flySpeed", flySpeed);
    f("roamingTime", roamingTime);
    f("fireBall", fireBall);
    f("attackRate", attackRate);
    f("posStars", posStars);
    f("starPrefab", starPrefab);
    f("bullet", bullet);
    f("bulletsAmount", bulletsAmount);
    f("startAngle", startAngle);
    f("endAngle", endAngle);
    f("hpT", hpT);
}

void BossGhost::Active(BossFightArena& fight) {
    Boss::Active(fight);
    roamingTimer = roamingTime;
    attackTimer = attackRate;
    player = PlayerManager::Instance();
    // Draws 5 or 6 for the first turn, as the integer range leaves out its upper end; later turns
    // draw 5 to 7 in roam.
    maxAttackInTurn = world().random().range(5, 7);
    starSpawnTimer = 2;
}

void BossGhost::UpdateScript() {
    if (!active) return;
    if (stats.currHealth <= hpT) {
        if (stateBoss != StateHard)
            if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effBossGhost");
        stateBoss = StateHard;
        // Set again on each frame because roam draws a new limit of 5 to 7 at every waypoint
        // change; without this the hard state would keep that larger number. The sound above plays
        // just on the frame the state changes, and nothing here leads back to the normal state.
        maxAttackInTurn = kHardBursts;
    }
    roam();
}

void BossGhost::face(float x) {
    if (x < 0)
        turnModel(kYawLeft, false);
    else if (x > 0)
        turnModel(kYawRight, false);
}

void BossGhost::roam() {
    // The timer also runs during the flight, so a distant waypoint leaves less time to attack. At
    // the default 10 units per second, a waypoint 10 units off is reached after about 0.9 s, which
    // leaves 1.1 s of the default 2.
    roamingTimer -= frameTime();
    if (roamingTimer <= 0) {
        roamingTimer = roamingTime;
        maxAttackInTurn = world().random().range(5, 8);
        attackCount = 0;
        windingUp = false;
        indexPos = indexPos + 1 >= int(posMove.size()) ? 0 : indexPos + 1;
    }
    // With no waypoints, or an unset one, the boss neither moves nor attacks; the timer above
    // still runs and moves the index past an unset entry.
    if (indexPos >= int(posMove.size()) || !posMove[size_t(indexPos)]) return;
    glm::vec3 at = object().position();
    glm::vec3 to = posMove[size_t(indexPos)]->position() - at;
    // Flight stays in the plane, so the boss keeps its own depth whatever the waypoint's is.
    to.z = 0;
    float len = glm::length(to);
    // The arrival radius keeps the division below away from zero and is wider than a usual step:
    // at 10 units per second and 60 frames a second, a step is about 0.17 units.
    if (len > kArrived) {
        glm::vec3 dir = to / len;
        object().setPosition(at + dir * flySpeed * frameTime());
        face(dir.x);
    } else {
        attack();
    }
}

void BossGhost::attack() {
    if (attackCount >= maxAttackInTurn || !player) return;
    glm::vec3 to = player->object().position() - object().position();
    if (stateBoss == StateNormal) {
        glm::vec2 d(to);
        if (glm::length(d) > 0) face(glm::normalize(d).x);
        attackTimer -= frameTime();
        if (attackTimer <= 0) {
            throwFireBall();
            attackTimer = attackRate;
        }
        return;
    }
    if (!windingUp) {
        // The wisp rears and hums before its first fan at a waypoint, so that the hero
        // sees it coming and can find a gap between the bullets.
        windingUp = true;
        // Replaces whatever was left of the timer, so the first fan comes 0.7 s after the warning
        // and the next two follow at about 0.8 and 0.9 s. The third brings attackCount to
        // kHardBursts, and the boss then waits for the next waypoint.
        attackTimer = kFanWindUp;
        if (animator) animator->crossFadeFixed("Attack", kFade);
        if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effBossGhost");
    }
    // The arc is chosen anew on each frame, the warning included, so a hero who crosses under the
    // boss turns the coming fan round. Directly above or below, the last arc stands. These writes
    // replace the angles loaded through describe.
    if (to.x < 0) {
        startAngle = 180;
        endAngle = 260;
        face(-1);
    } else if (to.x > 0) {
        startAngle = 100;
        endAngle = 175;
        face(1);
    }
    attackTimer -= frameTime();
    if (attackTimer <= 0) {
        burst();
        attackTimer = kBurstEvery;
    }
}

void BossGhost::throwFireBall() {
    // Counted before the template is loaded, so a failed load uses up a shot of the turn too. The
    // caller resets the timer either way, which keeps the error from being logged on every frame.
    ++attackCount;
    if (animator) animator->crossFadeFixed("Attack", kFade);
    eng::LoadErrors errors;
    eng::SceneObject* shot = eng::Loader::instantiate(world(), fireBall, "{}", object().parent(), errors);
    if (!shot) {
        eng::log::error("ghost: {}", errors.joined());
        return;
    }
    shot->setPosition(object().position());
    glm::vec2 d(player->object().position() - object().position());
    if (glm::length(d) > 0) d = glm::normalize(d);
    DamageInfo info;
    info.damage = stats.damage;
    // The slot number marks the ball as this boss's own; BossDie compares it to find the balls to
    // remove.
    if (auto* ball = shot->get<FireBall>()) ball->Initialize(int(object().slot()), d, std::move(info));
    if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effShootFireball");
}

void BossGhost::burst() {
    ++attackCount;
    fireFan(object(), bullet, bulletsAmount, startAngle, endAngle);
}

void BossGhost::tint(eng::Color c) {
    if (renderObj) renderObj->color = c;
}

void BossGhost::OnTakeDamage(const DamageInfo& info) {
    Boss::OnTakeDamage(info);
    if (takeDamageFX) takeDamageFX->play();
    if (stats.currHealth <= 0) {
        // Cleared before BossDie so that the next UpdateScript returns at once and no new shot
        // follows the clearing of the old ones.
        active = false;
        if (animator) animator->crossFadeFixed("Die", kFade);
        BossDie();
    } else {
        if (animator) animator->crossFadeFixed("Hit", kFade);
        if (SoundManager* s = SoundManager::Instance()) s->playRandFx(FX_TAKE_DAMAGE);
    }
    if (!renderObj) return;
    // The tween may outlive the boss, so its callbacks hold a reference they can test instead of a
    // bare this.
    eng::Ref<BossGhost> self(this);
    eng::tween::value(renderObj.get(), 0, 1, kTintTime, [self](float p) {
        // Green and blue fall from 1 to 0.3 while red stays full: halfway through they are at
        // 0.65. White then returns in one step on completion.
        if (self) self->tint({1, 1 - 0.7f * p, 1 - 0.7f * p, 1});
    }).onComplete([self] {
        if (self) self->tint({1, 1, 1, 1});
    });
}

void BossGhost::BossDie() {
    if (animator) animator->object().setActive(false);
    if (auto* c = object().get<eng::Collider2D>()) c->setEnabled(false);
    if (deathFX) {
        eng::SceneObject& fx = deathFX->object();
        // Moved out to the boss's parent, so that an effect kept under the animator object just
        // switched off can still be seen.
        fx.setParent(object().parent(), true);
        fx.setActive(true);
        deathFX->play();
    }
    // Its fire balls and fans go out with it: a hero who has won is not struck down after.
    for (FireBall* ball : world().findObjectsOfType<FireBall>())
        if (ball->ownerID == int(object().slot())) world().destroy(&ball->object());
    // Bullets are matched by a shared parent instead of an owner number, and retire through their
    // own Destroy because they are pooled.
    for (Bullet* shot : world().findObjectsOfType<Bullet>())
        if (shot->object().parent() == object().parent() && shot->object().activeSelf()) shot->Destroy();
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance())
        ctrl->CreateCoinBoss(object().position() + glm::vec3(0, 0, -1));
    if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effBossDie");
    if (arena) arena->OnFinishFight({0, -3, 0});
}

void BossGhost::HandleStarItem() {
    starSpawnTimer -= frameTime();
    if (starSpawnTimer > 0 || posStars.empty()) return;
    starSpawnTimer = world().random().range(3.0f, 5.0f);
    eng::LoadErrors errors;
    eng::SceneObject* parent = arena ? &arena->object() : nullptr;
    if (eng::SceneObject* star = eng::Loader::instantiate(world(), starPrefab, "{}", parent, errors)) {
        if (posStars[size_t(currentPos)]) star->setPosition(posStars[size_t(currentPos)]->position());
        if (auto* kick = star->get<StarKick>()) kick->Initialize();
    }
    currentPos = (currentPos + 1) % int(posStars.size());
}

}  // namespace Drevak
