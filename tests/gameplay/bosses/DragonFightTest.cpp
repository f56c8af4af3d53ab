#include "gameplay/bosses/BossArenaFixture.h"
#include "gameplay/bosses/BossDragon.h"

namespace boss_test {
namespace {

class DragonFight : public BossArenaFixture {
protected:
    void SetUp() override {
        BossArenaFixture::SetUp();
        install("Boss Dragon", {20, 31});
    }
    BossDragon& dragon() { return boss<BossDragon>(); }
    /// Where the hero is out of the flame: a few units behind the serpent's head.
    float behind() {
        BossDragon& d = dragon();
        bool left = d.indexPos == 0 || d.indexPos == 3 || d.indexPos == 4;
        float mid = arena().object().position().x;
        float x = std::clamp(d.object().position().x + (left ? 4.5f : -4.5f), mid - 12, mid + 12) - mid;
        // Out from under the covers (4 to 8 units either side), which would stop the bolts.
        float a = std::abs(x);
        if (a > 3.6f && a < 8.4f) a = a < 6 ? 3.6f : 8.4f;
        return mid + (x < 0 ? -a : a);
    }
    void keepAway() { steerTo(behind(), 0.5f); }
};

TEST_F(DragonFight, FliesItsCircuitFiveSecondsAWaypointSweepsItsFlameAtTheFourthAndHoldsStillWhenPaused) {
    play(20);
    enterArena();
    BossDragon& d = dragon();
    EXPECT_EQ(d.indexPos, 0);
    // Each waypoint lasts 5 s, arrived or not.
    double first = timeUntil(
        [&] {
            keepAway();
            return d.indexPos == 1;
        },
        6);
    EXPECT_LE(first, d.roamingTime);
    EXPECT_NEAR(timeUntil(
                    [&] {
                        keepAway();
                        return d.indexPos == 2;
                    },
                    6),
                5, 0.05);
    shot("dragon_flame");
    EXPECT_NEAR(timeUntil(
                    [&] {
                        keepAway();
                        return d.indexPos == 3;
                    },
                    6),
                5, 0.05);
    // At the fourth it turns left and sweeps its flame for 2.5 s, with its timer stopped.
    ASSERT_TRUE(runUntil(
        [&] {
            keepAway();
            return d.state == 1;
        },
        5));
    float timer = d.roamingTimer;
    shot("dragon_sweep");
    EXPECT_NEAR(timeUntil(
                    [&] {
                        keepAway();
                        return d.state == 0;
                    },
                    4),
                BossDragon::kSweepTime, 0.05);
    EXPECT_EQ(d.indexPos, 4);
    EXPECT_FLOAT_EQ(d.roamingTimer, timer) << "the waypoint timer does not run during the sweep";
    releaseAll();

    tapButton(PlayScreenCtl::CheckInstance()->ButtonSetting.get());
    glm::vec3 at = d.object().position();
    h->advance(2);
    EXPECT_EQ(d.object().position(), at) << "paused, the serpent stays where it is";
    tapButton(SettingPopupCtl::Instance()->buttonClose.get());
    EXPECT_TRUE(d.active);
}

TEST_F(DragonFight, TheFlameTakesAWeaponFromAnArmedHeroAndKillsABareOne) {
    play(20);
    enterArena();
    BossDragon& d = dragon();
    ASSERT_TRUE(runUntil(
        [&] {
            steerTo(arena().object().position().x - 11.5f, 0.2f);
            return armed();
        },
        6))
        << "the hero takes the dropped crossbow";
    // Waiting in the open, the hero is met by the flame on the circuit.
    ASSERT_TRUE(runUntil(
        [&] {
            steerTo(arena().object().position().x + 1, 0.3f);
            return !armed();
        },
        20));
    EXPECT_FALSE(hero().isDead) << "the weapon takes the flame";
    EXPECT_TRUE(d.active);
    ASSERT_TRUE(runUntil(
        [&] {
            steerTo(arena().object().position().x + 1, 0.3f);
            return hero().isDead;
        },
        25))
        << "bare-handed, the flame kills";
}

/// Plays by the arrow keys alone: takes the dropped crossbow and keeps behind the serpent,
/// facing it, out of its flame; the crossbow shoots by itself.
class DragonWin : public DragonFight, public ::testing::WithParamInterface<int> {};

TEST_P(DragonWin, AHeroWithoutUpgradesWinsByInputAlone) {
    fightOnSeeds<BossDragon>(GetParam(), "the serpent", [this](BossDragon& d) {
        const float mid = arena().object().position().x;
        return [this, &d, mid] {
            float dx = d.object().position().x;
            if (!armed()) {
                steerTo(mid - 11.5f, 0.2f);
            } else {
                // Behind the head, a few units back, facing it.
                if (steerTo(behind(), 0.5f)) {
                    auto* combat = hero().combatHandle.get();
                    bool faces = (dx > heroAt().x) == (combat->horizon > 0);
                    setKey(eng::Key::Right, !faces && dx > heroAt().x);
                    setKey(eng::Key::Left, !faces && dx < heroAt().x);
                }
            }
        };
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, DragonWin, ::testing::Values(20, 31));

}  // namespace
}  // namespace boss_test
