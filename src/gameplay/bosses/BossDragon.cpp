/*
 * Moves the dragon between a timed flight circuit and a stationary sweep, with state choosing
 * which one runs each frame. The timer, not arrival, moves the circuit on, while arrival at
 * waypoint 3 starts the sweep, which hands back at waypoint 4. The flame effect and the damaging
 * ray share one origin and direction, both worked out from the jaw and the side faced.
 */
#include "gameplay/bosses/BossDragon.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/Weapon.h"

namespace Drevak {

void BossDragon::describe(eng::Fields& f) {
    Boss::describe(f);
    f("posMove", posMove);
    f("roamingTime", roamingTime);
    f("rayLenght", rayLenght);
    f("flame", flame);
    f("flamePosition", flamePosition);
    f("targetLayer", targetLayer);
    f("Mouth", Mouth);
}

void BossDragon::Active(BossFightArena& fight) {
    Boss::Active(fight);
    // The jaw is a bone of the figure, which is built after the template's references.
    if (!Mouth && animator) Mouth = animator->object().findDeep("Mouth");
    state = 0;
    // A full timer gives the first waypoint its whole time; at 0 the first circuit frame would
    // skip to the next.
    roamingTimer = roamingTime;
    roamingCount = 2;
    starSpawnTimer = 2;
}

void BossDragon::UpdateScript() {
    if (Mouth) eng::log::debug("mmmmmmmmmmmm {}", Mouth->localEuler().z);
    if (!active) return;
    if (state == 1)
        sweep();
    else
        circuit();
    // Runs after the movement, so the effect follows this frame's position and jaw.
    aimFlame();
    eng::Engine* e = eng::Engine::current();
    if (eng::Input* in = e ? e->service<eng::Input>() : nullptr) {
        if (in->held(eng::Key::H)) face(true);
        if (in->held(eng::Key::J)) face(false);
    }
}

// The sign flips at once while the model turns over several calls, so the flame changes side
// before the figure has come round.
void BossDragon::face(bool left) {
    turnModel(left ? kYawLeft : kYawRight, false);
    faceSign_ = left ? -1 : 1;
}

// Acts only on a change, so calling it every frame does not restart the effect.
void BossDragon::setFlame(bool on) {
    if (!flame) return;
    if (on && !flame->isEmitting())
        flame->play();
    else if (!on && flame->isEmitting())
        flame->stop();
}

// With an origin angle of 0 and the jaw at 48 degrees the angle is -48; facing left, that gives
// about (-0.67, -0.74). A missing part counts as 0.
glm::vec2 BossDragon::flameDirection() const {
    // The flame leaves the jaw: its angle is the origin's own, lowered as the jaw opens,
    // and mirrored with the side the dragon faces.
    float a = flamePosition ? flamePosition->localEuler().z : 0;
    if (Mouth) a -= Mouth->localEuler().z;
    float r = glm::radians(a);
    return {float(faceSign_) * std::cos(r), std::sin(r)};
}

// Only the size of the local x matters: for a dragon at x 10 and a local x of -2, the flame starts
// at 8 facing left and at 12 facing right.
glm::vec2 BossDragon::flameOrigin() const {
    glm::vec3 at = object().position();
    if (!flamePosition) return glm::vec2(at);
    glm::vec3 local = flamePosition->localPosition();
    return {at.x + float(faceSign_) * std::abs(local.x), at.y + local.y};
}

// A flame pointing straight left has an angle of 180, so the emitter is turned to 90. Its own
// depth is kept.
void BossDragon::aimFlame() {
    if (!flame) return;
    glm::vec2 dir = flameDirection();
    glm::vec2 from = flameOrigin();
    eng::SceneObject& fx = flame->object();
    fx.setPosition({from.x, from.y, fx.position().z});
    // The emitter's cone opens along its up axis.
    fx.setEuler({0, 0, glm::degrees(std::atan2(dir.y, dir.x)) - 90});
}

// At 10 units per second a 5 s leg covers up to 50 units; on a shorter one the dragon hovers until
// the timer runs out. The index wraps to 0 after the last waypoint, and also when the list is
// empty.
void BossDragon::circuit() {
    roamingTimer -= frameTime();
    if (roamingTimer <= 0) {
        indexPos = indexPos + 1 >= int(posMove.size()) ? 0 : indexPos + 1;
        --roamingCount;
        roamingTimer = roamingTime;
    }
    // The flame burns wherever the ray does, hovering included, so that what hurts shows.
    bool burning = indexPos == 0 || indexPos == 1 || indexPos == 2 || indexPos == 4;
    face(indexPos == 0 || indexPos == 3 || indexPos == 4);
    flyTo(indexPos >= 0 && indexPos < 5 ? indexPos : 0);
    // flyTo may just have started the sweep; without this test the flame would be put out on that
    // frame, as waypoint 3 does not burn.
    if (state == 0) setFlame(burning);
    if (burning) flameRay();
}

void BossDragon::flyTo(int waypoint) {
    if (waypoint >= int(posMove.size()) || !posMove[size_t(waypoint)]) return;
    glm::vec3 goal = posMove[size_t(waypoint)]->position();
    glm::vec3 at = object().position();
    glm::vec3 to = goal - at;
    to.z = 0;
    float len = glm::length(to);
    float step = kFlySpeed * frameTime();
    // Landing on the goal when it is within one step prevents overshoot and also a division by
    // zero when the dragon is already there.
    object().setPosition(len <= step ? glm::vec3(goal.x, goal.y, at.z) : at + to / len * step);
    if (Mouth) Mouth->setLocalEuler({0, 0, indexPos == 2 ? kJawOpen : 0});
    if (animator) animator->setFloat("MoveAmount", 1);
    glm::vec2 left(goal - object().position());
    if (glm::length(left) < kArrived) {
        if (animator) animator->setFloat("MoveAmount", 0);
        if (indexPos == 3) {
            face(true);
            state = 1;
            flameRotate = true;
            if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effBossDragon");
        }
    }
}

// The circuit's timer stands still meanwhile: if waypoint 3 was reached 2 s into its 5, waypoint 4
// gets the remaining 3. Moving the index to 4 keeps the circuit from starting another sweep at
// once, and the duration is refilled for the next round.
void BossDragon::sweep() {
    if (!flameRotate || rotateDuration <= 0) return;
    setFlame(true);
    rotateDuration -= frameTime();
    if (rotateDuration > 0) {
        if (Mouth) Mouth->setLocalEuler({0, 0, kJawSweep});
        return;
    }
    state = 0;
    flameRotate = false;
    rotateDuration = kSweepTime;
    indexPos = 4;
    if (Mouth) Mouth->setLocalEuler({0, 0, 0});
}

// Only what the ray returns as its hit is considered, and it must take damage and belong to the
// hero. This runs on every burning frame and keeps no interval between hits.
void BossDragon::flameRay() {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return;
    auto hit = physics->raycast(flameOrigin(), flameDirection(), rayLenght, targetLayer);
    if (!hit) return;
    if (!hit.collider->object().get<IDamage>() && !(hit.rigidbody && hit.rigidbody->object().get<IDamage>()))
        return;
    PlayerManager* player = hit.collider->object().getInParent<PlayerManager>();
    if (!player) return;
    DamageInfo info;
    info.damage = stats.damage;
    info.hitDirection = direction;
    info.isKnockBack = true;
    info.stunTime = 1;
    applyWeaponShield(*player, ShieldAttacker::DragonBreath, info, direction);
}

// The base step comes first, since dieOrGroan judges by the lowered health.
void BossDragon::OnTakeDamage(const DamageInfo& info) {
    Boss::OnTakeDamage(info);
    if (takeDamageFX) takeDamageFX->play();
    dieOrGroan();
}

// The base runs first, so the coins, the burst and the arena's notice are done before the collider
// and the model go.
void BossDragon::BossDie() {
    Boss::BossDie();
    if (auto* c = object().get<eng::Collider2D>()) c->setEnabled(false);
    if (animator) animator->object().setActive(false);
}

}  // namespace Drevak
