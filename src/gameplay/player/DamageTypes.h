#pragma once
#include <functional>

namespace Drevak {

/// One hit, passed by value from the attacker to whatever it hit. Fields a sender does
/// not set stay 0, false or empty.
struct DamageInfo {
    int damage = 0;
    int hitDirection = 0;  ///< -1, 0 or 1: the side the hit pushes towards
    bool isKnockBack = false;
    float stunTime = 0;  ///< seconds
    float stunForce = 0;
    std::function<void()> onHitComplete;  ///< may be empty
};

/// Anything that can be hit: the hero's combat, enemies, bosses, allies.
class IDamage {
public:
    virtual ~IDamage() = default;
    virtual void TakeDamage(DamageInfo info) = 0;
};

/// Health and damage shared by the hero, enemies and bosses.
struct CharacterStats {
    int health = 0;  ///< the maximum
    int damage = 0;
    float currHealth = 0;

    CharacterStats() = default;
    /// Leaves the current health at 0 until ResetStats.
    CharacterStats(int h, int d) : health(h), damage(d) {}
    float maxHealth() const { return float(health); }
    void ApplyNewStats(int h, int d) {
        health = h;
        damage = d;
        currHealth = float(h);
    }
    void ResetStats() { currHealth = float(health); }

    template <class F>
    void describe(F& f) {
        f("health", health);
        f("damage", damage);
        f("currHealth", currHealth);
    }
};

}  // namespace Drevak
