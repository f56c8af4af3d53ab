#pragma once
#include "engine/scene/Component.h"
#include "gameplay/flow/LevelTypes.h"

namespace Drevak {

/// An item placeholder of a map, and the base of the pooled items that replace them: the
/// spawner reads `type` to choose the template.
class BaseItem : public eng::Component {
public:
    TYPE_ITEM type = IT_COIN;
    TYPE_ITEM TypeItem() const { return type; }
    void describe(eng::Fields& f) override;
};

}  // namespace Drevak
