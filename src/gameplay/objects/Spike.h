#pragma once
#include "engine/scene/Component.h"
#include "gameplay/player/DamageTypes.h"

namespace Drevak {

/// The hurting part of a hazard (spike rows, saws, fire balls): anything with an `IDamage`
/// that enters its trigger takes `damage`, enemies and bosses included.
class Spike final : public eng::Component {
public:
    int damage = 30;

    void describe(eng::Fields& f) override;
    void onTriggerEnter(eng::Collider2D& other) override;
};

/// The hurting part of an electric barrier: the hero entering its trigger takes the whole
/// `damage` record, whose damage number the barrier sets.
class Electric final : public eng::Component {
public:
    DamageInfo damage;

    void describe(eng::Fields& f) override;
    void SetDamage(int value) { damage.damage = value; }
    void onTriggerEnter(eng::Collider2D& other) override;
};

}  // namespace Drevak
