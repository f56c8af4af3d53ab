/*
 * Runs the hero's life cycle and passes frame and physics steps on to its movement and combat
 * parts. Each frame copies the animator's flags into fields, counts down the stun, then updates
 * movement and combat, so both work with fresh state. Hits arrive through OnTakeDamage and end in
 * PlayerDie, whose isDead flag stops the frame work until ResetCharacter clears it.
 */
#include "gameplay/player/PlayerManager.h"

#include <fmt/format.h>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "foundation/save/DataManager.h"
#include "gameplay/player/Character.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerLinks.h"
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/PlayerStats.h"

namespace Drevak {
namespace {
constexpr int kMenuPoseCount = 11;        ///< "1_Happy 1".."1_Happy 11"
constexpr float kMenuPoseFirst = 1;       ///< seconds before the first menu pose
constexpr float kMenuPosePeriod = 3;      ///< seconds between menu poses
constexpr float kDamageNumberHeight = 2;  ///< units above the hero
}  // namespace

void PlayerManager::describe(eng::Fields& f) {
    f("hasKey", hasKey);
    f("playerMovement", playerMovement);
    f("playerStats", playerStats);
    f("combatHandle", combatHandle);
    f("character", character);
    f("input", input);
    f("targetLayer", targetLayer);
    f("obstacleLayer", obstacleLayer);
    f("fxMainDie", fxMainDie);
    f("DropWeaponFX", DropWeaponFX);
}

// Each part gets a pointer back to this object, so the parts can reach one another through it.
void PlayerManager::Initialize() {
    coll = object().get<eng::Collider2D>();
    if (playerMovement) playerMovement->Initialize(*this);
    if (playerStats) playerStats->Initialize(this);
    if (combatHandle) combatHandle->Initialize(*this);
    if (character) character->Initialize(*this);
}

void PlayerManager::onStart() {
    Initialize();
    isDead = false;
    if (character && character->animator) character->animator->rebind();
    // The last argument makes the call repeat, so RandomAnim itself checks the game state each
    // time.
    invoke(
        "RandomAnim", kMenuPoseFirst, [this] { RandomAnim(); }, kMenuPosePeriod);
}

void PlayerManager::RandomAnim() {
    if (PlayerLinks::state() != GS_FIRST) return;
    if (!character || !character->animator) return;
    // The upper bound is exclusive: range(1, 12) draws 1 to 11, matching the pose names.
    int n = world().random().range(1, kMenuPoseCount + 1);
    character->animator->crossFade(fmt::format("1_Happy {}", n), Character::kTransition);
}

void PlayerManager::onFrame() {
    if (PlayerLinks::state() == GS_PAUSEGAME || isDead) return;
    if (character && character->animator) {
        isInteracting = character->animator->getBool("IsInteracting");
        candoCombo = character->animator->getBool("CandoCombo");
        // Sent before the countdown below, so the animator learns of a stun's end one frame after
        // the field changes.
        character->animator->setBool("IsStunning", isStunning);
    }
    if (stunTime > 0) {
        stunTime -= time().delta;
        if (stunTime <= 0) {
            stunTime = 0;
            isStunning = false;
        }
    }
    if (playerMovement) playerMovement->UpdateScript();
    if (combatHandle) combatHandle->UpdateScript();
}

// Unlike onFrame, this keeps stepping the movement after death; only the paused state stops it.
void PlayerManager::onPhysics() {
    if (PlayerLinks::state() == GS_PAUSEGAME) return;
    if (playerMovement) playerMovement->PhysicsStep();
}

// The order matters: the combat reset equips the primary weapon, the skin change then refills the
// slots, and the character reset comes last to put the bones in the setup pose and restart the
// animator.
void PlayerManager::ResetCharacter(glm::vec3 position) {
    object().setPosition(position);
    isInteracting = candoCombo = isStunning = isDead = false;
    stunTime = 0;
    if (input) input->ResetInput();
    if (playerMovement) playerMovement->Resume();
    auto* data = world().findObjectOfType<DataManager>();
    if (playerStats) {
        // Without a DataManager the old maximum health and damage stay, and ResetStats below still
        // refills the health.
        if (data) playerStats->stats.ApplyNewStats(data->playerMaxHp(), data->playerDamage());
        playerStats->stats.ResetStats();
    }
    if (combatHandle) combatHandle->ResetScript();
    if (character && character->skeletonKorvel && data) {
        character->skeletonKorvel->setSkin(data->currentSkin());
        // A new skin refills every slot, the hand's too: show the held weapon again.
        if (combatHandle) combatHandle->EquipWeapon(combatHandle->currentWeapon);
    }
    if (character) character->ResetScript();
    ListKey.clear();
}

// Only info.damage is used, for the floating number; its size does not matter, as any hit that
// gets past the guard kills. The "Dead" pose starts before PlayerDie, which plays no pose itself.
void PlayerManager::OnTakeDamage(DamageInfo info) {
    if (isStunning || isDead) return;
    if (auto* numbers = world().findObjectOfType<eng::DamageNumbers>())
        numbers->spawn(object().position() + glm::vec3(0, kDamageNumberHeight, 0), info.damage, "default");
    if (character) character->PlayAnimation("Dead", 0, true);
    PlayerDie(false);
}

void PlayerManager::PlayerDie(bool explode) {
    if (isDead) return;
    PlayerLinks::sound("effDeath");
    // Set before the calls out below, so a second death call made from inside them returns at
    // once.
    isDead = true;
    if (input) input->ResetInput();
    float delay = 0;
    if (fxMainDie) {
        fxMainDie->play();
        // The loss is delayed by the length of the death effect, or by 0 when there is none.
        delay = fxMainDie->duration;
    }
    // Hides only the character's object, so this component stays active; Character::ResetScript
    // shows it again.
    if (explode && character) character->object().setActive(false);
    auto& links = PlayerLinks::get();
    if (links.mainPlayerBeKill) links.mainPlayerBeKill(delay);
    // Pads the level to three digits: level 7 logs "Level_007_die", and an empty currLevel slot
    // logs 000.
    if (links.logEvent)
        links.logEvent(fmt::format("Level_{:03}_die", links.currLevel ? links.currLevel() : 0));
}

// Shared by Knockback and FallDown, which differ only in the pose. The push replaces the current
// velocity: dir -1 gives (-5, 5), up and to the left, and dir 0 gives a straight hop. A new stun
// overwrites the time left instead of adding to it.
void PlayerManager::stun(float timeStun, int dir, std::string_view pose) {
    // A knock on the dead would stand the body up in the hurt pose.
    if (isDead) return;
    if (character) character->PlayAnimation(pose, 0, true);
    if (playerMovement && playerMovement->rigidBody)
        playerMovement->rigidBody->setVelocity({float(dir) * kKnockSpeed, kKnockSpeed});
    stunTime = timeStun;
    isStunning = true;
}

void PlayerManager::Knockback(float timeStun, int dir) {
    stun(timeStun, dir, "Hurt");
}

void PlayerManager::FallDown(float timeStun, int dir) {
    stun(timeStun, dir, "Stun");
}

void PlayerManager::DropWeapon() {
    if (!combatHandle) return;
    // Read before the primary weapon is equipped below, since that call changes currentWeapon and
    // the effect needs the sprite of the lost one.
    Weapon* w = combatHandle->currentWeapon;
    if (DropWeaponFX && w) {
        DropWeaponFX->startSize = w->object().name() == "CrossBow" ? 1.2f : 0.5f;
        DropWeaponFX->setSprite(w->iconWeapon.ptr ? std::static_pointer_cast<eng::Sprite>(w->iconWeapon.ptr)
                                                  : nullptr);
        DropWeaponFX->play();
    }
    combatHandle->EquipWeapon(combatHandle->primaryWeapon.get());
}

// Items that are not weapons are ignored here, and a picked weapon replaces the held one without
// the drop effect.
void PlayerManager::OnPickUpItem(ItemObject* item) {
    if (!item || item->itemType != ItemType::WEAPON || !combatHandle) return;
    if (auto* w = dynamic_cast<Weapon*>(item)) combatHandle->EquipWeapon(w);
}

void PlayerManager::AnimOnWin(std::string_view keyPose) {
    if (character) character->PlayAnimation(keyPose, 0, true);
}

void PlayerManager::AnimRescue() {
    if (character) character->PlayAnimation("IsInteracting", 0, true);
}

// The game state already halts the updates here; movement and the animator are stopped separately,
// and OnResume must undo both.
void PlayerManager::OnPause() {
    if (playerMovement) playerMovement->Pause();
    if (character) character->Pause();
}

void PlayerManager::OnResume() {
    if (playerMovement) playerMovement->Resume();
    if (character) character->Resume();
}

eng::Bounds2D PlayerManager::GetBoundPlayer() const {
    if (coll) return coll->bounds();
    // Without a collider the box shrinks to a point at the object's position, so bodyMiddle
    // returns that position.
    glm::vec2 p(object().position());
    return {p, p};
}

bool PlayerManager::standsIn(const eng::SceneObject& body) const {
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return false;
    for (eng::Collider2D* c : physics->overlapPointAll(bodyMiddle()))
        if (&c->object() == &body || c->object().isDescendantOf(&body)) return true;
    return false;
}

}  // namespace Drevak
