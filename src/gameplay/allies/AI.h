#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/allies/Controller.h"

namespace Drevak {

class AI;

/// One behaviour of the AI (patrol, chase, attack): plain objects the AI owns.
class StateAI {
public:
    StateAI(std::string name, AI& owner)
        : stateName(std::move(name)), controller(&owner), aiCharacter(&owner) {}
    virtual ~StateAI() = default;
    std::string stateName;  ///< a label only
    AI* controller;
    AI* aiCharacter;
    virtual void EnterState() = 0;
    virtual void UpdateLogic() = 0;
    virtual void UpdatePhysic() = 0;
    virtual void ExitState() = 0;
};

/// Walks about, turning at random, and hops up to platforms ahead; chases what it sees.
class PatrolStateAI final : public StateAI {
public:
    using StateAI::StateAI;
    float patrolTimer = 0;  ///< seconds until it looks for a new platform
    static constexpr float kMinPatrol = 1, kMaxPatrol = 5;
    void EnterState() override;
    void UpdateLogic() override;
    void UpdatePhysic() override;
    void ExitState() override {}
    void LookForNewPlatform();
};

/// Runs at the first thing in view until it is in reach.
class ChaseTargetState final : public StateAI {
public:
    using StateAI::StateAI;
    eng::Ref<eng::SceneObject> target;
    int currentDirection = 1;
    static constexpr float kTurnDeadZone = 0.1f;  ///< of the unit vector to the target
    void EnterState() override {}
    void UpdateLogic() override {}
    void UpdatePhysic() override;
    void ExitState() override {}
};

/// Strikes combos at what is in reach, facing it.
class AttackStateAI final : public StateAI {
public:
    using StateAI::StateAI;
    float delayEnterState = 0;  ///< seconds
    int currentDirection = 1;
    static constexpr float kMaxDelay = 0.3f;
    void EnterState() override;
    void UpdateLogic() override;
    void UpdatePhysic() override {}
    void ExitState() override {}
};

/// A timed action (a jump, a dash) queued by the states; only the head of the queue runs.
class AIAction {
public:
    explicit AIAction(AI& owner) : aiCharacter(&owner) {}
    virtual ~AIAction() = default;
    AI* aiCharacter;
    virtual void OnActionEnter() = 0;
    virtual void UpdatePhysic() = 0;
    virtual void UpdateLogic() = 0;
    virtual void ExitAction();
};

/// One or more jumps, 0.3 s apart.
class JumpAction final : public AIAction {
public:
    JumpAction(AI& owner, int count) : AIAction(owner), jumpCount(count) {}
    int jumpCount, jumpCounter = 0;
    float jumpTimer = 0;
    static constexpr float kJumpVelocity = 15;  ///< units per second, upwards
    static constexpr float kJumpGap = 0.3f;     ///< seconds between jumps
    void OnActionEnter() override;
    void UpdatePhysic() override {}
    void UpdateLogic() override;
};

/// One or more dashes along the facing (nothing queues one).
class DashAction final : public AIAction {
public:
    DashAction(AI& owner, int count) : AIAction(owner), dashCount(count) {}
    int dashCount, dashCounter = 0;
    float dashTimer = 0, dashRecoveryTimer = 0;
    bool canPlayAnim = true;
    static constexpr float kDashTime = 0.2f, kDashSpeed = 15, kRecovery = 0.5f;
    void OnActionEnter() override;
    void UpdatePhysic() override;
    void UpdateLogic() override {}
    void ExitAction() override;
};

/// The friendly fighter locked in a cage: once freed it patrols, hops up to higher
/// platforms, chases whatever of its target layers comes into view and strikes with
/// combos. It cannot be killed, and a level pause does not stop it.
class AI final : public Controller {
public:
    glm::vec3 spawnPosition{0};
    glm::vec2 offsetView{2, 1};
    glm::vec2 viewBounds{8, 3};
    float sensorRange = 10;
    float refreshTime = 2;  ///< seconds between looks for a target while patrolling
    float refreshTimer = 0;
    bool readyRefresh = true;
    float speed = 7;  ///< units per second
    eng::Ref<eng::SceneObject> healthBar;
    eng::LayerMask layerTarget;
    eng::LayerMask groundLayer;
    int jumpCount = 0;
    StateAI* currentState = nullptr;
    std::unique_ptr<StateAI> patrolState, chaseTarget, attackState;
    float attackRange = 1.5f;
    std::deque<std::unique_ptr<AIAction>> queueAction;
    DamageInfo lastDamageInfo;  ///< not read
    bool stop = true;           ///< not read

    static constexpr float kStandRay = 0.3f;   ///< units: the ray that finds the platform stood on
    static constexpr float kRespawnDelay = 3;  ///< seconds

    void describe(eng::Fields& f) override;
    void Initialize();
    void Active() override;
    /// Out of the cage: the body falls and moves.
    void Free();
    void OnTakeDamage(DamageInfo info) override;
    void Die(bool deactiveCharacter) override;
    void OnKillObject(int) override {}

    void SwitchState(StateAI* next);
    void AddAction(std::unique_ptr<AIAction> action);
    void FinishAction();
    std::vector<eng::Collider2D*> GetTargetInView();
    std::vector<eng::Collider2D*> GetGroundAhead();
    /// The refresh tick: true on one frame every `refreshTime` seconds.
    void HandleRefresh();

    int facing() const;
    Movement* movement() const;
    CollisionSenses* senses() const;

private:
    void onStart() override;
    void onFrame() override;
    void onPhysics() override;
    eng::Routine respawn();
};

}  // namespace Drevak
