#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "gameplay/player/DamageTypes.h"

namespace Drevak {

class PlayerManager;

/// The hero's health record. The bare hero dies at one hit, so nothing lowers or heals it
/// in play; the level reset applies the upgrades to it.
class PlayerStats final : public eng::Component {
public:
    eng::Ref<PlayerManager> manager;
    CharacterStats stats{100, 10};

    void describe(eng::Fields& f) override { f("stats", stats); }
    void Initialize(PlayerManager* m) { manager = m; }
    float OnTakeDamage(const DamageInfo& info) {
        stats.currHealth -= float(info.damage);
        return stats.currHealth;
    }
    float OnHealing(float percent) {
        stats.currHealth = std::min(stats.maxHealth(), stats.currHealth + percent * stats.maxHealth());
        return stats.currHealth;
    }
};

}  // namespace Drevak
