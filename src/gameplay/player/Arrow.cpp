/*
 * Moves two kinds of shot and decides what each contact does to them. An arrow lies idle until
 * Active gives it owner, direction and damage; its `active` flag then gates both flight and
 * contact, and the first accepted contact clears it, so it strikes once and is later destroyed. A
 * bullet needs no such call: enabling it starts its timer, disabling it cancels the timer, and so
 * each reuse gets a full lifetime.
 */
#include "gameplay/player/Arrow.h"

#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerLinks.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/Weapon.h"

namespace Drevak {
namespace {
/// The object a contact belongs to: the one holding the collider's body, if any.
const eng::SceneObject& bodyObject(eng::Collider2D& c) {
    if (auto* rb = c.attachedRigidbody()) return rb->object();
    return c.object();
}
}  // namespace

void Arrow::describe(eng::Fields& f) {
    f("layerContact", layerContact);
    f("canRotate", canRotate);
    f("deadFx", deadFx);
    f("speed", speed);
    f("display", display);
}

void Arrow::Active(int ownerID, glm::vec3 dir, DamageInfo damage) {
    owner = ownerID;
    direction = dir;
    info = std::move(damage);
    active = true;
    if (display) display->setActive(true);
    turnDisplay();
    invoke("Destroy", kLifeTime, [this] { world().destroy(&object()); });
}

void Arrow::turnDisplay() {
    if (!canRotate || !display) return;
    // The angle is measured from the positive x axis: direction (0, 1) gives 90 degrees, (-1, 0)
    // gives 180.
    float deg = glm::degrees(std::atan2(direction.y, direction.x));
    display->setLocalEuler({0, 0, deg});
}

void Arrow::onFrame() {
    if (!active) return;
    object().translate(direction * speed * time().delta);
    turnDisplay();
}

void Arrow::onTriggerEnter(eng::Collider2D& other) {
    if (!active) return;
    // The owner's id is compared with both the body's object and the collider's own, so a collider
    // on a child of the shooter's body is passed over too. This comes before the spent flag is
    // set, so the arrow flies on.
    if (int(bodyObject(other).slot()) == owner || int(other.object().slot()) == owner) return;
    if (!layerContact.contains(other.object().layer())) return;
    active = false;
    if (auto* own = object().get<eng::Collider2D>()) own->setEnabled(false);
    // The flight timer is dropped so that it cannot cut short the time an arrow stays stuck in the
    // ground.
    cancelInvoke("Destroy");
    if (IDamage* target = damageableOf(other)) {
        target->TakeDamage(info);
        world().destroy(&object());
    } else if (other.object().layer() == eng::Layers::index("Ground")) {
        invoke("Destroy", kStuckTime, [this] { world().destroy(&object()); });
    } else {
        if (deadFx) {
            // The puff outlives the shot: it leaves the shot's object and goes when done.
            eng::SceneObject& fx = deadFx->object();
            fx.setParent(nullptr, true);
            deadFx->play();
            if (auto* host = fx.get<eng::ParticleSystem>())
                eng::tween::delayedCall(host, host->duration + host->startLifetime,
                                        [&w = world(), ref = eng::Ref<eng::SceneObject>(&fx)] {
                                            if (ref) w.destroy(ref.get());
                                        });
        }
        if (display) display->setActive(false);
        world().destroy(&object());
    }
}

void Bullet::describe(eng::Fields& f) {
    f("moveDirection", moveDirection);
    f("moveSpeed", moveSpeed);
}

void Bullet::onEnable() {
    invoke("Destroy", kLifeTime, [this] { Destroy(); });
}

void Bullet::onFrame() {
    // moveDirection is in the bullet's own axes: (1, 0) on a bullet turned 90 degrees about z
    // flies along (0, 1).
    glm::vec3 along = object().rotation() * glm::vec3(moveDirection, 0);
    object().translate(along * moveSpeed * time().delta);
}

void Bullet::onTriggerEnter(eng::Collider2D& other) {
    int layer = other.object().layer();
    if (layer == eng::Layers::index("Ground") || layer == eng::Layers::index("Platform")) {
        Destroy();
    } else if (layer == eng::Layers::index("Player")) {
        PlayerManager* hero = other.object().getInParent<PlayerManager>();
        if (!hero) return;
        DamageInfo hit;
        hit.damage = kBareHeroDamage;
        // The bullet goes back only when the shield rule returns true; otherwise it stays active
        // and flies on.
        if (applyWeaponShield(*hero, ShieldAttacker::Bullet, hit)) Destroy();
    } else if (layer == eng::Layers::index("AgentRescue")) {
        auto& links = PlayerLinks::get();
        if (links.agentRescueDead) links.agentRescueDead(other.object());
    }
}

}  // namespace Drevak
