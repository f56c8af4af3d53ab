#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "gameplay/ai/AICharacter.h"

class LaserBeam;

namespace Drevak {

/// The wild boar; both the plain and the charging boar.
class Piglet final : public AICharacter {
public:
    void DetectMainPlayer() override;
    void Die(int direction) override;

private:
    void onCreate() override { setTypeEnemy(E_PIG); }
};

/// The lantern on stilts; both the plain and the beam-firing one.
class Enderman final : public AICharacter {
public:
    eng::Ref<::LaserBeam> laserBeam;  ///< the beam child; its state fires it

    void describe(eng::Fields& f) override;
    void DetectMainPlayer() override;
    void Die(int direction) override;

private:
    void onCreate() override { setTypeEnemy(E_ENDERMAN); }
};

/// The thistle burr: it dies without coins and bursts into two little burrs.
class Spider final : public AICharacter {
public:
    std::string miniSpider;  ///< template of the little burrs; empty for a little burr itself
    eng::Ref<eng::ParticleSystem> miniSpiderFx;

    static constexpr float kPoolDelay = 1.5f;  ///< seconds before it goes back to the pool
    static constexpr int kMiniHealth = 10, kMiniDamage = 10;

    void describe(eng::Fields& f) override;
    void Initialize() override;
    void DetectMainPlayer() override;
    void Die(int direction) override;

private:
    void onCreate() override { setTypeEnemy(E_SPIDER); }
    eng::Routine returnLater();
};

/// The shambling toadstool.
class Zombie final : public AICharacter {
public:
    void DetectMainPlayer() override;
    void Die(int direction) override;

private:
    void onCreate() override { setTypeEnemy(E_ZOMBIE); }
};

/// The seed pod on roots: its fuse is its attack. Burst or drowned in lava, it leaves at once.
class Creeper final : public AICharacter {
public:
    void DetectMainPlayer() override;
    void Die(int direction) override;
    void ResetStatEnemy(const CharacterStats* overrideStats) override;

private:
    void onCreate() override { setTypeEnemy(E_CREEPER); }
};

/// The boar in a pot helmet: its slash plays on its own animator layer.
class Pigman final : public AICharacter {
public:
    void DetectMainPlayer() override;
    void Die(int direction) override;
    void Attack() override;

private:
    void onCreate() override { setTypeEnemy(E_PIGMAN); }
};

/// The bird-skulled archer. It reports no kind of its own. Its arrows carry the template's
/// own damage, whatever stats it was given.
class Skeleton final : public AICharacter {
public:
    std::string arrowPrefab;
    eng::Ref<eng::SceneObject> firePoint;

    void describe(eng::Fields& f) override;
    void SendDamage() override;
};

/// The fat striped bumbler.
class Bee final : public AICharacter {
private:
    void onCreate() override { setTypeEnemy(E_BEE); }
};

/// The little dragon of the dragon's fight: it leaves a coin and no kill.
class DragonMinion final : public AICharacter {
public:
    static constexpr float kDestroyDelay = 3;

    void Die(int direction) override;
};

/// Fires one arrow from a point toward a direction, owned by the shooter; the arrow
/// carries `damage`. Shared by the archer and the hanging spider.
void shootArrow(AICharacter& shooter, const std::string& arrowPrefab, eng::SceneObject* firePoint,
                glm::vec3 direction, int damage);

}  // namespace Drevak

/// The mossy cairn.
class Golem final : public Drevak::AICharacter {
public:
    void DetectMainPlayer() override;
    void Die(int direction) override;

private:
    void onCreate() override { setTypeEnemy(Drevak::E_GOLEM); }
};

/// The burr on a thread: it drops, climbs and shoots straight down. It reports no kind of
/// its own.
class SpiderHanging final : public Drevak::AICharacter {
public:
    eng::Ref<eng::SceneObject> firePoint;
    std::string arrowPrefab;
    float moveRange = 3;   ///< units
    float firstDelay = 0;  ///< seconds

    void describe(eng::Fields& f) override;
    void SendDamage() override;
    void Die(int direction) override;
    void ResetStatEnemy(const Drevak::CharacterStats* overrideStats) override;
};

/// Makes one enemy of its template where it stands. Nothing in the game calls it.
class EnemySpawner final : public eng::Component {
public:
    std::string enemyPrefab;

    void describe(eng::Fields& f) override;
    eng::SceneObject* Spawn();
};

/// Holds one enemy template; nothing reads it.
class EnemyObject final : public eng::Component {
public:
    std::string enemyPrefab;

    void describe(eng::Fields& f) override;
};
