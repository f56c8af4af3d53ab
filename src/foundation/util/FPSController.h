#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "foundation/util/DisplayBridge.h"

namespace Drevak {

/// Debug overlay: the smoothed frame time and rate in a yellow label.
class FPSController final : public eng::Component {
public:
    void describe(eng::Fields& f) override;

    float xShow = 0;      ///< fraction of the screen width
    float yShow = 0.5;    ///< fraction of the screen height
    float deltaTime = 0;  ///< seconds per frame, smoothed

    /// "12.3 ms (81 fps)".
    std::string text() const;
    /// The label as drawn on this screen.
    DebugLabel label(const ScreenMetrics& screen) const;

private:
    void onFrame() override;
    void onLateFrame() override;
};

}  // namespace Drevak
