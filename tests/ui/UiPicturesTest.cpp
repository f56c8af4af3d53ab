// Pictures of every screen and popup at a 16:9, a 4:3 and a 21:9 size, for looking at, and
// the layout rules each keeps at those sizes.
#include <functional>

#include "GameUiFixture.h"
#include "LayoutRules.h"
#include "engine/animation/Skeleton.h"
#include "platform/desktop/PretendAdScreen.h"
#include "ui/hud/PlayScreenCtl.h"
#include "ui/menu/MainScreenCtl.h"
#include "ui/popups/LevelEndPopups.h"
#include "ui/popups/SettingPopupCtl.h"

using namespace Drevak;

namespace {

class UiPicturesTest : public ui_test::GameUiFixture {
protected:
    eng::SceneObject* banner = nullptr;
    /// Pictures of the screen at each size; the buttons of `front`, the screen or popup
    /// on top, keep the layout rules there.
    /// `also` checks more of the layout at each size.
    void shoot(const std::string& name, const eng::Component* front,
               const std::function<void(int, int)>& also = {}) {
        for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {2340, 1080}}) {
            EXPECT_TRUE(picture(name, w, h)) << name;
            if (front) ui_test::expectButtonsOnScreenAndApart(front->object(), w, h);
            if (front && banner) ui_test::expectTitlesBelow(front->object(), *banner, w, h);
            if (also) also(w, h);
        }
    }
};

TEST_F(UiPicturesTest, EveryScreenAndPopup) {
    // The banner stands at the top of the screen over the menu and the levels alike.
    plat::PretendAdScreen& ads = plat::PretendAdScreen::of(world());
    ads.showBanner(true);
    banner = ads.object().find("Banner");
    ASSERT_NE(banner, nullptr);
    setLevel(7);
    MainScreenCtl::Instance()->Show();
    advance(1);
    shoot("main_menu", MainScreenCtl::Instance());
    LevelPickPopupCtl::Instance()->Show();
    advance(1);
    shoot("level_select", LevelPickPopupCtl::Instance());
    LevelPickPopupCtl::Instance()->Hide();
    advance(1);
    KeepPlayingPopup::Instance()->Show();  // a level not open yet was picked
    advance(1);
    shoot("level_locked", KeepPlayingPopup::Instance());
    KeepPlayingPopup::Instance()->Hide();
    advance(1);

    UiLinks::get().star = [] { return 2; };
    PlayScreenCtl* hud = PlayScreenCtl::Instance();
    hud->Show();
    advance(0.5f);
    hud->ResetUI();
    hud->SetHeart(2);
    hud->SetEnemyCount(9, 4);
    hud->UpdateStarBar(2);
    shoot("hud", hud);
    // A boss level: the key row stands in for the stars and the boss's bar for the zoom
    // button, between the key row and the pause button at every width.
    hud->starBar->object().setActive(false);
    hud->keyBar->object().setActive(true);
    hud->keyBar->Initialize(3);
    hud->keyBar->KeyMove(1);
    hud->zoomButton->setActive(false);
    hud->bossHealthBar->InitializeBar(true);
    advance(1.2f);
    hud->bossHealthBar->UpdateFillBar(0.6f);
    advance(1.2f);
    shoot("hud_boss", hud, [&](int w, int h) {
        eng::PixelRect keys = hud->keyBar->object().get<eng::UiRect>()->screenRect();
        eng::PixelRect bar = hud->bossHealthBar->object().get<eng::UiRect>()->screenRect();
        eng::PixelRect pause = hud->ButtonSetting->object().get<eng::UiRect>()->screenRect();
        EXPECT_LT(keys.x + keys.w, bar.x) << "the boss bar clears the key row at " << w << "x" << h;
        EXPECT_LT(bar.x + bar.w, pause.x) << "the boss bar clears the pause button at " << w << "x" << h;
    });
    hud->bossHealthBar->Deactive();
    hud->keyBar->object().setActive(false);
    hud->starBar->object().setActive(true);
    hud->zoomButton->setActive(true);
    SettingPopupCtl::Instance()->Show();
    advance(1);
    SettingPopupCtl::Instance()->OnVibration();  // a switch off beside two on
    shoot("pause", SettingPopupCtl::Instance());
    SettingPopupCtl::Instance()->Hide();
    advance(1);

    auto* win = make<WinPopupCrl>("templates/ui/WinPopup");
    win->Show(85);
    advance(1.5f);
    shoot("win", win);
    ASSERT_NE(win->RescuePopup_.get(), nullptr);
    win->RescuePopup_->skinName = "Pirate";
    win->RescuePopup_->object().setActive(true);
    win->RescuePopup_->ShowPopup();
    advance(3.5f);
    ASSERT_NE(win->RescuePopup_->covered.get(), nullptr);
    EXPECT_FALSE(win->RescuePopup_->covered->activeInHierarchy())
        << "the win panel steps aside for the offer";
    shoot("rescue", win->RescuePopup_.get());
    ASSERT_NE(win->RescuePopup_->skeletonAnimation.get(), nullptr);
    EXPECT_EQ(win->RescuePopup_->skeletonAnimation->skinName(), "Pirate")
        << "the preview wears the offered skin";
    win->RescuePopup_->object().setActive(false);
    EXPECT_TRUE(win->RescuePopup_->covered->activeInHierarchy()) << "and comes back when it closes";
    win->object().setActive(false);
    auto* lose = make<LosePopupCtl>("templates/ui/LosePopup");
    lose->Show();
    advance(1);
    shoot("lose", lose);
    lose->object().setActive(false);
    auto* rev = make<RevivePopupCtl>("templates/ui/RevivePopup");
    rev->object().setActive(true);
    advance(2.2f);
    shoot("revive", rev);
}

}  // namespace
