/*
 * Runs an allied fighter on two levels: one current StateAI that decides, and a queue of AIActions
 * whose head runs beside it. Each frame updates the animator flags, the refresh tick and the
 * movement and combat parts before the state and action logic, so these work on fresh values; the
 * physics step runs their movement half. States replace each other through SwitchState, and
 * actions remove themselves through FinishAction, which destroys them. The body stays static from
 * Initialize until Free is called.
 */
#include "gameplay/allies/AI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "gameplay/allies/AlliesLinks.h"

namespace Drevak {
namespace {
// The conversion to vec2 drops z, so a difference in depth does not count toward reach.
float planarDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a - b));
}
}  // namespace

// ---- AI ----------------------------------------------------------------------------------

void AI::describe(eng::Fields& f) {
    Controller::describe(f);
    f("offsetView", offsetView);
    f("viewBounds", viewBounds);
    f("sensorRange", sensorRange);
    f("refreshTime", refreshTime);
    f("speed", speed);
    f("healthBar", healthBar);
    f("layerTarget", layerTarget);
    f("groundLayer", groundLayer);
    f("attackRange", attackRange);
}

Movement* AI::movement() const {
    return core ? core->movement.get() : nullptr;
}

CollisionSenses* AI::senses() const {
    return core ? core->collisionSenses.get() : nullptr;
}

// Without a Movement the answer is 1, which keeps the x scale set in onFrame from becoming 0.
int AI::facing() const {
    Movement* m = movement();
    return m ? m->facingDirection : 1;
}

// The order matters: Initialize clears isActive and Active sets it, so the reverse would leave the
// ally inactive.
void AI::onStart() {
    Initialize();
    Active();
}

void AI::Initialize() {
    queueAction.clear();
    if (core) core->Initialize(*this);
    if (character) character->Initialize(*this);
    patrolState = std::make_unique<PatrolStateAI>("Idle", *this);
    chaseTarget = std::make_unique<ChaseTargetState>("Chase", *this);
    attackState = std::make_unique<AttackStateAI>("Attack", *this);
    if (auto* c = object().get<eng::Collider2D>()) c->setEnabled(true);
    // On a repeated call the assignments above have destroyed the old states. Clearing the pointer
    // keeps SwitchState from calling ExitState on a freed object.
    currentState = nullptr;
    SwitchState(patrolState.get());
    isActive = false;
    readyRefresh = true;
    spawnPosition = object().position();
    // Caged: the body cannot move until the door sets it free.
    if (Movement* m = movement()) m->SetBodyType(eng::BodyType::Static);
}

void AI::Active() {
    lifeCount = 3;
    isActive = true;
    stats.ResetStats();
    if (character) character->ResetCharacter();
    if (core) core->Active();
    if (character && character->animator)
        character->animator->crossFade("Idle", CharacterAnimator::kTransition);
}

void AI::Free() {
    if (Movement* m = movement()) m->SetBodyType(eng::BodyType::Dynamic);
    if (character && character->animator)
        character->animator->crossFade("Empty", CharacterAnimator::kTransition,
                                       CharacterAnimator::kAttackLayer);
}

void AI::OnTakeDamage(DamageInfo info) {
    // Health is never lowered: the ally cannot be killed.
    if (isActive) Controller::OnTakeDamage(std::move(info));
}

void AI::Die(bool deactiveCharacter) {
    if (!isActive) return;
    Controller::Die(deactiveCharacter);
    // lifeCount is read after the base Die has run. Above 0 the ally comes back through respawn;
    // otherwise its core is switched off, it has no state and its bar is emptied.
    if (lifeCount > 0) {
        start(respawn());
        return;
    }
    if (core) core->object().setActive(false);
    currentState = nullptr;
    if (healthBar && AlliesLinks::get().updateBar) AlliesLinks::get().updateBar(*healthBar, 0);
}

eng::Routine AI::respawn() {
    co_await eng::seconds(kRespawnDelay);
    object().setPosition(spawnPosition);
    if (core) core->Active();
    if (auto* c = object().get<eng::Collider2D>()) c->setEnabled(true);
    // Speed left from before the death must not carry the body away from the spawn point.
    if (Movement* m = movement()) m->SetVelocityZero();
    isActive = true;
    if (character) character->ResetCharacter();
    stats.ResetStats();
    if (healthBar && AlliesLinks::get().updateBar) AlliesLinks::get().updateBar(*healthBar, 1);
}

// currentState is replaced before EnterState runs, so a state already sees itself as current while
// entering. A null next leaves the ally without a state, which onFrame and onPhysics allow for.
void AI::SwitchState(StateAI* next) {
    if (currentState) currentState->ExitState();
    currentState = next;
    if (currentState) currentState->EnterState();
}

void AI::AddAction(std::unique_ptr<AIAction> action) {
    if (!action) return;
    AIAction* started = action.get();
    // Read before the push, since the queue is never empty after it. An action added behind others
    // is entered later, by FinishAction.
    const bool idle = queueAction.empty();
    queueAction.push_back(std::move(action));
    if (idle) started->OnActionEnter();
}

void AI::FinishAction() {
    if (queueAction.empty()) return;
    // This destroys the finished action, which is normally the caller, so the caller must return
    // without touching its members. The next action is entered at once.
    queueAction.pop_front();
    if (!queueAction.empty()) queueAction.front()->OnActionEnter();
}

// The frame that brings the timer to 0 or below still reports false; the following frame reports
// true and reloads the timer.
void AI::HandleRefresh() {
    if (refreshTimer > 0) {
        refreshTimer -= time().delta;
        readyRefresh = false;
    } else {
        refreshTimer = refreshTime;
        readyRefresh = true;
    }
}

void AI::onFrame() {
    Movement* m = movement();
    CollisionSenses* s = senses();
    const bool onGround = s && s->IsOnGround();
    if (character) {
        character->SetBool("IsOnGround", onGround);
        character->SetBool("IsStunning", isStunning);
        character->SetBool("IsDashing", isDashing);
        character->SetFloat("MoveAmount", m ? std::abs(m->currentVelecity.x) : 0);
        character->SetFloat("VelocityY", m ? m->currentVelecity.y : 0);
        // The flag is copied from the animator, so a running clip decides when states and
        // onPhysics hold the ally still.
        if (character->animator) isInteracting = character->animator->getBool("IsInteracting");
    }
    HandleRefresh();
    if (m && m->currentVelecity.y <= 0.0001f && onGround) jumpCount = 1;
    // The pause covers only movement and combat; the state and the queued action below still run.
    if (core && !core->pause) {
        if (m) m->UpdateLogic();
        if (core->combat) core->combat->UpdateLogic();
    }
    if (currentState) currentState->UpdateLogic();
    if (!queueAction.empty()) queueAction.front()->UpdateLogic();
    // Done last, so a turn made by the state in this frame shows in the same frame.
    object().setLocalScale({float(facing()), 1, 1});
}

void AI::onPhysics() {
    Movement* m = movement();
    // An interacting ally is stopped first, and a stunned one keeps its velocity. The queued
    // action runs last, so the speed a dash sets replaces both this zero and the state's own
    // speed.
    if (isInteracting && !isStunning && m) m->SetVelocityX(0);
    if (currentState && isActive) currentState->UpdatePhysic();
    if (!queueAction.empty()) queueAction.front()->UpdatePhysic();
}

std::vector<eng::Collider2D*> AI::GetTargetInView() {
    std::vector<eng::Collider2D*> out;
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return out;
    // The x offset is mirrored by the facing: with the default (2, 1), facing left puts the centre
    // 2 units to the left and 1 up.
    glm::vec2 centre =
        glm::vec2(object().position()) + glm::vec2(offsetView.x * float(facing()), offsetView.y);
    // The ally's own combat collider may lie on a target layer and must not be returned as a
    // target.
    const eng::Collider2D* own =
        core && core->combat ? core->combat->object().get<eng::Collider2D>() : nullptr;
    for (eng::Collider2D* c : physics->overlapBoxAll(centre, viewBounds, 0, layerTarget))
        if (c != own) out.push_back(c);
    return out;
}

std::vector<eng::Collider2D*> AI::GetGroundAhead() {
    std::vector<eng::Collider2D*> out;
    eng::Physics2D* physics = eng::Physics2D::of(world());
    if (!physics) return out;
    glm::vec2 here(object().position());
    // The short ray finds the platform being stood on, which is left out below so that it is not
    // offered as a new one.
    auto under = physics->raycast(here, {0, -1}, kStandRay, groundLayer);
    const glm::vec2 ahead(float(facing()), 0);
    for (eng::Collider2D* c : physics->overlapCircleAll(here, sensorRange, groundLayer)) {
        if (under && under.collider == c) continue;
        glm::vec2 to = glm::vec2(c->object().position()) - here;
        // A platform counts as ahead by its object's position, not by its nearest edge.
        if (glm::dot(to, ahead) > 0) out.push_back(c);
    }
    return out;
}

// ---- Patrol ------------------------------------------------------------------------------

void PatrolStateAI::EnterState() {
    auto& random = aiCharacter->world().random();
    if (random.range(0, 100) < 50)
        if (Movement* m = aiCharacter->movement()) m->Flip();
    patrolTimer = random.range(kMinPatrol, kMaxPatrol);
}

void PatrolStateAI::UpdateLogic() {
    // The tick is tested first, so the physics query runs only on refresh frames.
    if (aiCharacter->readyRefresh && !aiCharacter->GetTargetInView().empty())
        aiCharacter->SwitchState(aiCharacter->chaseTarget.get());
}

void PatrolStateAI::UpdatePhysic() {
    AI& ai = *aiCharacter;
    if (ai.isStunning || ai.isInteracting) return;
    Movement* m = ai.movement();
    if (!m) return;
    patrolTimer -= eng::Time::physicsStep;
    if (patrolTimer <= 0) {
        LookForNewPlatform();
        patrolTimer = ai.world().random().range(kMinPatrol, kMaxPatrol);
    }
    CollisionSenses* s = ai.senses();
    if (s && s->IsOnGround() && !s->GroundAhead()) {
        eng::log::debug("ally: no ground ahead");
        LookForNewPlatform();
    }
    // Set after the decisions above, so a flip takes effect in this same step.
    m->SetVelocity(ai.speed * float(m->facingDirection), m->currentVelecity.y);
}

void PatrolStateAI::LookForNewPlatform() {
    AI& ai = *aiCharacter;
    auto grounds = ai.GetGroundAhead();
    if (grounds.empty()) {
        if (Movement* m = ai.movement()) m->Flip();
        return;
    }
    eng::Collider2D* pick = grounds[size_t(ai.world().random().range(0, int(grounds.size())))];
    // A platform 1.5 units higher gets one jump and one 2.5 higher gets two. At the same height,
    // lower, or more than 3 above, nothing is queued and the ally walks on.
    const float dy = pick->object().position().y - ai.object().position().y;
    if (dy > 0 && dy <= 2)
        ai.AddAction(std::make_unique<JumpAction>(ai, 1));
    else if (dy > 2 && dy <= 3)
        ai.AddAction(std::make_unique<JumpAction>(ai, 2));
}

// ---- Chase -------------------------------------------------------------------------------

void ChaseTargetState::UpdatePhysic() {
    AI& ai = *aiCharacter;
    auto inView = ai.GetTargetInView();
    if (inView.empty()) {
        ai.SwitchState(ai.patrolState.get());
        return;
    }
    target = &inView.front()->object();
    glm::vec3 to = target->position() - ai.object().position();
    const float x = glm::length(to) > 0 ? glm::normalize(to).x : 0;
    int direction = currentDirection;
    // Inside the dead zone the last direction is kept, so a target almost overhead does not make
    // the ally flip back and forth. A target 0.2 to the right and 3 up gives x of about 0.07,
    // which is no turn.
    if (x < -kTurnDeadZone)
        direction = -1;
    else if (x > kTurnDeadZone)
        direction = 1;
    currentDirection = direction;
    Movement* m = ai.movement();
    if (!m) return;
    if (direction != m->facingDirection && !ai.isInteracting) m->Flip();
    if (ai.isInteracting) return;
    m->SetVelocityX(ai.speed * float(m->facingDirection));
    // The switch comes after the run speed is set, because entering the attack state zeroes it;
    // the other way round the ally would slide on.
    if (planarDistance(target->position(), ai.object().position()) <= ai.attackRange)
        ai.SwitchState(ai.attackState.get());
}

// ---- Attack ------------------------------------------------------------------------------

void AttackStateAI::EnterState() {
    AI& ai = *aiCharacter;
    delayEnterState = ai.world().random().range(0.0f, kMaxDelay);
    currentDirection = ai.facing();
    if (Movement* m = ai.movement()) m->SetVelocityX(0);
}

void AttackStateAI::UpdateLogic() {
    AI& ai = *aiCharacter;
    // Until the random delay of up to 0.3 s has run out, the ally neither turns, strikes nor
    // leaves the state.
    if (delayEnterState > 0) {
        delayEnterState -= ai.time().delta;
        return;
    }
    auto inView = ai.GetTargetInView();
    const glm::vec3 here = ai.object().position();
    const bool inReach = std::any_of(inView.begin(), inView.end(), [&](eng::Collider2D* c) {
        return planarDistance(c->object().position(), here) <= ai.attackRange;
    });
    if (!inReach) {
        // The way back leads through patrol, which looks for targets again on its next refresh
        // tick.
        ai.SwitchState(ai.patrolState.get());
        return;
    }
    // inReach proves that inView is not empty, so front() is valid here. A target at exactly the
    // same x keeps the previous direction.
    const float tx = inView.front()->object().position().x;
    int direction = tx < here.x ? -1 : tx > here.x ? 1 : currentDirection;
    currentDirection = direction;
    if (Movement* m = ai.movement(); m && direction != m->facingDirection) m->Flip();
    if (ai.character) ai.character->HandleCombo();
}

// ---- Actions -----------------------------------------------------------------------------

void AIAction::ExitAction() {
    aiCharacter->FinishAction();
}

// The first jump happens on entering. With a count of 2 the second follows after 0.3 s, and the
// action ends 0.3 s after that, so the queue stays blocked for about 0.6 s.
void JumpAction::OnActionEnter() {
    jumpCounter = jumpCount;
    jumpTimer = kJumpGap;
    if (Movement* m = aiCharacter->movement()) m->SetVelocityY(kJumpVelocity);
    --jumpCounter;
}

void JumpAction::UpdateLogic() {
    jumpTimer -= aiCharacter->time().delta;
    if (jumpTimer > 0) return;
    if (jumpCounter <= 0) {
        ExitAction();  // this action is gone after this call
        return;
    }
    if (Movement* m = aiCharacter->movement()) m->SetVelocityY(kJumpVelocity);
    --jumpCounter;
    jumpTimer = kJumpGap;
}

void DashAction::OnActionEnter() {
    // Counts the dashes left after the first one, so a dashCount of 1 starts at 0 and ends after a
    // single dash.
    dashCounter = dashCount - 1;
    dashTimer = kDashTime;
    canPlayAnim = true;
}

void DashAction::UpdatePhysic() {
    AI& ai = *aiCharacter;
    // Between dashes nothing else in this method runs, so the action sets no speed for 0.5 s;
    // isDashing stays true until the whole action ends.
    if (dashRecoveryTimer > 0) {
        dashRecoveryTimer -= eng::Time::physicsStep;
        return;
    }
    if (dashTimer <= 0) return;
    if (canPlayAnim) {
        canPlayAnim = false;
        if (ai.character) ai.character->PlayAnimation("Dash", CharacterAnimator::kTransition, 1, false);
        ai.isDashing = true;
    }
    dashTimer -= eng::Time::physicsStep;
    // 0.2 s at 15 units per second covers about 3 units per dash.
    if (Movement* m = ai.movement()) m->SetVelocityX(float(ai.facing()) * kDashSpeed);
    if (dashTimer > 0) return;
    if (dashCounter <= 0) {
        // The action is destroyed inside this call, so the return must follow directly.
        ExitAction();
        return;
    }
    --dashCounter;
    dashRecoveryTimer = kRecovery;
    dashTimer = kDashTime;
    canPlayAnim = true;
}

void DashAction::ExitAction() {
    // The flag is cleared before the base call, which destroys this action and with it the
    // aiCharacter pointer.
    aiCharacter->isDashing = false;
    AIAction::ExitAction();
}

}  // namespace Drevak
