/*
 * Moves a character down and up in an endless loop of tweens: entering starts the first drop, and
 * each tween's completion callback starts the next one. The latest tween is kept in step_ so that
 * pausing can act on it, while stopChain finds what to kill by the character's object. The
 * per-frame update only keeps the lower end of the line on the character.
 */
#include "gameplay/ai/MoveState.h"

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "gameplay/ai/EnemyKinds.h"

void MoveState::describe(eng::Fields& f) {
    f("moveTime", moveTime);
    f("silk", silk);
    f("animator", animator);
}

void MoveState::EnterState(Drevak::AICharacter& ai) {
    State::EnterState(ai);
    auto* spider = dynamic_cast<SpiderHanging*>(&ai);
    float range = spider ? spider->moveRange : 0;
    float firstDelay = spider ? spider->firstDelay : 0;
    firstPos = object().position();
    endPos = firstPos - glm::vec3(0, range, 0);
    if (silk) {
        // Both points start at the top, so the line has no length until UpdateState moves point 1.
        silk->setPositionCount(2);
        silk->setPosition(0, firstPos);
        silk->setPosition(1, firstPos);
    }
    eng::Ref<MoveState> self(this);
    step_ = eng::tween::move(&ai.object(), endPos, moveTime);
    step_.delay(firstDelay).ease(eng::Ease::InOutBack).onComplete([self] {
        if (self) self->goUp();
    });
}

void MoveState::goUp() {
    Drevak::AICharacter* ai = aiCharacter.get();
    if (!ai) return;
    eng::Ref<MoveState> self(this);
    // With the default moveTime of 1.5 a full cycle lasts 4 s: 0.5 waiting, 0.5 climbing, 1.5
    // waiting, 1.5 dropping.
    step_ = eng::tween::move(&ai->object(), firstPos, moveTime / 3);
    step_.delay(kClimbWait).onComplete([self] {
        if (self) self->goDown();
    });
}

void MoveState::goDown() {
    Drevak::AICharacter* ai = aiCharacter.get();
    if (!ai) return;
    eng::Ref<MoveState> self(this);
    step_ = eng::tween::move(&ai->object(), endPos, moveTime);
    step_.delay(kDropWait).ease(eng::Ease::InOutBack).onComplete([self] {
        if (self) self->goUp();
    });
    // It shoots down from the top of its thread.
    if (animator && !ai->isDead) animator->play("Spider_Attack_Shot", 1);
}

void MoveState::stopChain() {
    Drevak::AICharacter* ai = aiCharacter.get();
    if (!ai) return;
    int killed = world().tweens().kill(&ai->object());
    eng::log::debug("a: {}", killed);
}

void MoveState::PauseState(bool paused) {
    if (paused)
        step_.pause();
    else
        step_.play();
}

void MoveState::UpdateState() {
    Drevak::AICharacter* ai = aiCharacter.get();
    if (silk && ai) silk->setPosition(1, ai->object().position());
}
