#include "engine/scene/Loader.h"
#include "gameplay/bosses/BossArenaFixture.h"
#include "gameplay/bosses/BossGhost.h"
#include "gameplay/bosses/FireBall.h"
#include "gameplay/bosses/StarKick.h"
#include "gameplay/player/Arrow.h"
#include "gameplay/player/PlayerStats.h"

namespace boss_test {
namespace {

class GhostFight : public BossArenaFixture {
protected:
    void SetUp() override {
        BossArenaFixture::SetUp();
        install("Boss Ghost", {24, 29});
    }
    BossGhost& ghost() { return boss<BossGhost>(); }
    size_t fireBalls() { return h->world().findObjectsOfType<FireBall>().size(); }
    size_t bullets() {
        size_t n = 0;
        for (auto* b : h->world().findObjectsOfType<Bullet>())
            if (b->object().activeInHierarchy()) ++n;
        return n;
    }
    /// Seconds until the condition holds, the hero meanwhile running to and fro (aimed
    /// fireballs miss a moving hero).
    template <class F>
    double timeUntil(F&& cond, double limit) {
        double t = 0;
        while (!cond() && t < limit) {
            dodge();
            h->advance(1.0 / 60);
            t += 1.0 / 60;
        }
        return t;
    }
    void dodge() {
        float mid = arena().object().position().x;
        if (!armed())
            steerTo(mid, 0.2f);
        else if (steerTo(goal_, 0.4f))
            goal_ = goal_ > mid ? mid - 5 : mid + 5;
    }
    float goal_ = 0;
};

TEST_F(GhostFight,
       RoamsEveryTwoSecondsThrowsFireBallsThenSpraysBulletFansBelowItsThresholdAndHoldsStillWhenPaused) {
    play(24);
    enterArena();
    BossGhost& g = ghost();
    goal_ = arena().object().position().x + 5;
    EXPECT_EQ(g.stateBoss, BossGhost::StateNormal);
    int from = g.indexPos;
    EXPECT_NEAR(timeUntil([&] { return g.indexPos != from; }, 3), g.roamingTime, 0.05)
        << "a waypoint lasts 2 s";
    from = g.indexPos;
    EXPECT_NEAR(timeUntil([&] { return g.indexPos != from; }, 3), g.roamingTime, 0.05);
    EXPECT_LT(timeUntil([&] { return fireBalls() > 0; }, 4), 4) << "at a waypoint it throws fireballs";
    shot("ghost_fireball");
    EXPECT_GE(g.maxAttackInTurn, 5);
    EXPECT_LE(g.maxAttackInTurn, 7);

    releaseAll();
    ASSERT_FALSE(hero().isDead);
    tapButton(PlayScreenCtl::CheckInstance()->ButtonSetting.get());
    ASSERT_EQ(ctrl().getStateGame(), GS_PAUSEGAME);
    glm::vec3 at = g.object().position();
    int index = g.indexPos;
    h->advance(2.5);
    EXPECT_EQ(g.object().position(), at) << "paused, the wisp stays where it is";
    EXPECT_EQ(g.indexPos, index);
    tapButton(SettingPopupCtl::Instance()->buttonClose.get());

    // At the threshold the wisp turns hard: at a waypoint it rears, then sprays three fans
    // 0.1 s apart, whose bullets leave gaps a hero can stand in.
    g.stats.currHealth = g.hpT;
    EXPECT_LT(timeUntil([&] { return g.stateBoss == BossGhost::StateHard; }, 1), 1);
    EXPECT_EQ(g.maxAttackInTurn, 3);
    from = g.indexPos;
    timeUntil([&] { return g.indexPos != from; }, 3);
    EXPECT_LT(timeUntil([&] { return g.windingUp; }, 3), 3) << "at the next waypoint";
    size_t before = bullets();
    EXPECT_NEAR(timeUntil([&] { return g.attackCount > 0; }, 2), BossGhost::kFanWindUp, 0.05)
        << "seen coming";
    timeUntil([] { return false; }, 0.25);
    EXPECT_EQ(g.attackCount, 3) << "three bursts 0.1 s apart";
    EXPECT_GE(bullets(), before + size_t(2 * (g.bulletsAmount + 1)));
    EXPECT_LE(g.bulletsAmount, 6) << "a fan with room between its bullets";
    shot("ghost_fan");
}

TEST_F(GhostFight, AFireBallTakesAWeaponFromAnArmedHeroAndKillsABareOne) {
    play(24);
    enterArena();
    ASSERT_TRUE(runUntil(
        [&] {
            steerTo(arena().object().position().x, 0.2f);
            return armed();
        },
        6))
        << "the hero takes the dropped crossbow";
    releaseAll();
    ASSERT_TRUE(runUntil([&] { return !armed(); }, 15)) << "standing still, the hero is hit";
    EXPECT_FALSE(hero().isDead) << "the weapon takes the blast";
    ASSERT_TRUE(runUntil(
        [&] {
            steerTo(arena().object().position().x - 8, 0.3f);
            return hero().isDead;
        },
        20))
        << "bare-handed, a blast kills";
}

TEST_F(GhostFight, ItsShotsInFlightGoOutWithTheWisp) {
    play(24);
    enterArena();
    BossGhost& g = ghost();
    goal_ = arena().object().position().x + 5;
    ASSERT_LT(timeUntil([&] { return fireBalls() > 0; }, 6), 6);
    DamageInfo lethal;
    lethal.damage = int(g.stats.currHealth) + 1;
    g.TakeDamage(lethal);
    h->advance(1.0 / 60);
    EXPECT_TRUE(g.isDead());
    EXPECT_EQ(fireBalls(), 0u) << "a hero who has won is not struck down by the last fire ball";
    EXPECT_EQ(bullets(), 0u);
}

TEST_F(GhostFight, AStarLaidInTheHallIsKickedAtTheWispAndStrikesItWithTheHerosDamage) {
    play(24);
    // In the hall, while the wisp still waits to begin and throws nothing the star could meet.
    h->press(eng::Key::Right);
    ASSERT_TRUE(runUntil([&] { return arena().triggered(); }, 6));
    releaseAll();
    BossGhost& g = ghost();
    eng::LoadErrors errors;
    eng::SceneObject* star =
        eng::Loader::instantiate(h->world(), "templates/items/star_kick", "{}", &arena().object(), errors);
    ASSERT_TRUE(star) << errors.joined();
    const float at = heroAt().x + 2;
    star->setPosition({at, heroAt().y + 0.45f, 0});
    h->advance(1.0 / 60);
    StarKick* kick = star->get<StarKick>();
    ASSERT_TRUE(kick);
    EXPECT_FALSE(kick->active) << "it rests until the hero touches it";
    const int before = g.stats.currHealth;
    eng::Ref<eng::SceneObject> alive(star);
    ASSERT_TRUE(runUntil(
                    [&] {
                        steerTo(at + 1);
                        return !alive || kick->active;
                    },
                    2) &&
                alive)
        << "the hero's touch kicks it";
    releaseAll();
    ASSERT_TRUE(runUntil([&] { return g.stats.currHealth < before; }, 2)) << "it homes on the wisp";
    EXPECT_EQ(before - g.stats.currHealth, hero().playerStats->stats.damage);
    EXPECT_TRUE(runUntil([&] { return !alive; }, 1.5)) << "and is gone a second after the strike";
}

/// Plays by the arrow keys alone: takes the dropped crossbow, keeps moving under the wisp
/// so that its aimed fireballs miss, and when it rears for its fans stands in a gap
/// between two of the bullets' lines.
class GhostWin : public GhostFight, public ::testing::WithParamInterface<int> {
protected:
    bool bulletsOverhead() {
        for (auto* b : h->world().findObjectsOfType<Bullet>())
            if (b->object().activeInHierarchy() && b->object().position().y > heroAt().y + 0.2f &&
                std::abs(b->object().position().x - heroAt().x) < 4)
                return true;
        return false;
    }
    /// The x, at the hero's height, of the middle of the widest gap between two lines of
    /// the fan the wisp aims at the hero's side, within the arena and not far off.
    float gapX(const BossGhost& g, float lo, float hi) {
        glm::vec3 at = g.object().position();
        float dy = heroAt().y + 0.8f - at.y;  // the hero's chest
        bool left = heroAt().x < at.x;
        float from = left ? 180.0f : 100.0f, to = left ? 260.0f : 175.0f;
        float step = (to - from) / float(g.bulletsAmount);
        auto lineX = [&](int k) { return at.x + dy * std::tan(glm::radians(from + float(k) * step)); };
        float best = heroAt().x, bestScore = -1e9f;
        for (int k = 0; k < g.bulletsAmount; ++k) {
            float a = lineX(k), b = lineX(k + 1);
            float x = std::clamp((a + b) / 2, lo, hi);
            float room = std::min(std::abs(x - a), std::abs(x - b));
            // Near enough to shoot back once the bullets have passed.
            float score = std::min(room, 2.0f) - 0.25f * std::abs(x - heroAt().x) -
                          0.5f * std::max(0.0f, std::abs(x - at.x) - 6);
            if (score > bestScore) bestScore = score, best = x;
        }
        return best;
    }
};

TEST_P(GhostWin, AHeroWithoutUpgradesWinsByInputAlone) {
    fightOnSeeds<BossGhost>(GetParam(), "the wisp", [this](BossGhost& g) {
        const float mid = arena().object().position().x;
        return [this, &g, mid, goal = mid + 4, gap = mid]() mutable {
            float gx = g.object().position().x;
            bool hard = g.stateBoss == BossGhost::StateHard;
            // The gap is chosen while the wisp rears and fires, and kept until the fan's
            // bullets have fallen past.
            if (hard && g.windingUp && g.attackCount < g.maxAttackInTurn)
                gap = gapX(g, mid - 11.0f, mid + 11.0f);
            bool inGap = hard && ((g.windingUp && g.attackCount < g.maxAttackInTurn) || bulletsOverhead());
            if (inGap) {
                steerTo(gap, 0.2f);
            } else if (!armed()) {
                steerTo(mid, 0.2f);
            } else if (steerTo(goal, 0.4f)) {
                goal = std::clamp(gx + (goal > gx ? -4.0f : 4.0f), mid - 11.0f, mid + 11.0f);
            }
        };
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, GhostWin, ::testing::Values(24));

}  // namespace
}  // namespace boss_test
