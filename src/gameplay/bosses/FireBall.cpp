/*
 * Flies a shot in a straight line and turns its first valid contact into a blast. Initialize must
 * be called first: it sets the owner, direction and damage and the active flag, without which the
 * shot neither moves nor bursts. Contacts are then filtered by owner and layer, and the blast
 * clears the flag, so a shot bursts once per launch.
 */
#include "gameplay/bosses/FireBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "gameplay/player/PlayerLinks.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/Weapon.h"

namespace Drevak {

void FireBall::describe(eng::Fields& f) {
    f("layerContact", layerContact);
    f("speed", speed);
    f("rangeExplosion", rangeExplosion);
    f("display", display);
    f("impact", impact);
}

void FireBall::Initialize(int owner, glm::vec2 dir, DamageInfo info) {
    ownerID = owner;
    // Not normalised, so the length of dir scales the speed: at speed 20 a dir of length 0.5 flies
    // 10 units per second.
    direction = {dir.x, dir.y, 0};
    damageInfo = std::move(info);
    if (display) {
        display->setActive(true);
        // The picture is turned to the flight angle: dir (0, 1) gives 90 degrees.
        display->setLocalEuler({0, 0, glm::degrees(std::atan2(dir.y, dir.x))});
    }
    if (impact) impact->setActive(false);
    active = true;
    invoke("Destroy", kLifeTime, [this] { world().destroy(&object()); });
}

void FireBall::onFrame() {
    if (active) object().translate(direction * speed * time().delta);
}

void FireBall::onTriggerEnter(eng::Collider2D& other) {
    // Reported ahead of the active check and the filters below, so this happens whether or not the
    // contact makes the shot burst.
    if (other.object().layer() == eng::Layers::index("AgentRescue")) {
        auto& links = PlayerLinks::get();
        if (links.agentRescueDead) links.agentRescueDead(other.object());
    }
    if (!active) return;
    // The collider may sit on a child of the shooter, so both its rigidbody's object and its own
    // are compared with the owner's slot.
    const eng::SceneObject& body =
        other.attachedRigidbody() ? other.attachedRigidbody()->object() : other.object();
    if (int(body.slot()) == ownerID || int(other.object().slot()) == ownerID) {
        eng::log::debug("fireball passes its shooter");
        return;
    }
    if (!layerContact.contains(other.object().layer())) {
        eng::log::debug("fireball passes {}", other.object().name());
        return;
    }
    burst();
}

// The thing touched only sets off the blast; harm goes to heroes with a collider within
// rangeExplosion.
void FireBall::burst() {
    if (display) display->setActive(false);
    if (impact) impact->setActive(true);
    active = false;
    if (auto* own = object().get<eng::Collider2D>()) own->setEnabled(false);
    eng::log::debug("fireball bursts");
    if (eng::Physics2D* physics = eng::Physics2D::of(world())) {
        // A hero with several colliders in the circle is found once for each, but must be hurt
        // only once.
        std::vector<PlayerManager*> struck;
        for (eng::Collider2D* c : physics->overlapCircleAll(glm::vec2(object().position()), rangeExplosion)) {
            PlayerManager* hero = c->object().getInParent<PlayerManager>();
            if (!hero || int(hero->object().slot()) == ownerID) continue;
            if (std::find(struck.begin(), struck.end(), hero) != struck.end()) continue;
            struck.push_back(hero);
            applyWeaponShield(*hero, ShieldAttacker::Fireball, damageInfo);
        }
    }
    // Gone 2 s after its burst, or at the end of its 5 s of life if that comes first.
    invoke("Burnt", kBurstTime, [this] { world().destroy(&object()); });
}

}  // namespace Drevak
