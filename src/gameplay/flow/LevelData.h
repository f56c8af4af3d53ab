#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "gameplay/flow/LevelTypes.h"

namespace Drevak {

class BaseItem;
class ItemStar;

/// The record of a level map: where the hero starts, the theme, whether it is a boss
/// level, and the placeholders of its enemies and items. A map names it with one object
/// of the template "level/level_data"; the lists are gathered from the map at load
/// (GetAllItem), so a designer only places objects.
class LevelData final : public eng::Component {
public:
    int levelIndex = 0;  ///< authoring only
    eng::Ref<eng::SceneObject> layerGround;
    eng::Ref<eng::SceneObject> playerPoint;  ///< hero start and camera start
    TypeThemes typeThemes = Theme_Jungle;
    bool isLevelBoss = false;
    std::vector<eng::Ref<eng::SceneObject>> bossInGame;   ///< objects holding a `Boss`
    std::vector<eng::Ref<eng::SceneObject>> listEnemies;  ///< objects holding a `BaseEnemy`
    std::vector<eng::Ref<BaseItem>> listItems;
    std::vector<eng::Ref<ItemStar>> ListStars;             ///< authoring only
    std::vector<eng::Ref<eng::SceneObject>> ListKeys;      ///< objects holding an `ItemKey`
    std::vector<eng::Ref<eng::SceneObject>> listPosAdmix;  ///< billboard spots

    void describe(eng::Fields& f) override;

    /// Fills the lists from what lies under the map root: bosses, enemy and item
    /// placeholders, stars, keys, and billboard spots (objects whose name holds
    /// "BillBoard1Face"). The start point, when not set, is the object "PlayerPoint".
    void GetAllItem(eng::SceneObject& mapRoot);
    /// Billboards at the ad spots.
    void InitAdmix();
};

}  // namespace Drevak
