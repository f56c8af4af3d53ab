/*
 * A laser cycle driven by tweens: openStep and closeStep each move the jaws and, on completion,
 * call the other, while onFrame only reads isOpen to shoot or hide the beam. A phase lasts its
 * wait plus the jaw move, so the defaults give 4 + 0.25 = 4.25 s off and 5 + 0.25 = 5.25 s on.
 */
#include "gameplay/objects/ItemLaser.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Layers.h"
#include "gameplay/flow/Constant.h"
#include "gameplay/objects/ItemContacts.h"

namespace Drevak {

void TimedLaser::describe(eng::Fields& f) {
    beam.describe(f);
    f("delay", delay);
    f("dura", dura);
    f("Left", Left);
    f("Right", Right);
    f("direction", direction);
    f("isOpen", isOpen);
    describeDamage(f, "damageInfo", damageInfo);
}

void TimedLaser::onStart() {
    // Replaces any damage that came in through the described fields.
    damageInfo.damage = kDamage;
    openStep();
}

void TimedLaser::openStep() {
    isOpen = false;
    // With a jaw missing the cycle never starts, and the beam stays off.
    if (!Left || !Right) return;
    eng::tween::localMoveY(Left, kJawsApart, kJawTime).delay(delay);
    eng::Ref<TimedLaser> self(this);
    // Only the right jaw's tween carries the callback, so each phase starts the next one once; the
    // Ref is tested because the tween may finish after the laser is gone.
    eng::tween::localMoveY(Right, -kJawsApart, kJawTime).delay(delay).onComplete([self] {
        if (self) self->closeStep();
    });
}

void TimedLaser::closeStep() {
    isOpen = true;
    playFxInView(onClip(), object().position());
    eng::tween::localMoveY(Left, kJawsIn, kJawTime).delay(dura);
    eng::Ref<TimedLaser> self(this);
    eng::tween::localMoveY(Right, -kJawsIn, kJawTime).delay(dura).onComplete([self] {
        if (self) self->openStep();
    });
}

void TimedLaser::onFrame() {
    if (!isOpen) {
        beam.hide(stopsSparksWhenOff());
        return;
    }
    glm::vec3 from = beam.lineRenderer ? beam.lineRenderer->object().position() : object().position();
    beam.shoot(world(), from, glm::vec2(object().right()), walls(), damageInfo);
}

eng::LayerMask ItemLaser::walls() const {
    return eng::Layers::mask({Constant::layerGround, Constant::layerItemPlatform});
}

ItemElectricLaser::ItemElectricLaser() {
    // Every number of the electric laser comes from its template.
    beam.reflections = 0;
    beam.maxLength = 0;
    delay = dura = 0;
}

eng::LayerMask ItemElectricLaser::walls() const {
    return eng::Layers::mask({Constant::layerGround});
}

}  // namespace Drevak
