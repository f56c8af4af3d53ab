#include "foundation/util/CameraPropertyOverrider.h"

#include "engine/scene/Fields.h"

namespace Drevak {

void CameraPropertyOverrider::describe(eng::Fields& f) {
    f("isSafeAreaCamera", isSafeAreaCamera);
    f("useFullSize", useFullSize);
}

ScreenRect CameraPropertyOverrider::fitted(const ScreenMetrics& screen, const ScreenRect& current,
                                           bool safeArea, bool fullSize) {
    const ScreenRect full{0, 0, 1, 1};
    if (!safeArea) return fullSize ? full : current;
    if (screen.width <= 0 || screen.height <= 0) return current;
    float w = float(screen.width), h = float(screen.height);
    ScreenRect safe{screen.safeArea.x / w, screen.safeArea.y / h, screen.safeArea.width / w,
                    screen.safeArea.height / h};
    if (fullSize) return safe;
    // The current viewport, taken as a part of the safe area: scaling its place and size by
    // the safe area's keeps it inside the screen, where dividing by them would push a half
    // viewport past the screen's edge.
    return {safe.x + current.x * safe.width, safe.y + current.y * safe.height, safe.width * current.width,
            safe.height * current.height};
}

void CameraPropertyOverrider::UpdateCameraProperty() {
    DisplayBridge* ui = displayBridge();
    if (!ui) return;
    std::optional<ScreenRect> current = ui->cameraViewport(object());
    if (!current) return;
    ScreenRect next = fitted(ui->screen(), *current, isSafeAreaCamera, useFullSize);
    if (!(next == *current)) ui->setCameraViewport(object(), next);
}

}  // namespace Drevak
