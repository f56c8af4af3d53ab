#pragma once
#include "engine/scene/Component.h"
#include "gameplay/flow/LevelTypes.h"
#include "gameplay/player/DamageTypes.h"

namespace Drevak {

/// Health and damage of each kind as designers first tuned them; kinds outside the table
/// get 0 / 0.
CharacterStats enemyTableStats(int kind);

/// An enemy's place in a level map. The level start replaces it with a pooled enemy of
/// its kind, which takes the values below that its kind uses.
class BaseEnemy final : public eng::Component {
public:
    TYPE_ENEMY type = E_PIG;
    CharacterStats enemyStats;
    bool overrideBaseStats = false;  ///< spawn with `enemyStats` instead of the kind's own
    float attackSpeed = 2;           ///< seconds between a skeleton's shots
    float moveRange = 3;             ///< units a hanging spider drops
    float firstDelay = 0;            ///< seconds before a hanging spider's first drop

    TYPE_ENEMY TypeEnemy() const { return type; }
    void describe(eng::Fields& f) override;
    /// Fills `enemyStats` from the kind's row of the table (the level is not used).
    void ConfigEnemyStats(int level);
};

}  // namespace Drevak
