#pragma once
#include "engine/scene/Component.h"
#include "foundation/util/DisplayBridge.h"

namespace Drevak {

/// Fits the viewport of the camera on its object to the screen's safe area, or to the
/// full screen.
class CameraPropertyOverrider final : public eng::Component {
public:
    void describe(eng::Fields& f) override;

    bool isSafeAreaCamera = true;
    bool useFullSize = true;

    /// With isSafeAreaCamera: the safe area as a fraction of the screen (with useFullSize),
    /// or the current viewport placed inside the safe area (without). Else the full screen
    /// with useFullSize, or the viewport as it is.
    void UpdateCameraProperty();
    /// The viewport that UpdateCameraProperty sets, from the current one.
    static ScreenRect fitted(const ScreenMetrics& screen, const ScreenRect& current, bool safeArea,
                             bool fullSize);
};

}  // namespace Drevak
