#pragma once
#include "engine/scene/Component.h"

namespace Drevak {

/// Lava: whatever walks into it dies at once. The hero dies the exploding death, which
/// hides the figure; an enemy dies with no side to its fall (a seed pod
/// vanishes at once). Bosses are not affected.
class ItemLava final : public eng::Component {
public:
    void onTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace Drevak
