/*
 * Drives the hero's animator and answers the events its clips send back. State flows through
 * animator flags: PlayAnimation and the combo methods set them, and PlayerManager copies them into
 * its own fields each running frame. Initialize must run first, since it looks up the animator and
 * skeleton.
 */
#include "gameplay/player/Character.h"

#include "gameplay/player/PlayerCombatHandle.h"
#include "gameplay/player/PlayerLinks.h"
#include "gameplay/player/PlayerManager.h"

namespace Drevak {

void Character::describe(eng::Fields& f) {
    f("player", player);
}

void Character::Initialize(PlayerManager& owner) {
    player = &owner;
    animator = object().get<eng::Animator>();
    skeletonKorvel = object().get<eng::Skeleton>();
}

// "IsInteracting" stays as set here until something else changes it; while it is true and no combo
// window is open, PlayerCombatHandle starts no attack.
void Character::PlayAnimation(std::string_view stateName, int layer, bool isInteracting) {
    if (!animator) return;
    animator->crossFade(stateName, kTransition, layer);
    animator->setBool("IsInteracting", isInteracting);
}

void Character::ActiveCombo() {
    if (animator) animator->setBool("CandoCombo", true);
}

void Character::DeactiveCombo() {
    if (animator) animator->setBool("CandoCombo", false);
}

void Character::TriggerSkill() {
    if (player && player->combatHandle) player->combatHandle->TriggerWeaponSkill();
}

void Character::Pause() {
    if (animator) animator->speed = 0;
}

void Character::Resume() {
    if (animator) animator->speed = 1;
}

// Activation comes first because PlayerDie can leave this object inactive, and the speed returns
// to 1 because Pause sets it to 0.
void Character::ResetScript() {
    object().setActive(true);
    if (animator) animator->speed = 1;
    if (skeletonKorvel) skeletonKorvel->setBonesToSetupPose();
    if (animator) animator->rebind();
    invoke("FirstAnim", kFirstAnimDelay, [this] { PlayAnimation("FirstAnim", 0, true); });
}

// Returns false for an unknown name, so the sender can tell that nothing here handled it.
bool Character::onAnimationEvent(std::string_view name, const eng::AnimationEventArg&) {
    if (name == "SendDamage")
        TriggerSkill();
    else if (name == "ActiveCombo")
        ActiveCombo();
    else if (name == "DeactiveCombo")
        DeactiveCombo();
    else if (name == "ActionRun")
        PlayerLinks::sound("effRun");
    else
        return false;
    return true;
}

}  // namespace Drevak
