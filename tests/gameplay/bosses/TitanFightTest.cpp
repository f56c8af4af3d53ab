#include "gameplay/bosses/BossArenaFixture.h"
#include "gameplay/bosses/BossTitan.h"
#include "gameplay/bosses/ItemSpawnWeapon.h"

namespace boss_test {
namespace {

class TitanFight : public BossArenaFixture {
protected:
    void SetUp() override {
        BossArenaFixture::SetUp();
        install("Boss Titan", {12, 32});
    }
    BossTitan& titan() { return boss<BossTitan>(); }
    float arenaX() { return arena().object().position().x; }
    /// Onto the left ledge, out of the charge's reach.
    void toLedge() {
        ASSERT_TRUE(runUntil([&] { return steerTo(arenaX() - 9, 0.4f) && heroAt().y > 4.4f; }, 4));
        releaseAll();
    }
};

TEST_F(TitanFight, ChargesAfterItsWindUpTurnsAtEachWallAndIsStunnedForFiveSecondsAfterItsCharges) {
    play(12);
    enterArena();
    toLedge();
    BossTitan& t = titan();
    ASSERT_TRUE(runUntil([&] { return t.chargeCount >= 1; }, 6)) << "the charge reaches a wall";
    int walls = t.chargeCount;
    EXPECT_FALSE(t.isCharging) << "a wall ends the charge";
    EXPECT_GT(t.delayChargingTimer, 0);
    EXPECT_LE(t.delayChargingTimer, 1.0f) << "the next wind-up is 0.2 to 1 s";
    shot("titan_wall");
    ASSERT_TRUE(runUntil([&] { return t.isStunning; }, 12));
    EXPECT_EQ(t.chargeCount, 3) << "stunned after chargeTime walls";
    EXPECT_GT(walls, 0);
    EXPECT_TRUE(t.stunFX->activeSelf());
    EXPECT_TRUE(t.animator->isInState("Stun") || t.animator->isInTransition());
    shot("titan_stunned");
    double stunned = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            stunned += 1.0 / 60;
            return !t.isStunning;
        },
        6));
    EXPECT_NEAR(stunned, BossTitan::kStunTime, 0.1);
    EXPECT_GE(t.chargeTime, 2);
    EXPECT_LE(t.chargeTime, 4);
    EXPECT_FALSE(t.stunFX->activeSelf());

    // A pause holds the beetle where it is, mid-charge or not, and play goes on after it.
    ASSERT_TRUE(runUntil([&] { return t.isCharging; }, 3));
    h->advance(0.1);
    tapButton(PlayScreenCtl::CheckInstance()->ButtonSetting.get());
    ASSERT_EQ(ctrl().getStateGame(), GS_PAUSEGAME);
    glm::vec3 at = t.object().position();
    h->advance(2);
    EXPECT_NEAR(t.object().position().x, at.x, 0.05f) << "no sliding through the pause";
    EXPECT_FALSE(t.active);
    tapButton(SettingPopupCtl::Instance()->buttonClose.get());
    EXPECT_TRUE(t.active);
    ASSERT_TRUE(runUntil([&] { return std::abs(t.object().position().x - at.x) > 1; }, 2))
        << "the charge goes on";
}

TEST_F(TitanFight, AnArmedHeroInTheChargeLosesTheWeaponAndTheBeetleWaitsForTheNextOne) {
    play(12);
    enterArena();
    BossTitan& t = titan();
    // The hero took the sword at the entrance, and waits on the floor in the charge's way.
    ASSERT_TRUE(armed());
    ASSERT_TRUE(runUntil([&] { return steerTo(arenaX() - 4) && heroAt().y < 2.2f; }, 4));
    releaseAll();
    ASSERT_TRUE(runUntil([&] { return t.First; }, 10)) << "the charge reaches the hero";
    EXPECT_FALSE(hero().isDead) << "the weapon takes the hit";
    EXPECT_FALSE(armed());
    EXPECT_TRUE(t.hasStop) << "the beetle holds still";
    auto* cam = CameraController::Instance();
    ItemSpawnWeapon& dropper = *t.spawnWeapon;
    EXPECT_EQ(cam->targetFollow.get(), &dropper.object()) << "the camera goes to the dropper";
    glm::vec3 held = t.object().position();
    h->advance(1);
    EXPECT_NEAR(t.object().position().x, held.x, 0.5f);
    ASSERT_TRUE(runUntil([&] { return !t.hasStop; }, 4)) << "a new weapon is dropped and the beetle goes on";
    EXPECT_TRUE(dropper.weapons[0]->activeSelf()) << "the dropped sword lies there";
    EXPECT_EQ(cam->targetFollow.get(), arena().center.get()) << "the camera frames the arena again";

    // Bare-handed, the charge kills.
    ASSERT_TRUE(runUntil([&] { return hero().isDead; }, 20));
}

/// A bot that plays by the arrow keys and the jump key alone: it takes the dropped sword,
/// waits on a ledge while the beetle charges, and strikes while it is stunned.
class TitanWin : public TitanFight, public ::testing::WithParamInterface<int> {};

TEST_P(TitanWin, AHeroWithoutUpgradesWinsByInputAlone) {
    fightOnSeeds<BossTitan>(GetParam(), "the beetle", [this](BossTitan& t) {
        return [this, &t] {
            float tx = t.object().position().x;
            bool onLedge = heroAt().y > 4.3f;
            float gap = (heroAt().x - tx) * float(t.direction);
            bool close = t.isCharging && gap > 4.0f && gap < 5.5f;
            if (!armed()) {
                // The dropper's weapon lies on the floor under it; a charge on the way is
                // jumped.
                steerTo(arenaX(), 0.2f);
                setKey(eng::Key::Space, close);
            } else if (t.isStunning && t.stunTimer > 1) {
                // Struck from the open floor's side: the other side may be under a ledge.
                steerTo(tx + 2.4f * float(tx < arenaX() ? 1 : -1), 0.3f);
                setKey(eng::Key::Space, false);
            } else {
                float ledge = heroAt().x < arenaX() ? arenaX() - 9 : arenaX() + 9;
                steerTo(ledge, 0.5f);
                setKey(eng::Key::Space,
                       !onLedge && (close || (t.stunTimer <= 0 && std::abs(ledge - heroAt().x) < 3)));
            }
        };
    });
}

INSTANTIATE_TEST_SUITE_P(Levels, TitanWin, ::testing::Values(12, 32));

}  // namespace
}  // namespace boss_test
