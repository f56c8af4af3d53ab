/*
 * Enabling the component can start a routine that waits `delay` game seconds, then hands this
 * object to the display bridge; without a bridge nothing happens.
 */
#include "foundation/util/RefreshLayoutGroup.h"

#include "engine/scene/Fields.h"
#include "foundation/util/DisplayBridge.h"

namespace Drevak {

void RefreshLayoutGroup::describe(eng::Fields& f) {
    f("refreshOnEnable", refreshOnEnable);
    f("delay", delay);
}

void RefreshLayoutGroup::onEnable() {
    if (refreshOnEnable) start(refresh());
}

eng::Routine RefreshLayoutGroup::refresh() {
    co_await eng::seconds(delay);
    if (DisplayBridge* ui = displayBridge()) ui->refreshLayoutGroup(object());
}

}  // namespace Drevak
