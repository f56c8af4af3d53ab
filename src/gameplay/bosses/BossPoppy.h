#pragma once
#include "engine/animation/Animatable.h"
#include "gameplay/bosses/Boss.h"

namespace Drevak {

class BossPoppy;

/// Relays the poppy's animator: plays its states and passes its clips' events (the jump,
/// the landing, the swipe) to the boss.
class PoppyAnimator final : public eng::Component, public eng::AnimationEventReceiver {
public:
    eng::Ref<BossPoppy> poppy;
    eng::Ref<eng::Animator> animator;

    void Initialize(BossPoppy& boss);
    void PlayAnimation(std::string_view state, bool interacting);
    bool onAnimationEvent(std::string_view name, const eng::AnimationEventArg& arg) override;
};

/// The giant flower: jumps at the hero, then walks up to it and swipes with its leaves.
/// Only the swipe hurts.
class BossPoppy final : public Boss {
public:
    int state = 2;  ///< 2 jump attack, 1 walk and swipe
    eng::Ref<PoppyAnimator> poppyAnimator;
    glm::vec2 centerSwipingBox{1.4f, 1}, sizeSwipingBox{2.6f, 2};
    float swipingTimer = 0, jumpTimer = 0;
    bool isJumping = false;
    glm::vec2 centerSlamBox{0}, sizeSlamBox{0}, targetJump{0};
    float speed = 3;
    bool isInteracting = false;
    int direction = 1;

    static constexpr float kJumpImpulse = 8;
    static constexpr float kYawLeft = 250;  ///< faces a little further round when it turns left

    void describe(eng::Fields& f) override;
    void Active(BossFightArena& fight) override;
    void UpdateScript() override;
    void FixedUpdateScript() override {}
    void OnTakeDamage(const DamageInfo& info) override;

    // The clips' events.
    void Jump();
    void SlamGround();
    void SendSwipingDamage();

private:
    void jumpStep();
    void swipeStep();
    void facePlayer() { faceHero(direction, kYawLeft, true); }
};

}  // namespace Drevak
