#pragma once
#include "engine/scene/Component.h"

namespace Drevak {

/// A star of the level: taken at the hero's touch, counted for the win popup's rating.
class ItemStar final : public eng::Component {
public:
    int id = 0;  ///< not read
    void describe(eng::Fields& f) override;

private:
    void onTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace Drevak
