/*
 * Two traps that run on chained tweens instead of per-frame code: the completion of each move
 * starts the next, through a Ref that is tested first. The saw alternates between its stops while
 * a separate endless tween spins it; the fire ball alternates between rising and falling.
 */
#include "gameplay/objects/ItemSawTrap.h"

#include "engine/animation/Tween.h"
#include "gameplay/objects/EaseField.h"
#include "gameplay/objects/Mechanism.h"

namespace Drevak {

void ItemSawTrap::describe(eng::Fields& f) {
    f("timeRotate", timeRotate);
    f("timeMoveDuration", timeMoveDuration);
    f("delayTime", delayTime);
    f("SawAnchor", SawAnchor);
    f("StartAnchor", StartAnchor);
    f("EndAnchor", EndAnchor);
    f("linePath", linePath);
}

void ItemSawTrap::onStart() {
    if (linePath && StartAnchor && EndAnchor)
        linePath->positions = {StartAnchor->position(), EndAnchor->position()};
    if (!SawAnchor) return;
    // A full turn ends at the angle it began with, so the restart shows no jump.
    eng::tween::localRotateBy(SawAnchor, {0, 0, -360}, timeRotate)
        .ease(eng::Ease::Linear)
        .loops(-1, eng::LoopType::Restart);
    leg(true);
}

void ItemSawTrap::leg(bool toEnd) {
    eng::SceneObject* stop = toEnd ? EndAnchor.get() : StartAnchor.get();
    // A missing stop ends the shuttling, but the spin goes on.
    if (!SawAnchor || !stop) return;
    eng::Ref<ItemSawTrap> self(this);
    // The stop's local position is used as the saw's, so both need the same parent space; the rail
    // uses world positions.
    eng::tween::localMove(SawAnchor, stop->localPosition(), timeMoveDuration)
        .ease(eng::Ease::Linear)
        .delay(delayTime)
        .onComplete([self, toEnd] {
            if (self) self->leg(!toEnd);
        });
}

void ItemFireBall::describe(eng::Fields& f) {
    f("FireBall", FireBall);
    f("startPos", startPos);
    f("endPos", endPos);
    f("duration", duration);
    f("delay", delay);
    f("easeUP", easeUP);
    f("easeDown", easeDown);
}

void ItemFireBall::onStart() {
    if (!FireBall) return;
    startPos = FireBall->localPosition().y;
    leap();
}

void ItemFireBall::leap() {
    eng::Ref<ItemFireBall> self(this);
    // Only the rise is delayed, so a default cycle takes 2 + 1 + 1 = 4 s.
    eng::tween::localMoveY(FireBall, endPos, duration).ease(easeUP).delay(delay).onComplete([self] {
        if (!self || !self->FireBall) return;
        eng::tween::localMoveY(self->FireBall, self->startPos, self->duration)
            .ease(self->easeDown)
            .onComplete([self] {
                if (self) self->leap();
            });
    });
}

}  // namespace Drevak
