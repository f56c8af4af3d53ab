#include "ui/hud/KeyHint.h"

#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"

namespace Drevak {

void KeyHint::describe(eng::Fields& f) {
    f("showSeconds", showSeconds);
    f("fadeSeconds", fadeSeconds);
}

void KeyHint::onEnable() {
    if (auto* group = object().get<eng::CanvasGroup>()) group->alpha = 1;
    start(fadeAway());
}

eng::Routine KeyHint::fadeAway() {
    // Game time: the hint waits while the level is paused.
    co_await eng::seconds(showSeconds);
    if (auto* group = object().get<eng::CanvasGroup>()) eng::tween::fade(group, 0, fadeSeconds);
    co_await eng::seconds(fadeSeconds);
    object().setActive(false);
}

}  // namespace Drevak
