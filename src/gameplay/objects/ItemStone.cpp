/*
 * Turns a falling stone's collision into damage and breakage. The collision handler filters first
 * by impact speed and then by the layer it met, and both accepted layers end in the same break
 * step. That step switches off the collider and the picture and plays the particles, while the
 * stone's object itself is left in place.
 */
#include "gameplay/objects/ItemStone.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "gameplay/flow/Constant.h"
#include "gameplay/player/DamageTypes.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/PlayerStats.h"

namespace Drevak {

void ItemStone::describe(eng::Fields& f) {
    f("collider2D", collider2D);
    f("sprite", sprite);
    f("particleSystem", particleSystem);
    f("rigidbody2D", rigidbody2D);
}

void ItemStone::onPhysics() {
    if (rigidbody2D) eng::log::debug("aaaaaaaaaaa{}", rigidbody2D->velocity().y);
}

void ItemStone::onCollisionEnter(const eng::Collision2D& c) {
    // With the limit at -0.2, an impact at -3 counts as falling and one at -0.1 does not.
    if (!c.collider) return;
    // The speed as it was when the two met: the contact has already stopped the stone.
    const bool falling = c.relativeVelocity.y < kFalling;
    if (!falling) return;
    const int layer = c.collider->object().layer();
    if (layer == eng::Layers::index(Constant::layerEnemy)) {
        if (IDamage* enemy = c.collider->object().getInParent<IDamage>()) {
            DamageInfo hit;
            PlayerManager* player = PlayerManager::Instance();
            // Without a hero or its stats the hit keeps the default damage of `DamageInfo`.
            if (player && player->playerStats) hit.damage = player->playerStats->stats.damage;
            enemy->TakeDamage(std::move(hit));
        }
        // The stone breaks on the enemy layer even when no `IDamage` is found to take the hit.
        breakStone();
    } else if (layer == eng::Layers::index(Constant::layerGround)) {
        breakStone();
    }
}

void ItemStone::breakStone() {
    // With its collider off, the broken stone can hit nothing more.
    if (collider2D) collider2D->setEnabled(false);
    if (sprite) sprite->setActive(false);
    if (particleSystem) particleSystem->play();
}

}  // namespace Drevak
