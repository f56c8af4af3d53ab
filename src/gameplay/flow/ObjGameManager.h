#pragma once
#include <string>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "gameplay/flow/LevelTypes.h"

namespace Drevak {

class BaseItem;
class BaseFxGame;
class ItemDoor;

/// Replaces a level's placeholders with pooled enemies and items, and keeps everything it
/// spawned in lists so that the level can be paused, resumed and cleared as a whole.
/// Everything spawned is parented to the map; clearing hands it back to the pool first,
/// so that none of it is destroyed with the map.
class ObjGameManager final : public eng::Component {
public:
    /// Template paths by kind (set in the scene); an empty entry is a kind with no template.
    std::vector<std::string> enemyTemplates;  ///< indexed by TYPE_ENEMY
    std::vector<std::string> itemTemplates;   ///< indexed by TYPE_ITEM
    std::string fxExplode;
    std::string fxStar;

    std::vector<eng::Ref<eng::SceneObject>> listBossInGame;
    std::vector<eng::Ref<eng::SceneObject>> listEnemyInGame;
    std::vector<eng::Ref<BaseItem>> listItemInGame;
    std::vector<eng::Ref<BaseFxGame>> listFxInGame;
    eng::Ref<ItemDoor> winDoorInMap;  ///< the win door of the last level that had one

    void describe(eng::Fields& f) override;

    void initBoss(const std::vector<eng::Ref<eng::SceneObject>>& bosses);
    /// Spawns one pooled enemy per placeholder; a placeholder whose kind has no template
    /// is skipped with an error line.
    void initEnemy(const std::vector<eng::Ref<eng::SceneObject>>& placeholders);
    /// Spawns one pooled item per placeholder, reset to its fresh state; a placeholder
    /// whose kind has no template is skipped with an error line.
    void initItemGame(const std::vector<eng::Ref<BaseItem>>& placeholders);
    /// One pooled coin at the position, prepared as a dropped coin.
    void createCoin(glm::vec3 position, eng::BodyType bodyType);
    void removeEnemy(eng::SceneObject* enemy);
    void removeItem(BaseItem* item);
    void pauseAllEnemy();
    void resumeAllEnemy();
    void clearAllEnemy();
    void clearAllItem();
    void clearAllFx();
    void createFxExplode(const eng::SceneObject& at);
    void createFxStar(const eng::SceneObject& at);

private:
    eng::SceneObject* take(const std::string& templatePath, std::string_view what);
    void createFx(const std::string& templatePath, const eng::SceneObject& at);
};

}  // namespace Drevak
