#include "gameplay/ai/BaseEnemy.h"

#include "engine/scene/Fields.h"

namespace Drevak {
namespace {
// Health and damage by kind, as first tuned; bosses (10 to 13) have their own.
constexpr int kTableHealth[kEnemyKinds] = {10, 20, 20, 10, 30, 20, 10, 30, 10, 0, 0, 0, 0, 0, 10, 20};
constexpr int kTableDamage[kEnemyKinds] = {10, 15, 20, 10, 20, 17, 15, 15, 20, 0, 0, 0, 0, 0, 5, 20};
}  // namespace

CharacterStats enemyTableStats(int kind) {
    if (kind < 0 || kind >= kEnemyKinds) return CharacterStats(0, 0);
    return CharacterStats(kTableHealth[kind], kTableDamage[kind]);
}

void BaseEnemy::describe(eng::Fields& f) {
    // "type" names the component in data: the kind goes by its property name.
    f("TypeEnemy", type);
    f("enemyStats", enemyStats);
    f("overrideBaseStats", overrideBaseStats);
    f("attackSpeed", attackSpeed);
    f("moveRange", moveRange);
    f("firstDelay", firstDelay);
}

void BaseEnemy::ConfigEnemyStats(int /*level*/) {
    enemyStats = enemyTableStats(int(type));
}

}  // namespace Drevak
