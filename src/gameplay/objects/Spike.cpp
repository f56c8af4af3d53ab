/*
 * Deals damage on trigger entry in two ways: one component builds a new record holding just its
 * number for whatever can take damage, the other checks the player layer first and then passes its
 * stored record.
 */
#include "gameplay/objects/Spike.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Fields.h"
#include "gameplay/objects/ItemContacts.h"

namespace Drevak {

void Spike::describe(eng::Fields& f) {
    f("damage", damage);
}

void Spike::onTriggerEnter(eng::Collider2D& other) {
    if (IDamage* target = other.object().getInParent<IDamage>()) {
        DamageInfo hit;
        hit.damage = damage;
        target->TakeDamage(std::move(hit));
    }
}

void Electric::describe(eng::Fields& f) {
    describeDamage(f, "damage", damage);
}

void Electric::onTriggerEnter(eng::Collider2D& other) {
    if (!onPlayerLayer(other)) return;
    if (IDamage* target = other.object().getInParent<IDamage>()) target->TakeDamage(damage);
}

}  // namespace Drevak
