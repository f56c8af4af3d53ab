/*
 * Drives two kinds of spike rows, both of which hand their damage to the spikes when enabled. The
 * looping row chains tweens: each finished move starts the other from its completion callback, and
 * disabling the row kills whichever is running. The switched row uses no tweens; each frame it
 * steps its button, then moves the spikes towards the stop that the button's state selects.
 */
#include "gameplay/objects/ItemSpikeTrap.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "gameplay/objects/EaseField.h"

namespace Drevak {

namespace {
// Empty entries are skipped. The value is copied into the spikes, so a later change of `dam`
// reaches them only at the next enable.
void arm(const std::vector<eng::Ref<Spike>>& spikes, int damage) {
    for (auto& s : spikes)
        if (s) s->damage = damage;
}
}  // namespace

void ItemSpikeTrap::describe(eng::Fields& f) {
    f("spikes", spikes);
    f("dam", dam);
    f("SpikeAnchor", SpikeAnchor);
    f("StartAnchor", StartAnchor);
    f("EndAnchor", EndAnchor);
    f("timeDelayUP", timeDelayUP);
    f("timeDelayDown", timeDelayDown);
    f("timeUp", timeUp);
    f("timeDown", timeDown);
    f("ease", ease);
}

void ItemSpikeTrap::onEnable() {
    moveLoop();
    arm(spikes, dam);
}

void ItemSpikeTrap::KillTween() {
    twMoveUP.kill();
    twMoveDown.kill();
}

// Heights are local, so they line up only if the spikes and both anchors share a parent frame.
// With the defaults one round takes 1 + 1.5 + 1 + 0.35 = 3.85 seconds.
void ItemSpikeTrap::moveLoop() {
    if (!SpikeAnchor || !StartAnchor || !EndAnchor) return;
    eng::Ref<ItemSpikeTrap> self(this);
    twMoveDown = eng::tween::localMoveY(SpikeAnchor, EndAnchor->localPosition().y, timeDown)
                     .ease(ease)
                     .delay(timeDelayDown)
                     .onComplete([self] {
                         // This runs a delay and a move later, when the component or an anchor may
                         // be gone; returning here ends the loop.
                         if (!self || !self->SpikeAnchor || !self->StartAnchor) return;
                         self->twMoveUP =
                             eng::tween::localMoveY(self->SpikeAnchor, self->StartAnchor->localPosition().y,
                                                    self->timeUp)
                                 .ease(self->ease)
                                 .delay(self->timeDelayUP)
                                 .onComplete([self] {
                                     if (!self) return;
                                     self->KillTween();
                                     self->moveLoop();
                                 });
                     });
}

void ItemSpikeSwitch::describe(eng::Fields& f) {
    f("spikes", spikes);
    f("dam", dam);
    f("SpikeAnchor", SpikeAnchor);
    f("StartAnchor", StartAnchor);
    f("EndAnchor", EndAnchor);
    f("speedUp", speedUp);
    f("speedDown", speedDown);
    button.describe(f);
    f("setCamTarget", setCamTarget);
    f("returnCamTarget", returnCamTarget);
}

void ItemSpikeSwitch::onEnable() {
    arm(spikes, dam);
}

void ItemSpikeSwitch::onFrame() {
    const float dt = time().delta;
    // The step also moves the button's plate, so it has to run every frame, held or not.
    bool held = button.step(world(), dt) != nullptr;
    eng::SceneObject* to = held ? StartAnchor.get() : EndAnchor.get();
    if (to) moveObjectTowards(SpikeAnchor.get(), to->position(), (held ? speedUp : speedDown) * dt);
}

}  // namespace Drevak
