/*
 * Plays through the win, lose, revive and rescue popups made from their real templates. A button
 * press asks for an advert through the recorded links; the test then fires the kept callback with
 * the states an advert would report, and checks that the game action follows exactly once. Without
 * an advert the popup must carry on by itself. Sound is muted while a gift advert is up and has to
 * return however it ends.
 */
#include "GameUiFixture.h"
#include "ui/popups/LevelEndPopups.h"

using namespace Drevak;
using namespace orvex::sdk;

namespace {

class LevelEndTest : public ui_test::GameUiFixture {};

TEST_F(LevelEndTest, WinButtonsRunTheirActionOnceBehindTheInterstitial) {
    // The two levels differ on purpose: the label and the event use the stored 13, while NextLevel
    // is given CurrLevel, 12.
    setLevel(13);
    UiLinks::get().CurrLevel = [] { return 12; };
    auto* win = make<WinPopupCrl>("templates/ui/WinPopup");
    const int coins = data->coin();
    win->Show(120);
    frame();
    EXPECT_EQ(win->txtCoinEarn->text, "+120");
    EXPECT_EQ(win->nextLvTxt->text, "LEVEL 13");
    EXPECT_EQ(data->coin(), coins);  // the hub pays; the popup only shows it

    fullShows = true;
    win->ButtonNextLevel->click();
    EXPECT_EQ(events.back(), "click_next_level_in_win_popup_level13");
    // A failure followed by a close are two endings of one advert; NextLevel must still be called
    // only once.
    fullCb(AD_SHOW_FAIL);
    fullCb(AD_CLOSE);
    EXPECT_EQ(calls, (std::vector<std::string>{"showFull click_next_level_in_win_popup", "NextLevel 12"}));
    EXPECT_FALSE(win->object().activeSelf());
}

TEST_F(LevelEndTest, WinStarsFollowTheCollectedCountOrAllOnABoss) {
    auto* win = make<WinPopupCrl>("templates/ui/WinPopup");
    bool boss = false;
    UiLinks::get().isLevelBoss = [&] { return boss; };
    UiLinks::get().star = [] { return 2; };
    for (bool b : {false, true}) {
        boss = b;
        win->Show(0);
        // Lets the stars' animation finish, so that the scale has settled at 1.
        advance(1);
        int lit = 0;
        for (auto& s : win->starUIs)
            lit += s->imgStar->object().activeSelf();
        EXPECT_EQ(lit, b ? 3 : 2);
        EXPECT_FLOAT_EQ(win->starUIs[0]->imgStar->object().localScale().x, 1);
        // Hidden again, so the second Show starts from an inactive popup as in play.
        win->object().setActive(false);
    }
}

TEST_F(LevelEndTest, LoseButtonsCallTheGameHub) {
    setLevel(5);
    auto* lose = make<LosePopupCtl>("templates/ui/LosePopup");
    lose->Show();
    // fullShows is false here, so BackMenu follows at once with no callback fired.
    lose->ButtonHome->click();
    lose->Show();
    lose->ButtonRevine->click();
    EXPECT_EQ(events, (std::vector<std::string>{"click_home_in_lose_popup_level5",
                                                "click_restart_in_lose_popup_level5"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"showFull click_home_in_lose_popup", "BackMenu false",
                                               "showFull click_restart_in_lose_popup", "Restart"}));
    EXPECT_FALSE(lose->object().activeSelf());
}

TEST_F(LevelEndTest, ReviveCountsDownSixSecondsAndStandsStillDuringTheAdvert) {
    auto* rev = make<RevivePopupCtl>("templates/ui/RevivePopup");
    rev->object().setActive(true);
    advance(0.5f);
    // 5.5 s are left and the label cuts the fraction off.
    EXPECT_EQ(rev->txtTimer->text, "5");
    EXPECT_FALSE(rev->NoThanks->object().activeSelf());
    advance(2.6f);
    EXPECT_TRUE(rev->NoThanks->object().activeSelf());
    // 0.5 + 2.6 + 2.7 = 5.8 s, still open; the next 0.3 s pass the six-second end.
    advance(2.7f);
    EXPECT_TRUE(rev->object().activeSelf());
    advance(0.3f);
    EXPECT_FALSE(rev->object().activeSelf());
    EXPECT_EQ(calls, std::vector<std::string>{"TimeoutRevive"});

    calls.clear();
    // Activating the popup again starts a fresh countdown.
    rev->object().setActive(true);
    advance(1);
    rev->ButtonRevive->click();
    // Far more than the 5 s left, so only a halted countdown can keep the popup open.
    advance(10);
    EXPECT_TRUE(rev->object().activeSelf());
    giftCb(AD_REWARD_OK);
    giftCb(AD_CLOSE);
    // The close after a reward must not add a TimeoutRevive.
    EXPECT_EQ(calls, (std::vector<std::string>{"showGift second_change", "OnRevival"}));
    EXPECT_EQ(events.back(), "show_gift_revive");
}

TEST_F(LevelEndTest, NoAdvertLeavesTheCountdownRunning) {
    giftResult = -2;
    auto* rev = make<RevivePopupCtl>("templates/ui/RevivePopup");
    rev->object().setActive(true);
    advance(1);
    rev->ButtonRevive->click();
    EXPECT_EQ(rev->stateShowAds, 0);
    // 1 + 5.2 = 6.2 s: the click that brought no advert neither stopped nor restarted the count.
    advance(5.2f);
    EXPECT_FALSE(rev->object().activeSelf());
}

TEST_F(LevelEndTest, AFailedAdvertLiftsTheMuteAndEndsTheReviveOnce) {
    for (AD_State failure : {AD_SHOW_FAIL, AD_REWARD_FAIL}) {
        SCOPED_TRACE(int(failure));
        calls.clear();
        // Each round makes a new popup, so no state from the first failure reaches the second.
        auto* rev = make<RevivePopupCtl>("templates/ui/RevivePopup");
        rev->object().setActive(true);
        frame();
        rev->ButtonRevive->click();
        EXPECT_FALSE(soundOn());
        giftCb(failure);
        // A failed reward is followed by a close, a failed show is not. The revive has to end once
        // on either path.
        if (failure == AD_REWARD_FAIL) giftCb(AD_CLOSE);
        EXPECT_EQ(calls, (std::vector<std::string>{"showGift second_change", "TimeoutRevive"}));
        EXPECT_TRUE(soundOn());
    }
}

TEST_F(LevelEndTest, RescueOfferOnlyForASkinNotYetOwned) {
    std::string door;
    UiLinks::get().winDoorSkinName = [&] { return door; };
    std::string worn;
    UiLinks::get().wearSkin = [&](std::string_view s) { worn = s; };
    auto* win = make<WinPopupCrl>("templates/ui/WinPopup");
    // Part of the win popup, whose Show decides whether the offer appears.
    RescuePopup* rescue = win->RescuePopup_.get();

    for (std::string name : {"", "Base"}) {  // every skin owned leaves the door's name empty
        door = name;
        win->Show(10);
        EXPECT_FALSE(rescue->object().activeSelf()) << name;
        win->object().setActive(false);
    }

    door = "Fox";
    win->Show(10);
    ASSERT_TRUE(rescue->object().activeSelf());
    EXPECT_FALSE(rescue->ButtonNoThanks->object().activeSelf());
    // The refusal button is held back for the first three seconds.
    advance(3.1f);
    EXPECT_TRUE(rescue->ButtonNoThanks->object().activeSelf());

    rescue->ButtonAds->click();
    giftCb(AD_SHOW_FAIL);  // no close follows: the offer stays, the sound comes back
    EXPECT_TRUE(soundOn());
    EXPECT_TRUE(rescue->object().activeSelf());
    // The button works again after a failure, so the failed try must not leave the popup waiting
    // for an advert.
    rescue->ButtonAds->click();
    giftCb(AD_REWARD_OK);
    giftCb(AD_CLOSE);
    EXPECT_TRUE(data->IsUnlockSkin("Fox"));
    EXPECT_EQ(data->currentSkin(), "Fox");
    // The skin is both saved as the current one and passed to the game through the link, so it is
    // worn at once.
    EXPECT_EQ(worn, "Fox");
    EXPECT_FALSE(rescue->object().activeSelf());
    // Only the offer closes; the win popup below it stays for the next-level button.
    EXPECT_TRUE(win->object().activeSelf());
}

}  // namespace
