/*
 * Pits a scripted hero against the mother spider and checks her cycle, her bite, her rolled stats
 * and whether plain key presses can beat her. Her state reads 0 while she idles, 1 in the chase, 2
 * while she spits acid and 3 while she calls her brood, and the tests wait on those values as the
 * game advances. Within the chase, attackTimer above zero is the wait between bites, below zero
 * she is rearing, and at -kBiteAt the bite falls. The win bot steers by the same state and timer,
 * and shares the helpers that find acid and young spiders.
 */
#include "foundation/save/DataManager.h"
#include "gameplay/ai/AICharacter.h"
#include "gameplay/bosses/BossArenaFixture.h"
#include "gameplay/bosses/BossSpider.h"
#include "gameplay/bosses/FireBall.h"
#include "gameplay/player/PlayerMovement.h"

namespace boss_test {
namespace {

class SpiderFight : public BossArenaFixture {
protected:
    void SetUp() override {
        BossArenaFixture::SetUp();
        install("Boss Spider", {8, 28});
    }
    BossSpider& spider() { return boss<BossSpider>(); }
    /// The mother at level 8 as her chase begins, the hero come in with the entrance's sword.
    BossSpider& chaseBegun() {
        // The fatal ASSERT macros return without a value, so they cannot stand in a function that
        // returns a reference. Failures here are only recorded by EXPECT, and a caller has to test
        // HasFailure() before relying on the chase having begun.
        play(8);
        enterArena();
        BossSpider& s = spider();
        EXPECT_TRUE(armed()) << "the entrance's sword";
        EXPECT_TRUE(runUntil([&] { return s.state == 1; }, 2)) << "the chase begins";
        return s;
    }
    size_t brood() {
        size_t n = 0;
        // Only spiders under the arena's object count, so others in the level do not. The dead are
        // counted too, unlike in nearestBrood.
        for (auto* ai : h->world().findObjectsOfType<AICharacter>())
            if (ai->object().isDescendantOf(&arena().object())) ++n;
        return n;
    }
    /// Seconds until the condition holds, the hero meanwhile jumping the acid.
    template <class F>
    double timeUntil(F&& cond, double limit) {
        double t = 0;
        // The condition is tested before the first step, so one that already holds gives 0. A
        // timeout gives at least the limit, which is why callers compare the result with a bound
        // no greater than the limit.
        while (!cond() && t < limit) {
            setKey(eng::Key::Space, acidComing());
            h->advance(1.0 / 60);
            t += 1.0 / 60;
        }
        // Space is let go on the way out, or a jump begun for the acid would stay held into the
        // test's next step.
        setKey(eng::Key::Space, false);
        return t;
    }
    AICharacter* nearestBrood(float within) {
        AICharacter* best = nullptr;
        for (auto* ai : h->world().findObjectsOfType<AICharacter>()) {
            if (!ai->object().isDescendantOf(&arena().object()) || ai->isDead) continue;
            float d = std::abs(ai->object().position().x - heroAt().x);
            // The search radius shrinks to the best distance so far: with a limit of 4 and spiders
            // 3 and 1.5 away, the second replaces the first. Height is ignored, and null means
            // none alive is in range.
            if (d < within) within = d, best = ai;
        }
        return best;
    }
    bool acidComing() {
        for (auto* f : h->world().findObjectsOfType<FireBall>()) {
            float dx = heroAt().x - f->object().position().x;
            // The product is positive only while the ball flies towards the hero. With the hero at
            // 8 and a ball at 10 flying left, dx is -2 and the product positive, so he jumps; once
            // the ball is past him the sign flips and the key is released.
            if (f->active && dx * f->direction.x > 0 && std::abs(dx) < 3.2f) return true;
        }
        return false;
    }
};

TEST_F(SpiderFight, IdlesASecondThenChasesSpitsAcidAndCallsInTwoOrThreeSpidersInTurnAndAPauseHoldsHer) {
    play(8);
    enterArena();
    BossSpider& s = spider();
    EXPECT_EQ(s.state, 0);
    EXPECT_NEAR(timeUntil([&] { return s.state == 1; }, 2), 1, 0.1) << "a second of idling, then the chase";
    double chase = timeUntil([&] { return s.state == 2; }, 5);
    EXPECT_GE(chase, 3 - 0.05);
    EXPECT_LT(chase, 4 + 0.05);
    shot("spider_chase");
    ASSERT_TRUE(runUntil([&] { return !h->world().findObjectsOfType<FireBall>().empty(); }, 1.5)) << "acid";
    FireBall* acid = h->world().findObjectsOfType<FireBall>().front();
    EXPECT_EQ(acid->damageInfo.damage, s.stats.damage / 2) << "half the bite, rounded down";
    // Pins the halving to a real number: integer division gives 7 for a damage of 14 or 15.
    EXPECT_EQ(s.stats.damage / 2, 7);
    shot("spider_acid");
    tapButton(PlayScreenCtl::CheckInstance()->ButtonSetting.get());
    glm::vec3 at = s.object().position();
    float timer = s.stateTimer;
    h->advance(2);
    EXPECT_NEAR(s.object().position().x, at.x, 0.05f);
    // The timer must match exactly, since one step of countdown during the pause would already
    // shift it; the position above is allowed a little drift.
    EXPECT_FLOAT_EQ(s.stateTimer, timer);
    tapButton(SettingPopupCtl::Instance()->buttonClose.get());
    EXPECT_TRUE(s.active);
    EXPECT_LT(timeUntil([&] { return s.state == 3; }, 5), 4.1);
    int wanted = s.countSpawn;
    EXPECT_GE(wanted, 1);
    EXPECT_LE(wanted, 3) << "two or three spiders, the first at once";
    ASSERT_TRUE(runUntil([&] { return brood() >= 1; }, 0.5));
    EXPECT_NEAR(timeUntil([&] { return brood() >= 2; }, 1), 0.5, 0.05) << "the brood comes 0.5 s apart";
    // The margin of 0.1 s leaves room for the few steps that may pass between the reset to 3 s and
    // this reading.
    EXPECT_GT(s.stateTimer, 2.9f) << "each spider sets the state's end 3 s ahead";
    shot("spider_brood");
}

TEST_F(SpiderFight, TheBiteTakesTheWeaponOfAnArmedHeroInFrontAndKillsABareOne) {
    BossSpider& s = chaseBegun();
    ASSERT_FALSE(HasFailure());
    // Standing still, the hero is reached and bitten.
    ASSERT_TRUE(runUntil([&] { return !armed(); }, 8)) << "the bite takes the sword";
    EXPECT_FALSE(hero().isDead);
    EXPECT_GT(hero().playerMovement->rigidBody->velocity().y, 0) << "knocked up";
    ASSERT_TRUE(runUntil([&] { return hero().isDead || s.state != 1; }, 4));
}

TEST_F(SpiderFight, AHeroWithinReachAtHerBackIsNotBitten) {
    BossSpider& s = chaseBegun();
    ASSERT_FALSE(HasFailure());
    // Put at her back, within reach: she does not turn while the hero is that close.
    glm::vec3 at = s.object().position();
    // Subtracting her direction puts him behind her: facing left (-1) at x = 20, she has him at
    // 21.5.
    hero().object().setPosition({at.x - float(s.direction) * 1.5f, heroAt().y, heroAt().z});
    bool bit = false;
    runUntil(
        [&] {
            // Latched, because the timer may have been set anew by the time the wait is over.
            bit = bit || s.attackTimer <= -BossSpider::kBiteAt;
            return bit || s.state != 1;
        },
        3);
    // Without this, the checks below would also pass if she had never bitten at all.
    ASSERT_TRUE(bit) << "she rears and bites at the air in front of her";
    EXPECT_TRUE(armed()) << "the hero at her back keeps the sword";
    EXPECT_FALSE(hero().isDead);
}

TEST_F(SpiderFight, AHeroStandingInsideHerBodyStrikesHerAndIsBittenWhicheverWayEitherFaces) {
    // The hero passes through her body. Standing in it past her middle, turned away from
    // it, he still has her before his blade; and she, turned the other way, still bites him.
    play(8);
    enterArena();
    BossSpider& s = spider();
    ASSERT_TRUE(armed()) << "the entrance's sword";
    ASSERT_EQ(s.state, 0) << "she idles a second before the chase";
    ASSERT_EQ(s.direction, -1) << "she faces the entrance";
    ASSERT_EQ(hero().combatHandle->horizon, 1) << "he faces the way he walked in";
    glm::vec3 at = s.object().position();
    // She faces left and he faces right, so 0.6 to the right of her middle each has the other's
    // middle behind them.
    hero().object().setPosition({at.x + 0.6f, heroAt().y, heroAt().z});
    const float full = s.stats.currHealth;
    // The limit of 0.9 s fits inside her second of idling, so the blow is tested before she starts
    // to move.
    ASSERT_TRUE(runUntil([&] { return s.stats.currHealth < full; }, 0.9)) << "his blows land in her body";
    ASSERT_TRUE(runUntil([&] { return !armed() || hero().isDead; }, 5)) << "her bite reaches him there";
    EXPECT_FALSE(hero().isDead) << "the sword is lost, not the hero";
}

TEST_F(SpiderFight, AHeroWhoStepsOutOfReachMidRearSeesTheNextBiteRearInFull) {
    play(8);
    enterArena();
    BossSpider& s = spider();
    ASSERT_TRUE(runUntil(
        [&] {
            steerTo(s.object().position().x, 2.2f);
            return s.state == 1 && s.attackTimer < 0;
        },
        12))
        << "she comes and rears";
    releaseAll();
    ASSERT_GT(s.attackTimer, -BossSpider::kBiteAt) << "before the bite";
    // Fixed once, so he keeps running to the side he was on: with her at 10 and him at 12 it is 1,
    // and he makes for 16.
    const float away = s.object().position().x < heroAt().x ? 1.0f : -1.0f;
    ASSERT_TRUE(runUntil(
        [&] {
            steerTo(s.object().position().x + away * 6, 0.3f);
            return glm::length(glm::vec2(heroAt() - s.object().position())) > s.attackCloseRange;
        },
        1));
    // One more step lets her update with him out of reach before the timer is read.
    h->advance(1.0 / 60);
    // The timer tells of a rear only during the chase, which may have run out meanwhile.
    if (s.state == 1) {
        EXPECT_GT(s.attackTimer, 0) << "out of reach she lowers her jaws";
    }
    EXPECT_FALSE(hero().isDead);
    EXPECT_TRUE(armed());
}

TEST_F(SpiderFight, AHeroKnockedOutOfReachByABiteMeetsNoFreshRearWhenHeComesBack) {
    BossSpider& s = chaseBegun();
    ASSERT_FALSE(HasFailure());
    glm::vec3 at = s.object().position();
    hero().object().setPosition({at.x + float(s.direction) * 2, heroAt().y, heroAt().z});
    ASSERT_TRUE(runUntil([&] { return !armed(); }, 2)) << "standing before her, the hero is bitten";
    ASSERT_EQ(s.state, 1);
    // Out of her reach for a moment, then back where the bite found him.
    glm::vec3 back = heroAt();
    // Height takes him out of reach, as the sideways shift is half a unit towards her. From 2 in
    // front at her own height he would end 1.5 across and 3 up, about 3.4 away.
    hero().object().setPosition({back.x - float(s.direction) * 0.5f, back.y + 3, back.z});
    h->advance(2.0 / 60);
    hero().object().setPosition(back);
    bool rose = false, rears = false;
    runUntil(
        [&] {
            // The bite itself leaves the timer below zero, so a fresh rear counts only once the
            // timer has been above zero and dropped again.
            rose = rose || s.attackTimer > 0;
            rears = s.state == 1 && rose && s.attackTimer < 0;
            return rears || s.state != 1;
        },
        1.2);
    EXPECT_FALSE(rears) << "her recovery from the bite runs on before she rears again";
}

TEST_F(SpiderFight, RolledStatsAtALaterLevelNeverLeaveHerWeakerThanHerOwn) {
    play(28);
    enterArena();
    BossSpider& s = spider();
    EXPECT_EQ(s.stats.health, 450) << "a no-upgrade hero's roll falls below her own";
    EXPECT_FLOAT_EQ(s.stats.currHealth, 450);
    EXPECT_LE(s.stats.damage, DataManager::Instance()->playerMaxHp() / 5) << "her damage is the rolled one";
}

/// Plays by the arrow keys alone: strikes the mother while she chases and waits between
/// bites, backs off when she opens her jaws, and jumps her acid.
class SpiderWin : public SpiderFight, public ::testing::WithParamInterface<int> {};

TEST_P(SpiderWin, AHeroWithoutUpgradesWinsByInputAlone) {
    fightOnSeeds<BossSpider>(GetParam(), "the mother", [this](BossSpider& s) {
        const float mid = arena().object().position().x;
        const float dropAt = mid - 4;
        // The arena points are worked out once and copied into the returned step function, while
        // the boss is held by reference and must outlive it.
        return [this, &s, mid, dropAt] {
            float sx = s.object().position().x;
            // The side he is already on, so that backing off or closing in does not take him
            // through her body.
            float side = heroAt().x < sx ? -1.0f : 1.0f;
            // Keeps off the walls, where acid bursting on the stone would catch the hero.
            auto keepOff = [&](float x) { return std::clamp(x, mid - 9.5f, mid + 9.5f); };
            AICharacter* near = nearestBrood(4);
            // The order sets the priority: a weapon first, then the acid, then her rear, and only
            // then a young spider. With the arena's middle at 0 and her rearing at 7, a hero on
            // her right would aim for 11.5, which keepOff cuts to 9.5.
            if (!armed())
                steerTo(dropAt, 0.2f);
            else if (s.state == 2)  // on her roomier side, at a distance to jump the acid
                steerTo(keepOff(sx + (sx > mid ? -6.0f : 6.0f)), 0.5f);
            else if (s.state == 1 && s.attackTimer < 0 && s.attackTimer > -BossSpider::kBiteAt)
                steerTo(keepOff(sx + side * 4.5f), 0.3f);  // she rears: out of her reach
            else if (near)                                 // a young one closing in is struck first
                steerTo(near->object().position().x, 0.8f);
            else
                steerTo(sx + side * 1.2f, 0.3f);
            // Set on each step whichever branch steered, so the key is also released as soon as no
            // acid is near.
            setKey(eng::Key::Space, acidComing());
        };
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, SpiderWin, ::testing::Values(8, 28));

}  // namespace
}  // namespace boss_test
