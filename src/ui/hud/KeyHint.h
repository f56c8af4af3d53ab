#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Routine.h"

namespace eng {
class CanvasGroup;
}

namespace Drevak {

/// The hint of the play keys that stands in for the touch controls on a keyboard. It shows
/// when the HUD does and fades away after a few seconds of play, so that it does not cover
/// the bottom of the level for the rest of it.
class KeyHint final : public eng::Component {
public:
    float showSeconds = 6;  ///< game time before it fades
    float fadeSeconds = 0.6f;

    void describe(eng::Fields& f) override;

private:
    void onEnable() override;
    eng::Routine fadeAway();
};

}  // namespace Drevak
