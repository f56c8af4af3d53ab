/*
 * Enters the enemy components in the engine's registry, each under the string by which data refers
 * to it. That string is independent of the C++ name, so renaming a class leaves data intact as
 * long as the string stays the same.
 */
#include "gameplay/ai/AiSetup.h"

#include "engine/scene/Registry.h"
#include "gameplay/ai/BaseEnemy.h"
#include "gameplay/ai/BeeFlyState.h"
#include "gameplay/ai/EndermanLaser.h"
#include "gameplay/ai/EnemyAnimationHandle.h"
#include "gameplay/ai/EnemyKinds.h"
#include "gameplay/ai/ExplodeState.h"
#include "gameplay/ai/MoveState.h"
#include "gameplay/ai/PigletAttackState.h"
#include "gameplay/ai/ShootArrowState.h"
#include "gameplay/ai/WalkerStates.h"

namespace Drevak {

void registerGameplayAiTypes() {
    using eng::Registry;
    Registry::add<BaseEnemy>("BaseEnemy");
    Registry::add<EnemyAnimationHandle>("EnemyAnimationHandle");
    Registry::add<EndermanAnimationHandle>("EndermanAnimationHandle");
    Registry::add<GolemAnimationHandle>("GolemAnimationHandle");
    // These are concrete states. Their base `State` has pure virtual methods, so no object of it
    // can be created and it has no entry.
    Registry::add<PatrolState>("PatrolState");
    Registry::add<ChaseState>("ChaseState");
    Registry::add<AttackState>("AttackState");
    Registry::add<ExplodeState>("ExplodeState");
    Registry::add<PigletAttackState>("PigletAttackState");
    Registry::add<BeeFlyState>("BeeFlyState");
    Registry::add<ShootArrowState>("ShootArrowState");
    Registry::add<MoveState>("MoveState");
    Registry::add<LookAtState>("LookAtState");
    Registry::add<EndermanLaser>("EndermanLaser");
    // The leading `::` picks the type from the global namespace; the name used in data carries no
    // such prefix.
    Registry::add<::LaserBeam>("LaserBeam");
    Registry::add<Piglet>("Piglet");
    Registry::add<Enderman>("Enderman");
    Registry::add<Spider>("Spider");
    Registry::add<Zombie>("Zombie");
    Registry::add<Creeper>("Creeper");
    Registry::add<Pigman>("Pigman");
    // "Skeleton" is the engine's rig component: the archer goes by its own name in data.
    Registry::add<Skeleton>("SkeletonArcher");
    Registry::add<Golem>("Golem");
    Registry::add<SpiderHanging>("SpiderHanging");
    Registry::add<Bee>("Bee");
    Registry::add<DragonMinion>("DragonMinion");
    Registry::add<EnemySpawner>("EnemySpawner");
    Registry::add<EnemyObject>("EnemyObject");
    // This one goes through a function of its own instead of a `Registry::add` call here.
    registerResetStateBehaviour();
}

}  // namespace Drevak
