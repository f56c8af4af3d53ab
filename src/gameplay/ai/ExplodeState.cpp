/*
 * Burns a timed fuse and then detonates the enemy that carries it. `EnterState` sets the timer,
 * the first live `UpdateState` starts the pose and the glow, and the update that brings the timer
 * to 0 or below calls `explode`. A timer at or below 0 means unarmed, which is how `ResetLife`
 * stops the countdown.
 */
#include "gameplay/ai/ExplodeState.h"

#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/World.h"
#include "foundation/audio/SoundManager.h"
#include "foundation/save/PlayerPrefsUtil.h"
#include "gameplay/ai/StateRules.h"
#include "gameplay/flow/GameplayCtrl.h"
#include "gameplay/player/CameraController.h"
#include "sdk/device/GameHelper.h"

namespace Drevak {

void ExplodeState::describe(eng::Fields& f) {
    f("chaseState", chaseState);
    f("delayExplode", delayExplode);
}

void ExplodeState::EnterState(AICharacter& ai) {
    State::EnterState(ai);
    state_rules::setVelocity(ai, {0, 0});
    // Has to be above 0: with 0 the update returns at once and the pod neither glows nor bursts.
    attackTimer = delayExplode;
}

void ExplodeState::ResetLife() {
    animExplosion = false;
    attackTimer = 0;
    glow_.kill();
}

void ExplodeState::UpdateState() {
    AICharacter* ai = aiCharacter.get();
    // A pod killed during its fuse does not burst.
    if (!ai || attackTimer <= 0 || ai->isDead) return;
    if (!animExplosion) {
        animExplosion = true;
        ai->PlayAnimation("Attack", 1, true);
        if (auto* skin = dynamic_cast<eng::SkeletonRenderer*>(ai->renderChar.get())) {
            eng::Ref<eng::SkeletonRenderer> target(skin);
            // Red stays while green and blue fade: half way the colour is (1, 0.625, 0.6), at the
            // end (1, 0.25, 0.2). With the default 2 s fuse the last 0.5 s are spent fully red.
            glow_ = eng::tween::value(skin, 0, 1, kGlowTime, [target](float t) {
                if (target) target->color = eng::Color{1, 1 - 0.75f * t, 1 - 0.8f * t, 1};
            });
        }
    }
    attackTimer -= time().delta;
    if (attackTimer <= 0) explode(*ai);
}

void ExplodeState::explode(AICharacter& ai) {
    animExplosion = false;
    if (auto* sound = SoundManager::Instance()) sound->playSoundFx(sound->effExplode);
    if (GameplayCtrl* ctrl = GameplayCtrl::Instance()) ctrl->setFxExplode(object());
    if (orvex::sdk::PlayerPrefsUtil::VibrateSetting() == 1)
        if (auto* device = orvex::sdk::GameHelper::Instance())
            device->Vibrate(orvex::sdk::Type_vibreate::Vib_Light);
    // The damage goes out before `Die(0)`, which for the seed pod hands the object back to the
    // pool right away.
    ai.SendDamage();
    ai.Die(0);
    if (auto* camera = CameraController::Instance())
        camera->ShakeCamera(kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness, true);
}

}  // namespace Drevak
