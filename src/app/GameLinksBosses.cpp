/*
 * Connects the bosses to the HUD's health bar and answers the hero's questions about a boss. The
 * bar is looked up on each call, while the hero's hooks work from the object they are handed.
 * connectBosses() must follow the resets of the gameplay and player tables, since it adds to both.
 */
#include "app/GameLinksBosses.h"

#include "gameplay/bosses/Boss.h"
#include "gameplay/bosses/BossDragon.h"
#include "gameplay/bosses/BossLinks.h"
#include "gameplay/flow/GameplayLinks.h"
#include "gameplay/player/PlayerLinks.h"
#include "ui/hud/PlayScreenCtl.h"

namespace brick {
namespace {

using namespace Drevak;

// Null when there is no HUD or the HUD has no boss bar; updates are then dropped.
FillBar* bossBar() {
    PlayScreenCtl* hud = PlayScreenCtl::CheckInstance();
    return hud ? hud->bossHealthBar.get() : nullptr;
}

/// Bosses only: the ordinary enemies' connection, where there is one, asks these too.
class Bosses final : public EnemiesLink {
public:
    int placeholderType(const eng::SceneObject&) override { return -1; }
    bool isBoss(const eng::SceneObject& obj) override { return Boss::of(obj) != nullptr; }
    bool isKey(const eng::SceneObject&) override { return false; }
    void prepare(eng::SceneObject&, const eng::SceneObject&) override {}
    void OnPauseGame(eng::SceneObject& obj) override {
        if (Boss* b = Boss::of(obj)) b->OnPauseGame();
    }
    void OnResumeGame(eng::SceneObject& obj) override {
        if (Boss* b = Boss::of(obj)) b->OnResumeGame();
    }
};

Bosses bosses;

}  // namespace

EnemiesLink& bossesLink() {
    return bosses;
}

void connectBosses() {
    auto& b = BossLinks::get();
    b = BossLinks{};
    b.initBossBar = [](bool animated) {
        if (FillBar* bar = bossBar()) bar->InitializeBar(animated);
    };
    b.updateBossBar = [](float fraction) {
        if (FillBar* bar = bossBar()) bar->UpdateFillBar(fraction);
    };
    auto& g = GameplayLinks::get();
    // An enemies connection that is already in place is kept.
    if (!g.enemies) g.enemies = &bosses;
    auto& p = PlayerLinks::get();
    p.dragonAimOffset = [](const eng::SceneObject& obj, glm::vec3& offset) {
        // Searches upwards as well, so a hit on a child part finds its dragon. On false the offset
        // is left as the caller had it.
        const BossDragon* dragon = obj.getInParent<BossDragon>();
        if (!dragon) return false;
        offset = dragon->OffSetBoss;
        return true;
    };
    p.bossHealthFraction = [](const eng::SceneObject& obj, float& fraction) {
        const Boss* boss = obj.getInParent<Boss>();
        // The test for a maximum of 0 or less guards the division below, and the caller's fraction
        // stays untouched.
        if (!boss || boss->stats.maxHealth() <= 0) return false;
        fraction = boss->stats.currHealth / boss->stats.maxHealth();
        return true;
    };
}

void disconnectBosses() {
    // Clears the bosses' own table only; the entries in the other two are removed by the resets in
    // disconnectGameLinks().
    BossLinks::get() = BossLinks{};
}

}  // namespace brick
