/*
 * Runs a star that waits for the hero's touch, then rises, homes in on a target and deals the
 * hero's damage to what it hits. The active flag separates waiting from flying: kicked sets it and
 * strike clears it. While it is set, onFrame moves the star, first by the rise timer and then
 * toward the target. A strike comes either from a reported contact or from onFrame when the star
 * reaches its mark.
 */
#include "gameplay/bosses/StarKick.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/World.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/PlayerStats.h"

namespace Drevak {

void StarKick::describe(eng::Fields& f) {
    f("target", target);
    f("speed", speed);
    f("range", range);
    f("rb2d", rb2d);
    f("coll", coll);
    f("blockCollider", blockCollider);
    f("trail", trail);
    f("impact", impact);
    f("greenFx", greenFx);
}

void StarKick::Initialize() {
    // References set in the scene are kept; only missing ones are looked up on the star itself.
    if (!rb2d) rb2d = object().get<eng::Rigidbody2D>();
    if (!coll) coll = object().get<eng::Collider2D>();
    if (trail) trail->setActive(true);
    if (impact) impact->setActive(false);
    timeMoveUp = kRiseTime;
}

void StarKick::onStart() {
    if (!active) Initialize();
}

void StarKick::kicked() {
    if (greenFx) greenFx->stop();
    if (auto* s = GameplayLinks::get().sound) s->playSoundFx("effStarKick");
    if (blockCollider) blockCollider->setActive(false);
    if (rb2d) {
        // From here onFrame alone moves the star, so gravity and leftover velocity must not act on
        // it as well.
        rb2d->setBodyType(eng::BodyType::Kinematic);
        rb2d->setVelocity({0, 0});
    }
    active = true;
}

void StarKick::onFrame() {
    if (!active) return;
    float dt = time().delta;
    timeMoveUp -= dt;
    if (trail) trail->setLocalEuler(trail->localEuler() + glm::vec3(0, 0, kSpinPerFrame));
    glm::vec3 step{0};
    if (timeMoveUp > 0) {
        // The rise goes at a third of the speed: at speed 12 it climbs 4 units per second.
        step = {0, speed / 3 * dt, 0};
    } else {
        // The search repeats each frame until a body with a "Target" object comes within range,
        // and that mark is then kept. Until one is found the star flies straight up.
        if (!targetP)
            if (eng::Physics2D* physics = eng::Physics2D::of(world()))
                for (eng::Collider2D* c :
                     physics->overlapCircleAll(glm::vec2(object().position()), range, target)) {
                    eng::SceneObject* body =
                        c->attachedRigidbody() ? &c->attachedRigidbody()->object() : &c->object();
                    if (eng::SceneObject* t = body->find("Target")) {
                        targetP = t;
                        break;
                    }
                }
        if (targetP) {
            glm::vec3 to = targetP->position() - object().position();
            // Depth is ignored, so a mark at another z can still be reached.
            to.z = 0;
            float len = glm::length(to);
            // Capped at the remaining distance so that the star does not overshoot: with speed 12
            // and a frame of 0.05 s it moves 0.6, but only 0.4 if the mark is that near.
            if (len > 0) step = to / len * std::min(len, speed * dt);
            // Reaching its mark is a strike even where no contact is reported: a boss's
            // box is a trigger, like the star, and two triggers report no touch.
            if (len <= speed * dt) {
                eng::SceneObject* owner = targetP->parent();
                eng::Collider2D* hit = owner ? owner->get<eng::Collider2D>() : nullptr;
                object().translate(step);
                if (hit) strike(*hit);
                return;
            }
        } else {
            step = {0, speed * dt, 0};
        }
    }
    object().translate(step);
}

// Shared by trigger and collision contacts. The same touch by the hero is a kick while the star
// waits and is ignored while it flies.
void StarKick::touched(eng::Collider2D& other) {
    if (!active) {
        if (other.object().getInParent<PlayerManager>()) kicked();
        return;
    }
    if (other.object().layer() == object().layer()) return;
    if (other.object().getInParent<PlayerManager>()) return;  // the kick itself
    strike(other);
}

void StarKick::strike(eng::Collider2D& other) {
    active = false;
    if (trail) trail->setActive(false);
    if (impact) impact->setActive(true);
    // With active cleared, a hero's touch would count as a new kick, so the collider is switched
    // off too.
    if (coll) coll->setEnabled(false);
    IDamage* d = other.object().get<IDamage>();
    // A hit on a child collider still finds the damage receiver on its rigidbody's object.
    if (!d && other.attachedRigidbody()) d = other.attachedRigidbody()->object().get<IDamage>();
    if (d) {
        DamageInfo hit;
        PlayerManager* hero = PlayerManager::Instance();
        hit.damage = hero && hero->playerStats ? hero->playerStats->stats.damage : 0;
        d->TakeDamage(hit);
    }
    invoke("Destroy", kGoneAfter, [this] { world().destroy(&object()); });
}

void StarKick::onTriggerEnter(eng::Collider2D& other) {
    touched(other);
}

void StarKick::onCollisionEnter(const eng::Collision2D& c) {
    if (c.collider) touched(*c.collider);
}

}  // namespace Drevak
