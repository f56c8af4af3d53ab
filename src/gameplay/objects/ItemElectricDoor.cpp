/*
 * Drives two electric doors, one that opens and closes on a timer and one that travels between
 * stops through a `Shuttle`. Both hand `damage` to their `electric` part once at start, so a later
 * change of the field does not reach it.
 */
#include "gameplay/objects/ItemElectricDoor.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

namespace Drevak {

namespace {
/// A wait counted down in physics intervals ends when what is left is rounding dust.
constexpr float kWaitDust = 1e-4f;
}  // namespace

void ItemElectricDoor::describe(eng::Fields& f) {
    f("electric", electric);
    f("damage", damage);
    f("timeDuration", timeDuration);
    f("animation", animation);
    f("TopAnchor", TopAnchor);
    f("BotAnchor", BotAnchor);
    f("ElectricAnchor", ElectricAnchor);
    f("currentTimeWait", currentTimeWait);
    f("isOpen", isOpen);
}

void ItemElectricDoor::onStart() {
    currentTimeWait = timeDuration;
    if (electric) electric->SetDamage(damage);
}

// Each call takes one physics interval off the wait; at an interval of 0.02, say, 1 s takes 50
// calls. Rounding can leave a tiny rest after the 50th, which without the `kWaitDust` margin would
// cost one more call.
void ItemElectricDoor::onFrame() {
    if (currentTimeWait > kWaitDust) currentTimeWait -= eng::Time::physicsStep;
    if (currentTimeWait > kWaitDust) return;
    const bool wasOpen = isOpen;
    isOpen = !isOpen;
    if (animation) animation->play(wasOpen ? "ElectricDoor_Close" : "ElectricDoor_Open");
    currentTimeWait = timeDuration;
}

void ItemElectricDoorMove::describe(eng::Fields& f) {
    shuttle.describeStops(f, "DoorAnchor");
    f("speed", shuttle.speed);
    f("timeWait", shuttle.timeWait);
    f("damage", damage);
    f("electric", electric);
    f("currentTimeWait", shuttle.currentTimeWait);
    f("moveUp", shuttle.moveUp);
}

void ItemElectricDoorMove::onStart() {
    // Begins with a full wait, whatever `currentTimeWait` was loaded from the data.
    shuttle.currentTimeWait = shuttle.timeWait;
    if (electric) electric->SetDamage(damage);
}

void ItemElectricDoorMove::onFrame() {
    shuttle.step(time().delta, eng::Time::physicsStep);
}

}  // namespace Drevak
