#include "foundation/util/FPSController.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

namespace Drevak {
namespace {
constexpr float kSmoothing = 0.1f;  // share of each new frame in the average
}

void FPSController::describe(eng::Fields& f) {
    f("xShow", xShow);
    f("yShow", yShow);
}

void FPSController::onFrame() {
    // Real frame time: the overlay measures the frame rate, also while game time stands.
    deltaTime += (time().unscaledDelta - deltaTime) * kSmoothing;
}

std::string FPSController::text() const {
    float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps);
}

DebugLabel FPSController::label(const ScreenMetrics& screen) const {
    DebugLabel l;
    l.text = text();
    l.box = {xShow * float(screen.width), yShow * float(screen.height), float(screen.width), 100};
    l.fontSize = screen.height * 5 / 110;
    l.bold = true;
    l.color = eng::Color{1, 0.9372549f, 0, 1};
    return l;
}

void FPSController::onLateFrame() {
    // The label joins this frame's picture, which is drawn after the world's steps.
    if (DisplayBridge* ui = displayBridge()) ui->drawDebugLabel(label(ui->screen()));
}

}  // namespace Drevak
