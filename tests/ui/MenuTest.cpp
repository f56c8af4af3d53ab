/*
 * Drives the level picker, the main menu and the coin counter inside the fixture's scene, and
 * compares texts, sprites and recorded calls with fixed values. Each test sets up its progress or
 * coins, opens a screen and moves time on with advance() before it reads the result. Starting a
 * level shows up as a "PlayGame n" entry in calls, and advert states are fed in by hand through
 * fullCb.
 */
#include "GameUiFixture.h"
#include "ui/hud/PlayScreenCtl.h"
#include "ui/menu/MainScreenCtl.h"

using namespace Drevak;

namespace {

class MenuTest : public ui_test::GameUiFixture {
protected:
    // The level is set before Show(), so the popup opens with that progress already in place. The
    // half second lets it finish opening before a test reads it.
    LevelPickPopupCtl& levels(int reached) {
        setLevel(reached);
        auto* p = LevelPickPopupCtl::Instance();
        p->Show();
        advance(0.5f);
        return *p;
    }
};

TEST_F(MenuTest, LevelSelectOpensOnThePageOfTheLevelReachedAndStopsAtTheLast) {
    struct Case {
        int reached, page, lastPage;
        const char* label;
    };
    // A page holds 20 levels, so 20 is still on page 1 and 21 starts page 2. The total in the
    // label is the last page times 20: 45 needs three pages, hence 60.
    for (Case c : {Case{20, 1, 2, "Level 20/40"}, Case{21, 2, 2, "Level 21/40"}, Case{1, 1, 2, "Level 1/40"},
                   Case{45, 3, 3, "Level 45/60"}}) {
        SCOPED_TRACE(c.reached);
        LevelPickPopupCtl& p = levels(c.reached);
        EXPECT_EQ(p.page, c.page);
        EXPECT_EQ(p.textPage->text, c.label);
        // No case is more than one page from its end, so four clicks run past the last page and
        // show that the number stops there.
        for (int i = 0; i < 4; ++i)
            p.ClickNext();
        EXPECT_EQ(p.page, c.lastPage);
        EXPECT_EQ(p.Levels[0]->thisLevel, 20 * (c.lastPage - 1) + 1);
        p.Hide();
        advance(0.5f);
    }
}

TEST_F(MenuTest, LevelButtonsShowLocksBossMarksAndTheCurrentLevel) {
    UiLinks::get().Getlevelrandom = [](int level) { return level == 44 ? 12 : 13; };
    LevelPickPopupCtl& p = levels(7);
    EXPECT_TRUE(p.Levels[3]->imgBoss->object().activeSelf());   // level 4
    EXPECT_FALSE(p.Levels[4]->imgBoss->object().activeSelf());  // level 5
    // Indices start at 0: with level 7 reached, index 5 is level 6 (passed), index 6 is level 7
    // (current) and index 7 is level 8 (locked).
    EXPECT_EQ(p.Levels[5]->spr->sprite.ptr, p.Levels[5]->Unlocked.ptr);
    EXPECT_EQ(p.Levels[6]->spr->sprite.ptr, p.Levels[6]->Selected.ptr);
    EXPECT_EQ(p.Levels[7]->spr->sprite.ptr, p.Levels[7]->Locked.ptr);
    EXPECT_TRUE(p.Levels[7]->lockIcon->activeSelf());
    EXPECT_TRUE(LevelPickPopupCtl::isBoss(44));
    EXPECT_FALSE(LevelPickPopupCtl::isBoss(45));

    p.Levels[7]->OnClick();  // not open yet
    advance(0.5f);
    EXPECT_TRUE(KeepPlayingPopup::Instance()->isShowed);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MenuTest, ReplayingAPassedLevelWaitsForTheInterstitial) {
    LevelPickPopupCtl& p = levels(12);
    fullShows = true;
    // Index 4 is level 5. The event carries the level reached, 12, while the later PlayGame
    // carries the level picked.
    p.Levels[4]->OnClick();
    EXPECT_EQ(events, std::vector<std::string>{"pick_level12"});
    EXPECT_EQ(calls, std::vector<std::string>{"showFull pick_level"});
    fullCb(orvex::sdk::AD_SHOW);
    fullCb(orvex::sdk::AD_SHOW_MISS_CB);
    EXPECT_EQ(calls.size(), 1u);
    fullCb(orvex::sdk::AD_CLOSE);
    // Only the first close starts the level; a repeated one must not add a second PlayGame.
    fullCb(orvex::sdk::AD_CLOSE);
    EXPECT_EQ(calls, (std::vector<std::string>{"showFull pick_level", "PlayGame 5"}));
    EXPECT_TRUE(PlayScreenCtl::Instance()->isCallShow);

    calls.clear();
    fullShows = false;
    levels(12).Levels[11]->OnClick();  // the current level: no advert
    EXPECT_EQ(calls, std::vector<std::string>{"PlayGame 12"});
}

TEST_F(MenuTest, CoinCounterCountsAfterASecondAndFliesCoinsOnlyForAGain) {
    MainScreenCtl::Instance()->Show();
    advance(0.5f);
    TopUI* bar = world().findObjectOfType<TopUI>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->coinText->text, "0");
    data->AddCoin(250'000, 0, "finish_level");
    advance(0.9f);
    EXPECT_EQ(bar->coinText->text, "0");
    CoinFx* fx = CoinFx::Instance();
    int flying = 0;
    for (auto& c : fx->object().children())
        flying += c->activeSelf();
    EXPECT_GT(flying, 0);
    advance(1.3f);
    EXPECT_EQ(bar->coinText->text, "250K");
    advance(2);
    for (auto& c : fx->object().children())
        EXPECT_FALSE(c->activeSelf());

    // 250,000 - 150,001 leaves 99,999, the largest sum still written out in full.
    data->AddCoin(-150'001, 0, "skin");
    advance(0.1f);
    for (auto& c : fx->object().children())
        EXPECT_FALSE(c->activeSelf());
    advance(2.1f);
    EXPECT_EQ(bar->coinText->text, "99999");
}

// Amounts are cut, not rounded: 999,999 gives 999K and 1,500,000,000 gives 1B.
TEST_F(MenuTest, MoneyIsAbbreviatedFromAHundredThousand) {
    for (auto [money, text] : std::vector<std::pair<int64_t, std::string>>{{99'999, "99999"},
                                                                           {100'000, "100K"},
                                                                           {999'999, "999K"},
                                                                           {1'000'000, "1M"},
                                                                           {1'500'000'000, "1B"},
                                                                           {-5, "-5"}})
        EXPECT_EQ(TopUI::ConvertMoneyToString(money), text);
}

TEST_F(MenuTest, MainMenuShowsTheLevelAndPlaysIt) {
    setLevel(7);
    auto* m = MainScreenCtl::Instance();
    m->Show();
    advance(0.5f);
    EXPECT_EQ(m->txtLevel->text, "Level7");
    m->ButtonPlay->click();
    EXPECT_EQ(calls, std::vector<std::string>{"PlayGame 7"});
    EXPECT_TRUE(PlayScreenCtl::Instance()->isCallShow);
}

}  // namespace
