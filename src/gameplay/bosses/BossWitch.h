#pragma once
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "gameplay/bosses/Boss.h"

namespace Drevak {

/// The owl witch: appears at one of its teleport points, shows a yellow warning beam
/// toward the hero, turns it red (now it hurts) and vanishes to another point.
class BossWitch final : public Boss {
public:
    std::vector<eng::Ref<eng::SceneObject>> posTeleport;
    eng::Ref<eng::SceneObject> center;      ///< the arena centre it faces
    eng::Ref<eng::SceneObject> projectile;  ///< the beam, with a sprite among its children
    bool isInteracting = false;

    static constexpr float kAppear = 1, kWarn = 1, kBurn = 0.5f, kGone = 2;  ///< seconds
    static constexpr float kHeroMiddle = 0.9f;                               ///< units above the hero's feet
    static const eng::Color kWarnColor, kBurnColor;

    void describe(eng::Fields& f) override;
    void Active(BossFightArena& fight) override;
    void UpdateScript() override {}
    void FixedUpdateScript() override {}
    void OnTakeDamage(const DamageInfo& info) override;

    /// The point she goes to next: every point once a round, in a shuffled order, never the
    /// one she leaves; so each round she comes down within reach of the floor once.
    size_t nextPoint();

private:
    eng::Routine teleport();
    std::vector<size_t> round_;  ///< points still to visit this round, the next at the back
    size_t at_ = size_t(-1);
    eng::Routine activeSeconds(float wait);
    void setBeam(bool shown, const eng::Color* color);
};

/// The witch's beam: hurts the hero it touches while it is hot (red), by the weapon shield
/// rule; while it is a yellow warning it is harmless.
class WitchBeam final : public eng::Component {
public:
    bool hot = false;

private:
    void onTriggerStay(eng::Collider2D& other) override;
};

}  // namespace Drevak
