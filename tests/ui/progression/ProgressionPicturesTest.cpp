// Pictures of every progression popup at a 16:9, a 4:3 and a 21:9 size, opened from the
// main menu of the whole game, for looking at, and the layout rules each keeps at those sizes.
#include <filesystem>

#include "../LayoutRules.h"
#include "ProgressionHarness.h"
#include "engine/render/Renderer.h"
#include "platform/desktop/PretendAdScreen.h"
#include "ui/progression/DailyRewardPopupCtl.h"
#include "ui/progression/GiftCardPopupCtl.h"
#include "ui/progression/LuckWheelPopup.h"
#include "ui/progression/SkinPopupCtl.h"
#include "ui/progression/UpgradePopupCtrl.h"

namespace progression_test {
namespace {

// Walks a single running game through the skin shop, mystery cards, daily reward, lucky wheel,
// upgrade and rating popups, calling shoot at the states worth a picture. The stored coins, owned
// skin and card counts are set before the first picture, and later popups build on what earlier
// taps left behind, so the steps depend on their order. shoot tries each size in turn and ends at
// 1280x720, which keeps the taps between pictures at one size.
class ProgressionPicturesTest : public ::testing::Test {
protected:
    ProgressionGame g;
    /// Pictures at each size; the buttons of `front`, the popup on top, keep the layout
    /// rules there.
    void shoot(const std::string& name, const eng::Component& front) {
        // Files are named by popup and size, as in skin_shop_1024x768.png, so one call asks for
        // three pictures.
        auto dir = std::filesystem::temp_directory_path() / "bm-ui-shots";
        std::filesystem::create_directories(dir);
        // One entry has to name std::pair, because bare braces alone would give the loop no
        // element type.
        for (auto [w, hgt] : {std::pair{1280, 720}, {1024, 768}, {2340, 1080}}) {
            g.h.engine().service<eng::Renderer>()->resize(w, hgt);
            // A short step after the resize lets frame-driven layout catch up before the picture
            // and the rule checks.
            g.h.advance(0.05);
            EXPECT_TRUE(g.h.picture(
                (dir / (name + "_" + std::to_string(w) + "x" + std::to_string(hgt) + ".png")).string()));
            ui_test::expectButtonsOnScreenAndApart(front.object(), w, hgt);
            auto* ads = g.h.world().findObjectOfType<plat::PretendAdScreen>(true);
            // Titles are compared with the banner only while it shows at the top; with no advert
            // screen, or a banner hidden or elsewhere, this check is skipped for the size.
            if (ads && ads->bannerVisible() && ads->bannerAtTop())
                ui_test::expectTitlesBelow(front.object(), *ads->object().find("Banner"), w, hgt);
        }
        // Without this the next taps would run at the last size of the loop, 2340x1080.
        g.h.engine().service<eng::Renderer>()->resize(1280, 720);
        g.h.advance(0.05);
    }
};

TEST_F(ProgressionPicturesTest, EveryProgressionPopup) {
    g.h.engine().prefs().setInt("coin", 4200);
    g.data().UnlockSkin("Pirate");
    // Gives the cards three different states for the mystery_cards picture: card 0 is left as it
    // starts, card 1 is face up with 4 of 10, and card 2 is face up with its count full.
    g.h.engine().prefs().setInt("isFlip1", 1);
    g.h.engine().prefs().setInt("processSkin1", 4);
    g.h.engine().prefs().setInt("isFlip2", 1);
    g.h.engine().prefs().setInt("processSkin2", 10);
    shoot("menu_progression", *MainScreenCtl::Instance());

    g.open(&MainScreenCtl::ButtonSkin);
    auto& shop = g.popup<SkinPopupCtl>();
    ASSERT_GE(shop.allPackInShop.size(), 5u);
    g.tap(shop.allPackInShop[5]->ButtonPack);  // the pirate
    g.h.advance(0.4);
    shoot("skin_shop", shop);
    g.tap(shop.allPackInShop[3]->ButtonPack);  // the fox, behind level 5
    g.h.advance(0.4);
    shoot("skin_shop_locked", shop);
    g.tap(shop.tabButton[1]);
    // The first daily skin: the tiles run through the coin catalogue first.
    g.tap(shop.allPackInShop[g.data().skinDataCoin->listSkin.size()]->ButtonPack);
    g.h.advance(0.4);
    shoot("skin_shop_daily", shop);
    g.tap(shop.ButtonClose);
    g.h.advance(0.1);
    // The steps that follow tap the main menu, so the test stops here if the shop is still open.
    ASSERT_FALSE(g.shown(&shop));

    g.open(&MainScreenCtl::ButtonGiftCard);
    shoot("mystery_cards", g.popup<GiftCardPopupCtl>());
    g.tap(g.popup<GiftCardPopupCtl>().ButtonBack);

    g.open(&MainScreenCtl::ButtonDailyReward);
    shoot("daily_reward", g.popup<DailyRewardPopupCtl>());
    g.tap(g.popup<DailyRewardPopupCtl>().days[0]->ButtonClaim);
    g.h.advance(2.5);
    shoot("daily_claim", g.popup<X2RewardPopup>());
    g.tap(g.popup<X2RewardPopup>().ButtonNoThank);

    g.open(&MainScreenCtl::ButtonLuckyWheel);
    shoot("lucky_wheel", g.popup<LuckWheelPopup>());
    g.tap(g.popup<LuckWheelPopup>().ButtonSpin);
    // Taken 1.2 seconds into the spin; the 4 seconds stepped afterwards put the lucky_wheel_after
    // picture at 5.2 seconds.
    g.h.advance(1.2);
    shoot("lucky_wheel_spinning", g.popup<LuckWheelPopup>());
    g.h.advance(4);
    shoot("lucky_wheel_after", g.popup<LuckWheelPopup>());
    // The spin may or may not have ended on a new skin. The popup is opened by hand only when it
    // is not already showing, so the picture and the claim tap below have one either way.
    if (auto& ns = g.popup<LuckWheelPopup>().newSkinPopup; !g.shown(ns))
        g.popup<LuckWheelPopup>().ShowNewSkinPopup("Viking");
    g.h.advance(0.5);
    shoot("new_skin", *g.popup<LuckWheelPopup>().newSkinPopup);
    g.tap(g.popup<LuckWheelPopup>().newSkinPopup->ButtonClaim);
    g.tap(g.popup<LuckWheelPopup>().ButtonBack);

    g.open(&MainScreenCtl::ButtonUpgrade);
    shoot("upgrade", g.popup<UpgradePopupCtrl>());
    g.tap(g.popup<UpgradePopupCtrl>().ButtonClose);
    g.open(&MainScreenCtl::ButtonRate);
    // Choosing the fourth star first gives a picture with four stars lit and one unlit.
    g.tap(g.popup<RatePopupCtl>().star4);
    g.h.advance(0.4);
    shoot("rate", g.popup<RatePopupCtl>());
}

}  // namespace
}  // namespace progression_test
