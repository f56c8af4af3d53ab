/*
 * Checks the in-game HUD and its pause menu by calling their methods, clicking their buttons and
 * reading which objects are active. Game state reaches the HUD through UiLinks functions that the
 * tests replace with lambdas over local variables, so changing a local changes what the HUD sees
 * next. Links read while the HUD is shown must be set before hud() is called.
 */
#include "GameUiFixture.h"
#include "ui/hud/PlayScreenCtl.h"
#include "ui/popups/SettingPopupCtl.h"

using namespace Drevak;

namespace {

class HudTest : public ui_test::GameUiFixture {
protected:
    PlayScreenCtl& hud() {
        auto* h = PlayScreenCtl::Instance();
        h->Show();
        frame();
        return *h;
    }
    // Counts each image's own flag, not whether its parents are active, so a hidden bar does not
    // change the result.
    static int lit(const std::vector<eng::Ref<eng::UiImage>>& imgs) {
        int n = 0;
        for (auto& i : imgs)
            n += i->object().activeSelf();
        return n;
    }
};

TEST_F(HudTest, StarsAndKeysStayWithinTheirSlots) {
    PlayScreenCtl& h = hud();
    // Clears the row first, because UpdateStarBar only ever adds stars.
    h.ResetStarBar(nullptr);
    h.UpdateStarBar(0);
    EXPECT_EQ(lit(h.starBar->ImgStarActive), 0);
    h.UpdateStarBar(2);
    h.UpdateStarBar(1);  // never hides a star already lit
    EXPECT_EQ(lit(h.starBar->ImgStarActive), 2);
    h.UpdateStarBar(9);  // more stars than the row holds
    EXPECT_EQ(lit(h.starBar->ImgStarActive), 3);

    h.keyBar->Initialize(7);  // more keys than slots
    EXPECT_EQ(lit(h.keyBar->ImgKeyDeactive), 3);
    // Colours run from 1 to 3; the values on either side and a negative one must be ignored, not
    // used as an index.
    for (int colour : {0, 4, -1})
        h.KeyMoving(colour);
    EXPECT_EQ(lit(h.keyBar->ImgKeyActive), 0);
    h.KeyMoving(3);
    // Colours count from 1 and slots from 0, so colour 3 lights slot 2.
    EXPECT_TRUE(h.keyBar->ImgKeyActive[2]->object().activeSelf());
}

TEST_F(HudTest, LabelsAndLevelLayout) {
    PlayScreenCtl& h = hud();
    // The label never goes below 1, even for 0 hearts.
    h.SetHeart(0);
    // The total comes first in the call but last in the label.
    h.SetEnemyCount(7, 0);
    EXPECT_EQ(h.txtHeart->text, "1");
    EXPECT_EQ(h.txtEnemyCount->text, "0/7");

    bool boss = true;
    UiLinks::get().isLevelBoss = [&] { return boss; };
    UiLinks::get().mapKeyCount = [] { return 2; };
    h.ResetUI();
    EXPECT_FALSE(h.zoomButton->activeSelf());
    EXPECT_FALSE(h.starBar->object().activeSelf());
    EXPECT_TRUE(h.keyBar->object().activeSelf());
    EXPECT_TRUE(h.bossHealthBar->object().activeSelf());
    EXPECT_FALSE(h.skillButton->activeSelf());

    // The key count is still 2, yet the key bar goes away: on an ordinary level keys alone do not
    // bring it up.
    boss = false;
    h.ResetUI();
    EXPECT_TRUE(h.zoomButton->activeSelf());
    EXPECT_TRUE(h.starBar->object().activeSelf());
    EXPECT_FALSE(h.keyBar->object().activeSelf());
    EXPECT_FALSE(h.bossHealthBar->object().activeSelf());
}

TEST_F(HudTest, KeyboardShowsTheKeysInPlaceOfThePads) {
    bool touch = false;
    UiLinks::get().touchMode = [&] { return touch; };
    PlayScreenCtl& h = hud();
    EXPECT_FALSE(h.touchControls->activeSelf());
    EXPECT_TRUE(h.keyHint->activeSelf());
    advance(5);
    EXPECT_TRUE(h.keyHint->activeSelf()) << "the hint stays for the first seconds of play";
    // Seven seconds in all, so the hint ends somewhere between five and seven.
    advance(2);
    EXPECT_FALSE(h.keyHint->activeSelf()) << "then fades away, not to cover the level";
    h.object().setActive(false);
    h.object().setActive(true);
    EXPECT_TRUE(h.keyHint->activeSelf()) << "and shows again with the HUD";
    touch = true;
    // Switching the HUD off and on makes it read the touch mode again.
    h.object().setActive(false);
    h.object().setActive(true);
    EXPECT_TRUE(h.touchControls->activeSelf());
    EXPECT_FALSE(h.keyHint->activeSelf());
}

TEST_F(HudTest, PauseButtonOpensThePauseMenuUnlessTheLevelIsOver) {
    int state = 4;  // over
    UiLinks::get().gameState = [&] { return state; };
    PlayScreenCtl& h = hud();
    // With the level over, the click must not even pause the game, hence the empty call list.
    h.ButtonSetting->click();
    EXPECT_TRUE(calls.empty());
    state = 2;
    h.ButtonSetting->click();
    // Gives the menu time to finish opening before isShowed is checked.
    advance(0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"PauseGame"});
    auto* menu = SettingPopupCtl::Instance();
    ASSERT_TRUE(menu->isShowed) << menu->object().activeSelf() << " stack " << popups().stack().size();

    // A stored value outside 0 and 1 counts as off, so the first click gives 1 and the next 0, not
    // -2 or some other step from -3.
    orvex::sdk::PlayerPrefsUtil::setVibrateSetting(-3);
    menu->buttonVibration->click();
    EXPECT_EQ(orvex::sdk::PlayerPrefsUtil::VibrateSetting(), 1);
    EXPECT_TRUE(menu->checkVibration->activeSelf());
    menu->buttonVibration->click();
    EXPECT_EQ(orvex::sdk::PlayerPrefsUtil::VibrateSetting(), 0);

    menu->buttonHome->click();
    EXPECT_EQ(calls.back(), "BackMenu true");
}

TEST_F(HudTest, EnemyBarEmptiesOnNegativeAndHidesAfterThreeSeconds) {
    auto* bar = world().create("Bar");
    auto* fill = world().create("Fill", bar);
    auto* sb = bar->add<SpriteBar>();
    sb->fillbar = fill;
    sb->UpdateBar(-0.5f);
    // Clamped to 0, as a negative scale would draw the fill mirrored.
    EXPECT_EQ(fill->localScale().x, 0);
    advance(2.9f);
    EXPECT_TRUE(bar->activeSelf());
    // 3.1 s since the last update, just past the three-second limit.
    advance(0.2f);
    EXPECT_FALSE(bar->activeSelf());
}

}  // namespace
