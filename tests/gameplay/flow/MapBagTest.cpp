/*
 * Checks the bag of map numbers that supplies levels above 32 with maps, and the reuse of standing
 * themes. ranlevelOver draws a number without repeats and stores it under mem_lv_load plus the
 * level, Getlevelrandom reads that choice back, and PlayGame or NextLevel starts it. What is left
 * of the bag is kept in the preferences as comma-separated text, which readBag parses.
 */
#include "foundation/save/PlayerPrefsBase.h"
#include "gameplay/flow/FlowFixture.h"

namespace flow_test {
namespace {

using orvex::sdk::GameRes;
using orvex::sdk::PlayerPrefsBase;

class MapBag : public FlowFixture {};

TEST_F(MapBag, YieldsEveryMapOfTenToThirtyTwoOnceBeforeItRefills) {
    std::set<int> drawn;
    // Maps 10 to 32 are 32 - 10 + 1 = 23 numbers, so 23 draws empty the bag.
    for (int i = 0; i < 23; ++i) {
        gm().ranlevelOver(40 + i);
        EXPECT_TRUE(drawn.insert(gm().levelLoad).second) << "map " << gm().levelLoad << " came twice";
        EXPECT_EQ(GameManager::Getlevelrandom(40 + i), gm().levelLoad);
        EXPECT_EQ(PlayerPrefsBase::Instance().getInt("mem_lv_load" + std::to_string(40 + i), 0),
                  gm().levelLoad);
    }
    EXPECT_EQ(*drawn.begin(), 10);
    EXPECT_EQ(*drawn.rbegin(), 32);
    EXPECT_EQ(PlayerPrefsBase::Instance().getString("mem_slv_ran", "?"), "");
    // The 24th draw refills the bag to 23 and takes one, leaving 22.
    gm().ranlevelOver(70);
    EXPECT_EQ(gm().listLvRan.size(), 22u);
    EXPECT_EQ(PlayerPrefsBase::Instance().getString("mem_slv_ran", "").find("10,") == std::string::npos,
              gm().levelLoad == 10);
}

TEST_F(MapBag, AStoredBagKeepsOnlyMapNumbersOfTheBag) {
    // Dropped are a word, 5 and 40 as out of range, an empty entry, and 14 for its leading space;
    // the rest keep their order.
    gm().readBag("12,abc,5,40,,31, 14,20");
    EXPECT_EQ(gm().listLvRan, (std::vector<int>{12, 31, 20}));
    gm().readBag("");
    EXPECT_TRUE(gm().listLvRan.empty());
}

TEST_F(MapBag, WinningTheNewestLevelAdvancesAndDrawsItsNextMap) {
    GameRes::setLevel(32);
    writeStandardMap(32);
    gm().PlayGame(32);
    frame();
    gm().GameWin(5);
    EXPECT_EQ(GameRes::Level(), 33);
    int map = GameManager::Getlevelrandom(33);
    EXPECT_GE(map, 10);
    EXPECT_LE(map, 32);
    EXPECT_TRUE(analytics.has("win_level33"));

    // Replaying an older level changes neither the level reached nor the bag.
    auto bag = gm().listLvRan;
    gm().PlayGame(32);
    frame();
    gm().GameWin(5);
    EXPECT_EQ(GameRes::Level(), 33);
    EXPECT_EQ(gm().listLvRan, bag);

    // The next level plays the stored map.
    writeStandardMap(map);
    logLines().clear();
    // Only map 32 and the drawn map have files here, so starting any other number would end in the
    // menu and not in GS_INITGAME.
    gm().NextLevel(32);
    EXPECT_EQ(gm().CurrLevel, 33);
    EXPECT_EQ(ctrl().getStateGame(), GS_INITGAME) << "map " << map << " was not the one started";
    EXPECT_TRUE(analytics.has("Level_033_play"));
}

TEST_F(MapBag, ALevelAboveThirtyTwoWithNothingStoredPlaysMapOne) {
    gm().levelLoad = 5;  // a draw already happened in this run
    writeStandardMap(1);
    gm().PlayGame(123);
    EXPECT_EQ(ctrl().getStateGame(), GS_INITGAME);
    EXPECT_TRUE(analytics.has("Level_123_play"));
}

TEST_F(MapBag, ShowingAThemeReusesItsCopy) {
    StandingCtrl* standing = gm().standingCtrl.get();
    ASSERT_TRUE(standing);
    // The same template twice shows that copies are kept by index and not by path.
    standing->StandingThemes = {"templates/level/anchor", "templates/level/anchor"};
    standing->ShowStanding(0);
    eng::SceneObject* first = standing->CurrentStanding.get();
    standing->ShowStanding(1);
    eng::SceneObject* second = standing->CurrentStanding.get();
    standing->ShowStanding(0);
    EXPECT_EQ(standing->CurrentStanding.get(), first);
    EXPECT_NE(first, second);
    EXPECT_FALSE(second->activeSelf());
}

}  // namespace
}  // namespace flow_test
