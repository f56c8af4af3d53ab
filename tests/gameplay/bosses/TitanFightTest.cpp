#include "gameplay/bosses/BossArenaFixture.h"
#include "gameplay/bosses/BossTitan.h"

namespace boss_test {
namespace {

class TitanFight : public BossArenaFixture {
protected:
    void SetUp() override {
        BossArenaFixture::SetUp();
        install("Boss Titan", {12, 32});
    }
};

TEST_F(TitanFight, Look) {
    play(12);
    hold(eng::Key::Right, 1.2);
    h->advance(2);
    shot("titan_start");
    h->advance(2);
    shot("titan_charge");
}

}  // namespace
}  // namespace boss_test
