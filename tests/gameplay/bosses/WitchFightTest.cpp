#include <algorithm>

#include "gameplay/bosses/BossArenaFixture.h"
#include "gameplay/bosses/BossWitch.h"
#include "gameplay/bosses/ItemSpawnWeapon.h"
#include "gameplay/player/Arrow.h"

namespace boss_test {
namespace {

class WitchFight : public BossArenaFixture {
protected:
    void SetUp() override {
        BossArenaFixture::SetUp();
        install("Boss Witch", {16, 30});
    }
    BossWitch& witch() { return boss<BossWitch>(); }
    bool beamShown() { return witch().projectile->activeSelf(); }
    bool beamHot() { return witch().projectile->get<WitchBeam>()->hot; }
};

TEST_F(WitchFight, ShowsAYellowWarningThenARedBeamThenVanishesToAnotherPointAndAPauseHoldsHerCycle) {
    play(16);
    enterArena();
    BossWitch& w = witch();
    EXPECT_TRUE(w.active) << "the witch is woken like the other bosses";
    EXPECT_FALSE(beamShown());
    // The cycle began when she was woken, the start delay before the battle included.
    ASSERT_TRUE(runUntil([&] { return beamShown(); }, 2));
    EXPECT_FALSE(beamHot()) << "first a harmless yellow warning";
    shot("witch_warning");
    EXPECT_NEAR(timeUntil([&] { return beamHot(); }, 2), BossWitch::kWarn, 0.05);
    shot("witch_beam");
    EXPECT_NEAR(timeUntil([&] { return !beamShown(); }, 2), BossWitch::kBurn, 0.05);
    glm::vec3 was = w.object().position();
    double gone = timeUntil([&] { return w.object().position() != was || beamShown(); }, 4);
    EXPECT_NEAR(gone, BossWitch::kGone, 0.05) << "she teleports 2 s after the beam";

    // Paused, the cycle stands still; it picks up where it was.
    ASSERT_TRUE(runUntil([&] { return beamShown(); }, 2));
    tapButton(PlayScreenCtl::CheckInstance()->ButtonSetting.get());
    bool hot = beamHot();
    h->advance(3);
    EXPECT_EQ(beamHot(), hot) << "no beam changes while paused";
    EXPECT_TRUE(beamShown());
    tapButton(SettingPopupCtl::Instance()->buttonClose.get());
    EXPECT_LT(timeUntil([&] { return !beamShown(); }, 3), 1.6) << "the cycle goes on after the pause";
}

TEST_F(WitchFight, TheYellowBeamIsHarmlessTheRedOneTakesTheWeaponAndThenKills) {
    play(16);
    enterArena();
    ASSERT_TRUE(runUntil(
        [&] {
            steerTo(arena().object().position().x - 3);
            return armed();
        },
        8))
        << "the hero takes the dropped crossbow";
    releaseAll();
    // Standing still, the hero is where the next beam is aimed.
    ASSERT_TRUE(runUntil([&] { return !beamShown(); }, 3));
    ASSERT_TRUE(runUntil([&] { return beamShown() && !beamHot(); }, 6));
    shot("witch_aim");
    while (beamShown() && !beamHot()) {
        ASSERT_TRUE(armed()) << "the warning does nothing";
        h->advance(1.0 / 60);
    }
    ASSERT_TRUE(runUntil([&] { return !armed() || !beamShown(); }, 1));
    EXPECT_FALSE(armed()) << "the red beam takes the weapon";
    EXPECT_FALSE(hero().isDead);
    // Away from the dropper's next weapon, the hero waits for a beam.
    ASSERT_TRUE(runUntil([&] { return steerTo(arena().object().position().x + 4); }, 3));
    releaseAll();
    ASSERT_TRUE(runUntil([&] { return hero().isDead; }, 12)) << "bare-handed, a beam kills";
}

TEST_F(WitchFight, VisitsEveryPointOnceARoundAndNeverStaysPut) {
    play(16);
    BossWitch& w = witch();
    const size_t n = w.posTeleport.size();
    ASSERT_GE(n, 3u);
    size_t last = w.nextPoint();
    std::vector<int> seen(n, 0);
    seen[last]++;
    for (size_t i = 1; i < n * 20; ++i) {
        size_t p = w.nextPoint();
        EXPECT_NE(p, last) << "visit " << i;
        last = p;
        if (++seen[p]; i % n == n - 1) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), int(n)) << "round ending at visit " << i;
            std::fill(seen.begin(), seen.end(), 0);
        }
    }
}

/// The owl lamps of the witch's own map: a glow shows before each fan, then eleven bullets
/// fly from straight right through straight down to straight left, on a steady beat that
/// stops with the pause.
class OwlLamp : public BossArenaFixture {};

TEST_F(OwlLamp, GlowsThenFansElevenBulletsOnItsBeatAndAPauseHoldsIt) {
    play(16);
    auto lamps = h->world().findObjectsOfType<FireBullet>();
    ASSERT_FALSE(lamps.empty());
    FireBullet& lamp = *lamps.front();
    ASSERT_TRUE(lamp.warning);
    const glm::vec2 at(lamp.object().position());
    auto fanned = [&] {
        std::vector<glm::vec2> dirs;
        for (auto* b : h->world().findObjectsOfType<Bullet>())
            if (glm::length(glm::vec2(b->object().position()) - at) < 0.2f) dirs.push_back(b->moveDirection);
        return dirs;
    };
    ASSERT_TRUE(runUntil([&] { return lamp.warning->activeSelf(); }, lamp.firstDelay));
    EXPECT_NEAR(timeUntil([&] { return !fanned().empty(); }, 2), lamp.warnTime, 0.05)
        << "the fan follows its glow";
    std::vector<glm::vec2> dirs = fanned();
    ASSERT_EQ(dirs.size(), size_t(lamp.bulletsAmount + 1));
    auto has = [&](glm::vec2 d) {
        return std::any_of(dirs.begin(), dirs.end(), [&](glm::vec2 v) { return glm::length(v - d) < 1e-3f; });
    };
    EXPECT_TRUE(has({1, 0}) && has({0, -1}) && has({-1, 0})) << "right, down and left";
    for (glm::vec2 d : dirs)
        EXPECT_LE(d.y, 1e-3f) << "nothing flies up into the roof";
    EXPECT_FALSE(lamp.warning->activeSelf()) << "the glow goes out as the lamp fans";

    // Paused mid-beat, the next fan waits.
    h->advance(1);
    tapButton(PlayScreenCtl::CheckInstance()->ButtonSetting.get());
    h->advance(4);
    EXPECT_FALSE(lamp.warning->activeSelf());
    tapButton(SettingPopupCtl::Instance()->buttonClose.get());
    EXPECT_NEAR(timeUntil([&] { return lamp.warning->activeSelf(); }, 4), lamp.fireEvery - 1 - lamp.warnTime,
                0.1);
}

/// Plays by the arrow keys alone: takes the dropped crossbow, runs out of the beam's line
/// while it is a warning, and faces the witch to shoot her.
struct WitchLevel {
    int level;
    int winsNeeded;
};
class WitchWin : public WitchFight, public ::testing::WithParamInterface<WitchLevel> {};

TEST_P(WitchWin, AHeroWithoutUpgradesWinsByInputAlone) {
    auto bot = [this](BossWitch& w) {
        const float mid = arena().object().position().x;
        return [this, &w, mid, dodgeTo = 0.0f, dodging = false]() mutable {
            if (!armed()) {
                steerTo(mid - 3, 0.2f);
            } else if (beamShown() && !beamHot()) {
                if (!dodging) {
                    dodging = true;
                    dodgeTo = heroAt().x < mid ? heroAt().x + 4.5f : heroAt().x - 4.5f;
                }
                steerTo(dodgeTo, 0.3f);
            } else {
                dodging = false;
                // Stand off from the witch, clear of the ledge under her, facing her: the
                // crossbow shoots by itself.
                float wx = w.object().position().x;
                float spot = wx + (wx > mid ? -6.0f : 6.0f);
                if (!steerTo(spot, 0.6f)) return;
                float dx = wx - heroAt().x;
                auto* combat = hero().combatHandle.get();
                bool facing = (dx > 0) == (combat->horizon > 0);
                setKey(eng::Key::Right, !facing && dx > 0);
                setKey(eng::Key::Left, !facing && dx < 0);
            }
        };
    };
    fightOnSeeds<BossWitch>(GetParam().level, "the witch", bot, GetParam().winsNeeded);
}

// Also with her health rolled at level 30: she comes down to the low bough once a round.
INSTANTIATE_TEST_SUITE_P(Levels, WitchWin,
                         ::testing::Values(WitchLevel{16, kFightWinsNeeded},
                                           WitchLevel{30, kFightWinsNeeded}),
                         [](const auto& info) { return std::to_string(info.param.level); });

}  // namespace
}  // namespace boss_test
