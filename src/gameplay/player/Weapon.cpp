/*
 * Carries out weapon strikes and decides what a hit does to a hero who holds a weapon. Melee
 * strikes gather colliders in a circle, resolve each to its damageable part and hit each part at
 * most once. The crossbow uses the same range only to find an aim point, then launches a bolt that
 * carries the damage. In the other direction, applyWeaponShield either passes a hit on as damage
 * or turns it into knockback, a fall or a dropped weapon.
 */
#include "gameplay/player/Weapon.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Loader.h"
#include "gameplay/player/Arrow.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerLinks.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/PlayerStats.h"

namespace Drevak {
namespace {
constexpr float kFrontDot = -0.2f;  ///< a melee strike reaches a little behind the shoulder
const glm::vec3 kArrowAimLift{0, 0.4f, 0};
constexpr float kFirstThird = 2.0f / 3.0f, kSecondThird = 1.0f / 3.0f;

// A hero without stats adds no damage, and below one without movement faces right.
int heroDamage(PlayerManager& user) {
    return user.playerStats ? user.playerStats->stats.damage : 0;
}

int heroFacing(PlayerManager& user) {
    return user.playerMovement ? user.playerMovement->direction : 1;
}
}  // namespace

// Null when neither the collider's object nor its body's can take damage; callers must skip those.
IDamage* damageableOf(eng::Collider2D& c) {
    if (auto* d = c.object().get<IDamage>()) return d;
    if (auto* rb = c.attachedRigidbody()) return rb->object().get<IDamage>();
    return nullptr;
}

void ItemObject::describe(eng::Fields& f) {
    f("itemName", itemName);
    f("itemType", itemType);
}

void Weapon::describe(eng::Fields& f) {
    ItemObject::describe(f);
    f("damage", damage);
    f("durability", durability);
    f("attackRange", attackRange);
    f("moveSets", moveSets);
    f("iconWeapon", iconWeapon);
    f("equipPos", equipPos);
    f("equipEuler", equipEuler);
    f("equipScale", equipScale);
    f("equipDetect", equipDetect);
}

void CrossBow::describe(eng::Fields& f) {
    // Each level describes its base first, so a crossbow also carries the item and weapon fields.
    Weapon::describe(f);
    f("arrowPrefab", arrowPrefab);
    f("offsetPos", offsetPos);
}

void Weapon::TriggerSkill(PlayerManager& user) {
    eng::Physics2D* physics = eng::Physics2D::of(user.world());
    if (!physics) return;
    glm::vec2 pos(user.object().position());
    glm::vec2 facing(float(heroFacing(user)), 0);
    // One target may own several colliders; this list keeps a strike from hurting it once for
    // each.
    std::vector<IDamage*> struck;
    // A body the hero stands in (a boss's, which he passes through) is before his blade
    // whichever side of him its middle lies.
    const std::vector<eng::Collider2D*> around =
        physics->overlapPointAll(user.bodyMiddle(), user.targetLayer);
    for (eng::Collider2D* c : physics->overlapCircleAll(pos, attackRange, user.targetLayer)) {
        IDamage* d = damageableOf(*c);
        if (!d || std::find(struck.begin(), struck.end(), d) != struck.end()) continue;
        glm::vec2 to = glm::vec2(c->object().position()) - pos;
        const bool inside = std::find(around.begin(), around.end(), c) != around.end();
        // Straight ahead gives 1, straight behind -1. A target at (-0.1, 1) gives about -0.1 and
        // is hit. The length test avoids normalizing a zero vector.
        if (!inside && glm::length(to) > 0 && glm::dot(facing, glm::normalize(to)) < kFrontDot) continue;
        // Noted only after the facing test, so a collider behind the hero doesn't rule out another
        // one of the same target in front.
        struck.push_back(d);
        DamageInfo info;
        // The percentage is cut to whole numbers: a user damage of 10 with a bonus of 25 gives 12.
        info.damage = meleeDamage(heroDamage(user));
        info.hitDirection = heroFacing(user);
        d->TakeDamage(std::move(info));
    }
}

// Unlike the hero's strike this has no facing test, so targets behind the ally are hit too.
void Weapon::TriggerSkill(const WeaponUser& user) {
    if (!user.object) return;
    eng::Physics2D* physics = eng::Physics2D::of(user.object->world());
    if (!physics) return;
    std::vector<IDamage*> struck;
    glm::vec2 pos(user.object->position());
    for (eng::Collider2D* c : physics->overlapCircleAll(pos, attackRange, eng::Layers::mask({"Enemy"}))) {
        IDamage* d = damageableOf(*c);
        if (!d || std::find(struck.begin(), struck.end(), d) != struck.end()) continue;
        struck.push_back(d);
        DamageInfo info;
        info.damage = meleeDamage(user.damage);
        info.hitDirection = user.facing;
        d->TakeDamage(std::move(info));
        // An ally leaves a boss fight as the boss weakens: one at each third.
        float health = 1;
        auto& links = PlayerLinks::get();
        if (links.bossHealthFraction && links.bossHealthFraction(c->object(), health)) {
            // Checked after the hit is dealt. At a health of 0.6 ally 0 leaves while ally 1 stays
            // until it is below one third, and ally 2 until nothing is left.
            bool leave = (user.id == 0 && health < kFirstThird) || (user.id == 1 && health < kSecondThird) ||
                         (user.id == 2 && health <= 0);
            if (leave) {
                user.object->setActive(false);
                // The ally is now inactive, so the colliders not yet visited are spared.
                return;
            }
        }
    }
}

void CrossBow::TriggerSkill(PlayerManager& user) {
    eng::World& world = user.world();
    eng::LoadErrors errors;
    eng::SceneObject* bolt = eng::Loader::instantiate(world, arrowPrefab, "{}", nullptr, errors);
    if (!bolt) {
        eng::log::error("crossbow: {}", errors.joined());
        return;
    }
    float facing = float(heroFacing(user));
    // The offset is written for facing right, so its x is mirrored: 0.6 becomes -0.6 when facing
    // left.
    glm::vec3 from = user.object().position() + glm::vec3(offsetPos.x * facing, offsetPos.y, 0);
    bolt->setPosition(from);
    // The bolt flies level unless a target ahead changes this.
    glm::vec3 dir(facing, 0, 0);
    if (eng::Physics2D* physics = eng::Physics2D::of(world)) {
        auto near =
            physics->overlapCircleAll(glm::vec2(user.object().position()), attackRange, user.targetLayer);
        if (!near.empty()) {
            // The first collider the query returns is the only one considered. If it lies behind
            // the hero, the level shot stands, even with others in front.
            glm::vec3 at = near.front()->object().position();
            glm::vec2 to = glm::vec2(at - user.object().position());
            if (glm::dot(glm::vec2(facing, 0), to) > 0) {
                glm::vec3 lift;
                auto& links = PlayerLinks::get();
                if (!(links.dragonAimOffset && links.dragonAimOffset(near.front()->object(), lift)))
                    lift = kArrowAimLift;
                // Measured from the launch point, not from the hero, so that the line of flight
                // passes through the aim point.
                glm::vec3 d = at + lift - from;
                if (glm::length(d) > 0) dir = glm::normalize(d);
            }
        }
    }
    DamageInfo info;
    // Here the bonus is added flat: 10 with a bonus of 25 gives 35, where melee gives 12.
    info.damage = damage + heroDamage(user);
    if (auto* arrow = bolt->get<Arrow>())
        arrow->Active(int(user.object().slot()), dir, std::move(info));
    else
        eng::log::error("crossbow: the bolt template {} has no Arrow", arrowPrefab);
}

bool applyWeaponShield(PlayerManager& hero, ShieldAttacker attacker, const DamageInfo& info, int dir) {
    // A stun, whoever started it, makes the hero immune until it ends.
    if (hero.isStunning || hero.isDead) return false;
    PlayerCombatHandle* combat = hero.combatHandle.get();
    // Hazards ignore the weapon, so they always take the unshielded path.
    const bool armed = combat && !combat->holdsPrimary() && attacker != ShieldAttacker::Hazard;
    if (!armed) {
        // The spider boss's hit goes straight to the hero, as does any hit when there is no combat
        // handle to receive it.
        if (attacker == ShieldAttacker::SpiderBoss || !combat)
            hero.OnTakeDamage(info);
        else
            combat->TakeDamage(info);
        return false;
    }
    // Of the attackers that reach this switch, only enemy melee leaves the weapon in hand. The
    // push side is used by the dragon's breath and the titan's charge alone.
    switch (attacker) {
        case ShieldAttacker::EnemyMelee:
            hero.Knockback(0.5f, 0);
            break;
        case ShieldAttacker::Bullet:
            hero.DropWeapon();
            hero.FallDown(0.5f, 0);
            break;
        case ShieldAttacker::Fireball:
            hero.DropWeapon();
            hero.FallDown(0.5f, 0);
            hero.Knockback(0.5f, 0);
            break;
        case ShieldAttacker::DragonBreath:
        case ShieldAttacker::TitanCharge:
            hero.FallDown(1, dir);
            hero.DropWeapon();
            break;
        case ShieldAttacker::SpiderBoss:
            hero.Knockback(0.5f, 0);
            hero.DropWeapon();
            break;
        // Already handled by the unarmed branch; listed so that the switch covers each enumerator.
        case ShieldAttacker::Hazard:
            break;
    }
    return true;
}

}  // namespace Drevak
