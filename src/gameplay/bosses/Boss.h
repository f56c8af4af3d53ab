#pragma once
#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "gameplay/bosses/BossFightArena.h"
#include "gameplay/flow/LevelTypes.h"
#include "gameplay/player/DamageTypes.h"

namespace Drevak {

class PlayerManager;

/// An arena boss. Its arena wakes it (`Active`) when the hero steps in and then ticks it;
/// it binds the HUD's boss bar, rolls stronger stats beyond level 20, takes hits, and on
/// death bursts coins and ends the arena's fight. A boss that no arena has woken takes no
/// hits, and a boss dies once: hits after the lethal one are ignored.
class Boss : public eng::Component, public IDamage {
public:
    eng::Ref<BossFightArena> arena;
    eng::Ref<eng::Rigidbody2D> rb2d;
    eng::Ref<eng::Animator> animator;  ///< on the model object, which turns to face a side
    CharacterStats stats{300, 10};
    eng::Ref<eng::ParticleSystem> takeDamageFX;
    eng::Ref<eng::ParticleSystem> deathFX;
    glm::vec2 lastVelocity{0};  ///< the body's velocity when the level was paused
    bool active = false;
    bool hasStop = false;  ///< holds the titan's charge until the floor or the dropper clears it
    glm::vec3 OffSetBoss{0};
    TYPE_ENEMY TypeBoss = B_DRAGON;

    /// Levels beyond this one roll the boss's stats from the hero's.
    static constexpr int kScaledFromLevel = 20;
    static constexpr float kFade = 0.1f;  ///< seconds of the bosses' cross-fades

    void describe(eng::Fields& f) override;

    void TakeDamage(DamageInfo info) override;
    virtual void Active(BossFightArena& fight);
    virtual void UpdateScript() = 0;
    virtual void FixedUpdateScript() = 0;
    virtual void BossDie();
    /// The shared damage step: health down and the bar updated.
    virtual void OnTakeDamage(const DamageInfo& info);
    void OnPauseGame();
    void OnResumeGame();

    bool isWoken() const { return bool(arena); }
    bool isDead() const { return dead_; }

    /// The boss of a scene object, if it holds one.
    static Boss* of(const eng::SceneObject& obj);

protected:
    /// Turns the model toward a yaw about the vertical axis, a fifth of the way a call.
    void turnModel(float yaw, bool local);
    /// Faces the hero: `dir` becomes the side he is on (-1 left, 1 right; unchanged while he
    /// stands level with the boss) and the model turns toward that side's yaw.
    void faceHero(int& dir, float yawLeft, bool local);
    /// The yaws a boss's model faces left and right by, a little turned toward the view;
    /// a figure drawn wider on one side may turn by its own.
    static constexpr float kYawLeft = 240, kYawRight = 110;
    /// The death shared by the walking bosses: inactive, "Die", `BossDie`, object hidden;
    /// otherwise a random hurt sound. Returns whether the boss died.
    bool dieOrGroan();
    static PlayerManager* hero();
    float frameTime() const;
    float physicsTime() const;

private:
    bool dead_ = false;
    bool heldBody_ = false;
};

}  // namespace Drevak
