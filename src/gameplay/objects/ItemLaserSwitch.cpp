/*
 * Each frame reads the lever, turns its setting into isOpen and jaw positions, then shoots or
 * hides the beam. A setting of 0 leaves isOpen and the jaws as they are, which keeps the initial
 * state until a push.
 */
#include "gameplay/objects/ItemLaserSwitch.h"

#include "engine/core/Time.h"
#include "engine/scene/Layers.h"
#include "gameplay/flow/Constant.h"
#include "gameplay/objects/ItemContacts.h"
#include "gameplay/objects/ItemLaser.h"

namespace Drevak {

void ItemLaserSwitch::describe(eng::Fields& f) {
    beam.describe(f);
    f("delay", delay);
    f("dura", dura);
    f("Left", Left);
    f("Right", Right);
    f("StartAnchor", StartAnchor);
    lever.describe(f);
    f("direction", direction);
    f("isOpen", isOpen);
    describeDamage(f, "damageInfo", damageInfo);
}

void ItemLaserSwitch::onStart() {
    lever.setAngles();
    damageInfo.damage = TimedLaser::kDamage;
}

void ItemLaserSwitch::onFrame() {
    lever.read(world());
    const float step = kJawSpeed * time().delta;
    auto jaw = [step](eng::SceneObject* j, float y) {
        // The target keeps the jaw's x and sets z to 0. The stops are 0.35 - 0.24 = 0.11 units
        // apart, about 0.055 s at 2 units per second.
        if (j) j->setLocalPosition(moveTowards(j->localPosition(), {j->localPosition().x, y, 0}, step));
    };
    if (int s = lever.setting()) {
        // Sounds play only when the state changes, but the jaws and lever are driven every frame
        // so that they can finish moving.
        const bool was = isOpen;
        isOpen = s == 1;
        if (isOpen != was) {
            playFxInView("effLaserSwitch", object().position());
            if (isOpen) playFxInView("effLaserOn", object().position());
        }
        float y = isOpen ? TimedLaser::kJawsApart : TimedLaser::kJawsIn;
        jaw(Left, y);
        jaw(Right, -y);
        lever.turn(isOpen);
    }
    if (!isOpen) {
        beam.hide(true);
        return;
    }
    eng::SceneObject* from = StartAnchor ? StartAnchor.get() : &object();
    beam.shoot(world(), glm::vec2(from->position()), glm::vec2(from->right()),
               eng::Layers::mask({Constant::layerGround, Constant::layerItemPlatform}), damageInfo);
}

}  // namespace Drevak
