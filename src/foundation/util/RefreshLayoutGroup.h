#pragma once
#include "engine/scene/Component.h"

namespace Drevak {

/// Lays out the layout group on its object again a moment after it is enabled, so that a
/// list filled while inactive shows correctly.
class RefreshLayoutGroup final : public eng::Component {
public:
    void describe(eng::Fields& f) override;

    bool refreshOnEnable = false;
    float delay = 0;  ///< seconds of game time after the enable

private:
    void onEnable() override;
    eng::Routine refresh();
};

}  // namespace Drevak
