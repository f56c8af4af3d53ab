/*
 * The trap goes from hanging to falling to broken, tracked by the body type and isBreak. While it
 * hangs, onFrame casts a ray down and makes the body Dynamic when the hero is found;
 * onTriggerEnter ends either state and deals the damage.
 */
#include "gameplay/objects/ItemSpikeFallTrap.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Layers.h"
#include "gameplay/flow/Constant.h"
#include "gameplay/objects/ItemContacts.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

void ItemSpikeFallTrap::describe(eng::Fields& f) {
    f("SprSpike", SprSpike);
    f("FXBreak", FXBreak);
    f("distance", distance);
    f("layerMask", layerMask);
    f("EndAnchor", EndAnchor);
    f("dam", dam);
    f("isBreak", isBreak);
}

void ItemSpikeFallTrap::onStart() {
    // Overrides the described distance: a trap at y 10 with its anchor at y 4 looks 6 units down.
    // Without an anchor the described value stands.
    if (EndAnchor) distance = object().position().y - EndAnchor->position().y;
}

void ItemSpikeFallTrap::onFrame() {
    if (isBreak) return;
    eng::Physics2D* physics = eng::Physics2D::of(world());
    auto* body = object().get<eng::Rigidbody2D>();
    if (!physics || !body || body->bodyType() == eng::BodyType::Dynamic) return;
    eng::RaycastHit2D hit = physics->raycast(glm::vec2(object().position()), {0, -1}, distance, layerMask);
    // Only the ray's first hit counts, so anything else in layerMask above the hero keeps the
    // spike hanging.
    if (hit && onPlayerLayer(*hit.collider)) body->setBodyType(eng::BodyType::Dynamic);
}

void ItemSpikeFallTrap::onTriggerEnter(eng::Collider2D& other) {
    if (isBreak) return;
    // Set before anything else, so a further contact cannot deal damage again.
    isBreak = true;
    if (auto* own = object().get<eng::Collider2D>()) own->setEnabled(false);
    // Static halts the fall at the point of contact; the object itself stays active and only the
    // picture is hidden.
    if (auto* body = object().get<eng::Rigidbody2D>()) body->setBodyType(eng::BodyType::Static);
    playFx("effSpikeBreak");
    if (FXBreak) FXBreak->play();
    if (SprSpike) SprSpike->setActive(false);
    DamageInfo hit;
    hit.damage = dam;
    if (onPlayerLayer(other)) {
        if (PlayerManager* player = other.object().getInParent<PlayerManager>()) player->OnTakeDamage(hit);
    } else if (other.object().layer() == eng::Layers::index(Constant::layerEnemy)) {
        // Enemies take the hit through their `IDamage` (the enemy character).
        if (IDamage* enemy = other.object().getInParent<IDamage>()) enemy->TakeDamage(hit);
    }
}

}  // namespace Drevak
