#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class Collider2D;
}

namespace Drevak {

class PlayerManager;
class IDamage;
struct DamageInfo;

/// An AI character that strikes with a weapon (a controller-based ally): who it is, how
/// hard it hits and which way it faces.
struct WeaponUser {
    eng::SceneObject* object = nullptr;
    int damage = 0;  ///< the user's CharacterStats damage
    int facing = 1;  ///< 1 right, -1 left
    int id = 0;      ///< which ally: 0, 1 or 2 leave a boss fight at 2/3, 1/3 and 0 of its health
};

enum class ItemType { CONSUMABLE = 0, WEAPON = 1, EQUIPMENT = 2 };
inline constexpr const char* kItemTypeNames[] = {"CONSUMABLE", "WEAPON", "EQUIPMENT"};

}  // namespace Drevak

template <>
struct eng::EnumNames<Drevak::ItemType> {
    static constexpr const char* const* names = Drevak::kItemTypeNames;
    static constexpr int count = 3;
};

namespace Drevak {

/// Something the hero can pick up. Items are data: the root component of a template under
/// templates/weapons/, loaded once and shared (an Asset<Weapon> field names the file).
class ItemObject : public eng::Component {
public:
    std::string itemName;
    ItemType itemType = ItemType::CONSUMABLE;
    void describe(eng::Fields& f) override;
};

/// A weapon: how its attack combo looks and how far and how hard it strikes.
class Weapon : public ItemObject {
public:
    int damage = 0;         ///< bonus: melee adds it as a percentage, the crossbow as a flat amount
    int durability = 0;     ///< not read
    float attackRange = 1;  ///< units: radius of the strike and of the crossbow's aim search
    std::vector<std::string> moveSets;   ///< animator states of the combo, in order
    eng::Asset<eng::Sprite> iconWeapon;  ///< shown in the hand; none for the bare weapon
    glm::vec3 equipPos{0}, equipEuler{0}, equipScale{1};
    glm::vec3 equipDetect{1, 1, 0};  ///< x, y: the attack box

    void describe(eng::Fields& f) override;
    /// The hero's strike, at the clip's SendDamage event.
    virtual void TriggerSkill(PlayerManager& user);
    /// An AI character's strike (controller-based allies): everything damageable on the
    /// layer "Enemy" within range.
    virtual void TriggerSkill(const WeaponUser& user);

    /// Damage of a melee hit by a user of damage `d`: the bonus is a percentage, in whole
    /// numbers.
    int meleeDamage(int d) const { return d + d * damage / 100; }
};

/// The crossbow: its strike is a bolt.
class CrossBow final : public Weapon {
public:
    std::string arrowPrefab;             ///< template path of the bolt
    glm::vec3 offsetPos{0.6f, 1.2f, 0};  ///< launch point, facing right

    void describe(eng::Fields& f) override;
    void TriggerSkill(PlayerManager& user) override;
    using Weapon::TriggerSkill;
};

/// What an attacker does to the hero under the weapon shield rule: a hero holding a
/// picked-up weapon is knocked about (and may lose it) instead of dying.
enum class ShieldAttacker { EnemyMelee, Bullet, Fireball, DragonBreath, SpiderBoss, TitanCharge, Hazard };

/// Applies the weapon shield rule for one attacker: `dir` is the push side for the
/// attackers that give one. With a bare hero the hit goes through `info`. A stunned or dead
/// hero is immune: nothing happens. Returns whether the shield took the hit.
bool applyWeaponShield(PlayerManager& hero, ShieldAttacker attacker, const DamageInfo& info, int dir = 0);

/// The damageable part of what a collider belongs to: its own object, else its body's.
IDamage* damageableOf(eng::Collider2D& c);

}  // namespace Drevak
