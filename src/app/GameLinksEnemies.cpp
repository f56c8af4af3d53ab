/*
 * Answers the level spawner's questions about map objects and readies the enemies made from
 * placeholders. The type of a placeholder is read first; prepare() then carries its settings over
 * to the new enemy before starting it.
 */
#include "app/GameLinksEnemies.h"

#include "engine/scene/SceneObject.h"
#include "gameplay/ai/AICharacter.h"
#include "gameplay/ai/BaseEnemy.h"
#include "gameplay/ai/EnemyKinds.h"
#include "gameplay/allies/ItemKey.h"
#include "gameplay/flow/GameplayLinks.h"

namespace brick::links {
namespace {

using namespace Drevak;

class Enemies final : public EnemiesLink {
public:
    int placeholderType(const eng::SceneObject& obj) override {
        const BaseEnemy* ph = obj.get<BaseEnemy>();
        // -1 marks an object that is not an enemy placeholder.
        return ph ? int(ph->TypeEnemy()) : -1;
    }
    // No boss is made yet.
    bool isBoss(const eng::SceneObject&) override { return false; }
    bool isKey(const eng::SceneObject& obj) override { return obj.get<ItemKey>() != nullptr; }

    // The placeholder's values are copied before Initialize(), so that it runs with them in place.
    // An object without AICharacter is left alone, while an enemy whose placeholder has no
    // BaseEnemy is still initialised, only without copied values.
    void prepare(eng::SceneObject& enemy, const eng::SceneObject& placeholder) override {
        AICharacter* ai = enemy.get<AICharacter>();
        const BaseEnemy* ph = placeholder.get<BaseEnemy>();
        if (!ai) return;
        if (ph) {
            if (ph->TypeEnemy() == E_SKELETON) ai->attackSpeed = ph->attackSpeed;
            // Both must hold: the new enemy really is a SpiderHanging and the placeholder asked
            // for one.
            if (auto* hanging = dynamic_cast<SpiderHanging*>(ai);
                hanging && ph->TypeEnemy() == E_SPIDERHANGING) {
                hanging->moveRange = ph->moveRange;
                hanging->firstDelay = ph->firstDelay;
            }
        }
        ai->Initialize();
        // Null is passed unless the placeholder says that it overrides the base stats.
        ai->ResetStatEnemy(ph && ph->overrideBaseStats ? &ph->enemyStats : nullptr);
    }
    void OnPauseGame(eng::SceneObject& enemy) override {
        if (auto* ai = enemy.get<AICharacter>()) ai->OnPauseGame();
    }
    void OnResumeGame(eng::SceneObject& enemy) override {
        if (auto* ai = enemy.get<AICharacter>()) ai->OnResumeGame();
    }
};

Enemies enemies;

}  // namespace

Drevak::EnemiesLink& enemiesLink() {
    return enemies;
}

}  // namespace brick::links
