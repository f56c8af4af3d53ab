#include "gameplay/bosses/BossArenaFixture.h"
#include "gameplay/bosses/BossPoppy.h"

namespace boss_test {
namespace {

class PoppyFight : public BossArenaFixture {
protected:
    void SetUp() override {
        BossArenaFixture::SetUp();
        install("Boss Poppy", {4, 26});
    }
    BossPoppy& poppy() { return boss<BossPoppy>(); }
    bool in(std::string_view state) { return poppy().animator->isInState(state); }
};

TEST_F(PoppyFight, JumpsAtTheHeroLandsHarmlesslyWalksUpSwipesAndJumpsAgainAPauseHoldingItInTheAir) {
    play(4);
    enterArena();
    BossPoppy& p = poppy();
    // The hero waits on the floor some way off; the first jump comes 0.1 s into the fight.
    EXPECT_LT(timeUntil([&] { return in("JumpAttack"); }, 1), 0.2);
    ASSERT_TRUE(runUntil([&] { return p.isJumping; }, 1)) << "the clip's jump sends it off";
    shot("poppy_jump");
    // A pause in mid-air holds the flower where it is.
    h->advance(0.15);
    tapButton(PlayScreenCtl::CheckInstance()->ButtonSetting.get());
    glm::vec3 at = p.object().position();
    h->advance(1.5);
    EXPECT_NEAR(p.object().position().y, at.y, 0.05f) << "no falling through the pause";
    tapButton(SettingPopupCtl::Instance()->buttonClose.get());
    ASSERT_TRUE(runUntil([&] { return p.state == 1; }, 2)) << "the landing switches to walk and swipe";
    EXPECT_FALSE(hero().isDead) << "the landing does no harm";
    // It walks up, stands within reach for 1 s and swipes; the swipe returns it to jumping.
    ASSERT_TRUE(runUntil([&] { return in("Swiping"); }, 6));
    shot("poppy_swipe");
    EXPECT_TRUE(armed()) << "the hero holds the entrance's sword";
    ASSERT_TRUE(runUntil([&] { return p.state == 2; }, 1.5));
    EXPECT_FALSE(armed()) << "the swipe takes the weapon";
    EXPECT_FALSE(hero().isDead);
    // The jump timer was set to 1 s when the last jump began and ran down until the clip
    // sent the flower off 0.4 s later: the next jump comes 0.6 s after the swipe.
    double next = timeUntil([&] { return in("JumpAttack"); }, 3);
    EXPECT_NEAR(next, 0.6, 0.1);
    // Bare-handed, the next swipe kills (the hero keeps off the dropper's new sword).
    ASSERT_TRUE(runUntil(
        [&] {
            steerTo(p.object().position().x);
            return hero().isDead;
        },
        12));
}

/// Plays by the arrow keys alone: strikes the flower while it walks or recovers from a
/// jump, and backs off when it winds up its swipe.
class PoppyWin : public PoppyFight, public ::testing::WithParamInterface<int> {};

TEST_P(PoppyWin, AHeroWithoutUpgradesWinsByInputAlone) {
    fightOnSeeds<BossPoppy>(GetParam(), "the flower", [this](BossPoppy& p) {
        const float dropAt = arena().object().position().x - 4;
        return [this, &p, dropAt] {
            float px = p.object().position().x;
            float side = heroAt().x < px ? -1.0f : 1.0f;
            if (!armed())
                steerTo(dropAt, 0.2f);
            else if (in("Swiping") || (p.state == 1 && p.swipingTimer < 0.45f && !p.isInteracting))
                steerTo(px + side * 4.5f, 0.3f);
            else
                steerTo(px + side * 0.8f, 0.3f);
        };
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, PoppyWin, ::testing::Values(4, 26));

}  // namespace
}  // namespace boss_test
