#include "gameplay/bosses/BossArenaFixture.h"
#include "gameplay/bosses/BossGhost.h"
#include "gameplay/bosses/FireBall.h"
#include "gameplay/player/Arrow.h"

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
    size_t bullets() { return h->world().findObjectsOfType<Bullet>().size(); }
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

    // At the threshold the wisp turns hard: three fans of eleven bullets at a waypoint.
    g.stats.currHealth = g.hpT;
    EXPECT_LT(timeUntil([&] { return g.stateBoss == BossGhost::StateHard; }, 1), 1);
    EXPECT_EQ(g.maxAttackInTurn, 3);
    EXPECT_LT(timeUntil([&] { return bullets() > 0; }, 4), 4);
    timeUntil([] { return false; }, 0.25);
    EXPECT_EQ(bullets(), 33u) << "three bursts 0.1 s apart";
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

}  // namespace
}  // namespace boss_test
