#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "foundation/util/Singleton.h"
#include "gameplay/flow/LevelTypes.h"
#include "gameplay/player/DamageTypes.h"

namespace Drevak {

class PlayerMovement;
class PlayerStats;
class PlayerCombatHandle;
class Character;
class InputHandle;
class ItemObject;

/// The hero's hub: state flags, stun, death, resets and pause. Every other part reaches
/// the hero through PlayerManager::Instance(). Any hit that the weapon shield does not
/// absorb kills; a stun after a knock-back makes the hero immune for its length.
class PlayerManager final : public Singleton<PlayerManager> {
public:
    bool hasKey = false;
    TypeKey typeKey = TypeKey::NONE;
    std::vector<TypeKey> ListKey;
    eng::Ref<PlayerMovement> playerMovement;
    eng::Ref<PlayerStats> playerStats;
    eng::Ref<PlayerCombatHandle> combatHandle;
    eng::Ref<Character> character;
    eng::Ref<InputHandle> input;
    eng::Ref<eng::Collider2D> coll;
    bool isInteracting = false;
    bool candoCombo = false;
    bool isStunning = false;
    float stunTime = 0;  ///< seconds left
    bool isDead = false;
    eng::LayerMask targetLayer;
    eng::LayerMask obstacleLayer;  ///< not read
    eng::Ref<eng::ParticleSystem> fxMainDie;
    eng::Ref<eng::ParticleSystem> DropWeaponFX;

    /// The speed of a knock-back or fall-down push, units per second on each axis.
    static constexpr float kKnockSpeed = 5;

    void describe(eng::Fields& f) override;

    void Initialize();
    /// Everything back to a fresh life at `position`.
    void ResetCharacter(glm::vec3 position);
    /// A hit: death unless stunned or already dead.
    void OnTakeDamage(DamageInfo info);
    /// Death, once per life. `explode` hides the hero (lava).
    void PlayerDie(bool explode);
    void Knockback(float timeStun, int dir);
    void FallDown(float timeStun, int dir);
    /// Loses the held weapon: the drop effect shows it flying off, the bare weapon returns.
    void DropWeapon();
    void OnPickUpItem(ItemObject* item);
    void AnimOnWin(std::string_view keyPose);
    void AnimRescue();
    void OnPause();
    void OnResume();
    eng::Bounds2D GetBoundPlayer() const;
    /// The middle of the hero's body: what stands in a body that the hero passes through
    /// (a boss's) is in it, whichever way either faces.
    glm::vec2 bodyMiddle() const { return GetBoundPlayer().center(); }
    /// Whether the middle of the hero's body lies in a shape of `body` or of its children.
    bool standsIn(const eng::SceneObject& body) const;
    /// The heal offer's effect on the hero: none, since the bare hero dies at one hit.
    void OnHealing(float /*valPercent*/) {}

private:
    void onStart() override;
    void onFrame() override;
    void onPhysics() override;
    void RandomAnim();
    void stun(float timeStun, int dir, std::string_view pose);
};

}  // namespace Drevak
