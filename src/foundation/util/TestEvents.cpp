/*
 * The event sits in a service reached through `appState`, so the raising and listening components
 * need no reference to each other; a raised value ends in the log through `ZZ`.
 */
#include "foundation/util/TestEvents.h"

#include "engine/core/Log.h"
#include "foundation/util/AppState.h"

namespace Drevak {
namespace {
struct TestEventState : eng::Service {
    Event<int> sss;
};
}  // namespace

Event<int>& Test::sss() {
    return appState<TestEventState>().sss;
}

void Test::ZZ(int a) {
    eng::log::info("{}", a);
}

void Test::onStart() {
    sss().add(this, [this](int a) { ZZ(a); });
}

eng::Routine Test1::raiseLater() {
    co_await eng::seconds(1);
    Test::sss().raise(20);
}

}  // namespace Drevak
