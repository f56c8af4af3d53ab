#include "gameplay/player/PlayerCombatHandle.h"

#include "engine/animation/Skeleton.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/player/AttackSight.h"
#include "gameplay/player/Character.h"
#include "gameplay/player/InputHandle.h"
#include "gameplay/player/PlayerLinks.h"
#include "gameplay/player/PlayerManager.h"
#include "gameplay/player/PlayerMovement.h"

namespace Drevak {
namespace {
constexpr int kAttackLayer = 1;  ///< the animator layer of the attacks
}  // namespace

void PlayerCombatHandle::describe(eng::Fields& f) {
    f("effTakeDamage", effTakeDamage);
    f("player", player);
    f("input", input);
    f("primaryWeapon", primaryWeapon);
    f("secondaryWeapon", secondaryWeapon);
    f("sword", sword);
    f("sizeDetect", sizeDetect);
    f("offset", offset);
}

void PlayerCombatHandle::Initialize(PlayerManager& owner) {
    player = &owner;
    input = owner.input;
    currentIndexMoveSet = 0;
    EquipWeapon(primaryWeapon.get());
}

void PlayerCombatHandle::EquipWeapon(Weapon* weapon) {
    currentWeapon = weapon;
    const bool shown = weapon && weapon->iconWeapon;
    if (sword) {
        sword->setActive(shown);
        if (shown) {
            if (auto* r = sword->get<eng::SpriteRenderer>())
                r->setSprite(std::static_pointer_cast<eng::Sprite>(weapon->iconWeapon.ptr));
            sword->setLocalScale(weapon->equipScale);
            sword->setLocalPosition(weapon->equipPos);
            sword->setLocalEuler(weapon->equipEuler);
        }
    } else if (player && player->character && player->character->skeletonKorvel) {
        // The rig carries the hand sprite in one of two slots: "weapon" under the front
        // arm (a sword's grip sits in the fist), or "weapon_front" over the hand when the
        // weapon's equipPos.z is negative (nearer the viewer: a crossbow held before it).
        eng::Skeleton& sk = *player->character->skeletonKorvel;
        const bool front = shown && weapon->equipPos.z < 0;
        for (const char* name : {"weapon", "weapon_front"})
            if (eng::SkinSlot* s = sk.slot(name)) s->attachment = {};
        if (eng::SkinSlot* slot = sk.slot(front ? "weapon_front" : "weapon")) {
            if (shown) {
                slot->attachment.sprite = weapon->iconWeapon.path;
                slot->attachment.offset = glm::vec2(weapon->equipPos);
                slot->attachment.rotation = weapon->equipEuler.z;
                slot->attachment.scale = glm::vec2(weapon->equipScale);
            }
        }
    }
    if (!weapon) return;
    sizeDetect = {weapon->equipDetect.x, weapon->equipDetect.y, 0};
    offset.x = weapon->equipDetect.x * 0.5f + 0.5f;
    offset.y = weapon->equipDetect.y * 0.5f;
    auto& links = PlayerLinks::get();
    if (links.isLevelBoss && links.isLevelBoss() && weapon->object().name() == "CrossBow") {
        sizeDetect = {kBossCrossBowBox, kBossCrossBowBox, 0};
        offset = {kBossCrossBowBox * 0.5f, 0, offset.z};
    }
}

void PlayerCombatHandle::ResetScript() {
    EquipWeapon(primaryWeapon.get());
    if (input && input->skillButton) input->skillButton->SetActive(false);
}

void PlayerCombatHandle::SetDetectSize(float x, float y) {
    sizeDetect = {x, y, sizeDetect.z};
    offset = {x * 0.5f + 0.5f, y * 0.5f, offset.z};
}

void PlayerCombatHandle::UpdateScript() {
    if (!player) return;
    steerAttackBox(input ? input->horizontal : 0, offset, horizon, Currentoffset);
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics || holdsPrimary() || !currentWeapon) return;
    eng::LayerMask ground = player->playerMovement ? player->playerMovement->groundLayer : eng::LayerMask{};
    // The hero stands on enemies as on the ground, but an enemy never hides itself or another.
    ground.bits &= ~player->targetLayer.bits;
    // A target in the box ahead, or the body the hero stands in (a boss's, which he passes
    // through): the box ahead may then lie beyond it.
    if (!attackTargetInSight(*physics, object().position(), Currentoffset, sizeDetect, horizon,
                             player->targetLayer, ground) &&
        !physics->overlapPoint(player->bodyMiddle(), player->targetLayer))
        return;

    if (player->candoCombo) {
        HandleCombo();
        return;
    }
    if (player->isInteracting) return;

    currentIndexMoveSet = 0;
    if (input && input->comboPressed) currentWeapon = primaryWeapon.get();
    if (input && input->skillPressed && secondaryWeapon) currentWeapon = secondaryWeapon.get();
    if (!currentWeapon || currentWeapon->moveSets.empty()) return;
    playAttackSound();
    if (player->character) player->character->PlayAnimation(currentWeapon->moveSets[0], kAttackLayer, true);
    currentIndexMoveSet = 1;
}

void PlayerCombatHandle::playAttackSound() {
    if (currentWeapon->itemName == "Sword")
        PlayerLinks::randSound(TYPE_RAND_FX::FX_SWORD_SLASH);
    else if (currentWeapon->itemName == "CrossBow")
        PlayerLinks::randSound(TYPE_RAND_FX::FX_HIT);
}

void PlayerCombatHandle::HandleCombo() {
    if (!currentWeapon || currentWeapon->moveSets.empty()) return;
    const int moves = int(currentWeapon->moveSets.size());
    // After the opening move the second comes from a draw of moves 1 and 2; a weapon with
    // fewer moves than that plays what it has.
    int entry = currentIndexMoveSet;
    if (entry == 1 && moves > 2) entry = world().random().range(1, 3);
    if (entry >= moves) entry = moves - 1;
    if (player->character)
        player->character->PlayAnimation(currentWeapon->moveSets[size_t(entry)], kAttackLayer, true);

    if (holdsPrimary()) {
        PlayerLinks::randSound(TYPE_RAND_FX::FX_HIT);
    } else {
        currentWeapon = secondaryWeapon.get();
        if (currentWeapon) PlayerLinks::randSound(TYPE_RAND_FX::FX_SWORD_SLASH);
    }
    ++currentIndexMoveSet;
    int length = currentWeapon ? int(currentWeapon->moveSets.size()) : 0;
    if (currentIndexMoveSet >= length) currentIndexMoveSet = 0;
    if (player->character) player->character->DeactiveCombo();
}

void PlayerCombatHandle::TriggerWeaponSkill() {
    if (currentWeapon && player) currentWeapon->TriggerSkill(*player);
}

void PlayerCombatHandle::TakeDamage(DamageInfo info) {
    if (!player || player->isStunning || player->isDead) return;
    PlayerLinks::randSound(TYPE_RAND_FX::FX_TAKE_DAMAGE);
    if (effTakeDamage) effTakeDamage->play();
    player->OnTakeDamage(std::move(info));
}

}  // namespace Drevak
