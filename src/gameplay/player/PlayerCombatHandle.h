#pragma once
#include <glm/glm.hpp>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "gameplay/player/DamageTypes.h"
#include "gameplay/player/Weapon.h"

namespace Drevak {

class PlayerManager;
class InputHandle;

/// The hero's fighting: it attacks by itself whenever an enemy stands in its attack box
/// with a clear line of sight, strings the weapon's moves into a combo while the animator
/// holds the combo window open, and takes hits.
class PlayerCombatHandle final : public eng::Component, public IDamage {
public:
    eng::Ref<eng::ParticleSystem> effTakeDamage;
    eng::Ref<PlayerManager> player;
    eng::Ref<InputHandle> input;
    int currentIndexMoveSet = 0;
    eng::Asset<Weapon> primaryWeapon, secondaryWeapon;
    /// The weapon in use. Weapons are shared data, so the hero only points at one.
    eng::Ref<Weapon> currentWeapon;
    eng::Ref<eng::SceneObject> sword;  ///< the hand sprite's object; else the rig's "weapon" slot
    glm::vec3 sizeDetect{1, 1, 0};
    glm::vec3 offset{1, 0.5f, 0};
    int horizon = 1;
    glm::vec3 Currentoffset{0};

    /// The crossbow's attack box in a boss level: it reaches across the arena.
    static constexpr float kBossCrossBowBox = 12;

    void describe(eng::Fields& f) override;
    void Initialize(PlayerManager& owner);
    void EquipWeapon(Weapon* weapon);
    void ResetScript();
    void UpdateScript();
    void TriggerWeaponSkill();
    void TakeDamage(DamageInfo info) override;
    void SetDetectSize(float x, float y);
    bool holdsPrimary() const { return currentWeapon.get() == primaryWeapon.get(); }
    /// Possible animation-event targets that do nothing.
    void ActiveSword() {}
    void DeactiveSword() {}

private:
    void HandleCombo();
    void playAttackSound();
};

}  // namespace Drevak
