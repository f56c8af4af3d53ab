/*
 * Checks the order, visibility and lifetime of the screens kept by ScreenManager. Instance() finds
 * a screen or makes it from its template, Show() puts it on top of the stack and hides the current
 * one, and Finish() takes it off and brings back the one below. Frames matter too: a screen made
 * active without a Show shows itself in the next frame, and the flow check also runs there.
 */
#include <stdexcept>

#include "UiFixture.h"

using namespace foundation_test;
using namespace GamePlugins;
using Names = std::vector<std::string>;

using ScreenStack = UiFixture;

TEST_F(ScreenStack, ShowingAScreenHidesTheCurrentOneAtOnceAndReshowingMovesItToTheTop) {
    MenuScreen* menu = MenuScreen::Instance();
    HudScreen* hud = HudScreen::Instance();
    menu->Show();
    EXPECT_EQ(screens().currentScreen.get(), menu);
    EXPECT_EQ(menu->controlsOn, 1);

    int menuHidden = 0;
    // Shows the current screen once more to hand over a hide callback, which then runs once, when
    // the HUD takes its place.
    menu->Show(false, {}, [&] { ++menuHidden; });
    screens().canvas->sortingOrder = 40;  // as a caller's SetSortingOrder would leave it
    hud->Show();
    EXPECT_EQ(menu->controlsOff, 1);
    EXPECT_FALSE(menu->object().activeSelf()) << "a hide without a clip is at once";
    EXPECT_EQ(menuHidden, 1) << "the hide callback given to Show tells that the screen went back";
    EXPECT_TRUE(hud->object().activeSelf());
    EXPECT_EQ(screens().currentScreen.get(), hud);
    EXPECT_EQ(names(screens().stack()), (Names{"MenuScreen", "HudScreen"}));
    // Showing another screen puts the canvas back to its default order, so the 40 set above does
    // not carry over.
    EXPECT_EQ(screens().canvas->sortingOrder, screens().defaultSortingOrder);

    menu->Show();
    EXPECT_EQ(names(screens().stack()), (Names{"HudScreen", "MenuScreen"})) << "the hidden one stays below";
    EXPECT_FALSE(hud->object().activeSelf());
    EXPECT_GT(menu->object().siblingIndex(), hud->object().siblingIndex()) << "drawn over the other";
    EXPECT_GT(menu->mSortOrder, hud->mSortOrder);

    // Frames go by: the flow check passes for screens that call their base steps.
    EXPECT_NO_THROW(advance(1));
}

TEST_F(ScreenStack, ShowingTheCurrentScreenAgainKeepsItAndRunsItsShowSteps) {
    MenuScreen* menu = MenuScreen::Instance();
    int shown = 0;
    menu->Show(false, [&] { ++shown; });
    menu->Show(false, [&] { ++shown; });
    EXPECT_TRUE(menu->object().activeSelf());
    EXPECT_EQ(screens().currentScreen.get(), menu);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(menu->controlsOn, 2);
    EXPECT_EQ(menu->controlsOff, 0);
    // Two shows leave a single stack entry, because the screen is moved and not added twice, while
    // its sort order counts both shows.
    EXPECT_EQ(screens().stack().size(), 1u);
    EXPECT_EQ(menu->mSortOrder, 2) << "each show raises the order by one, kept past the last place";
}

TEST_F(ScreenStack, AScreenMadeActiveWithoutAShowShowsItselfBeforeItsFirstFrame) {
    MenuScreen* menu = MenuScreen::Instance();  // the template is authored active
    EXPECT_FALSE(menu->isCallShow);
    EXPECT_EQ(screens().currentScreen.get(), nullptr);
    frame();
    EXPECT_TRUE(menu->isCallShow);
    EXPECT_EQ(screens().currentScreen.get(), menu);
    EXPECT_EQ(menu->controlsOn, 1);
}

TEST_F(ScreenStack, ScreensPlacedUnderTheManagerAreFoundAndOnlyTheFirstActiveOneStaysActive) {
    eng::LoadErrors errors;
    eng::SceneObject* mgr = eng::Loader::instantiate(world(), "Screen/ScreenManager",
                                                     R"({"children": [{"name": "Screens", "children": [
              {"name": "Spare", "active": false, "components": [{"type": "UiRect"}]},
              {"template": "Screen/MenuScreen"}, {"template": "Screen/HudScreen"}]}]})",
                                                     nullptr, errors);
    ASSERT_TRUE(mgr) << errors.joined();
    EXPECT_EQ(ScreenManager::Instance(), mgr->get<ScreenManager>());
    eng::SceneObject* parent = screens().parent.get();
    ASSERT_EQ(parent->childCount(), 3u);
    EXPECT_TRUE(parent->child(1)->activeSelf());
    EXPECT_FALSE(parent->child(2)->activeSelf()) << "a second active screen is switched off";
    // Three children but two entries: Spare has no screen component and is not counted, while the
    // switched-off HUD is.
    EXPECT_EQ(screens().ExistScreen.size(), 2u);

    // The HUD is inactive at this point, so its lookup must also reach inactive screens or a
    // second copy would be made.
    EXPECT_EQ(HudScreen::Instance(), parent->child(2)->get<HudScreen>()) << "found, not made again";
    EXPECT_EQ(parent->childCount(), 3u);
    EXPECT_EQ(screens().ExistScreen.size(), 1u) << "claimed by its lookup";
}

TEST_F(ScreenStack, FinishingTheCurrentScreenShowsTheOneBelowAndCachesItWhenAsked) {
    MenuScreen* menu = MenuScreen::Instance();
    HudScreen* hud = HudScreen::Instance();
    // Must be set before Finish, which decides between keeping the screen and destroying it.
    hud->isCache = true;
    menu->Show();
    hud->Show();
    int finished = 0;
    hud->Finish(false, [&] { ++finished; });
    // No frame has run yet, so a finish without a clip calls back before Finish returns.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(names(screens().stack()), (Names{"MenuScreen"}));
    EXPECT_EQ(screens().currentScreen.get(), menu);
    EXPECT_TRUE(menu->object().activeSelf());
    EXPECT_FALSE(hud->object().activeSelf());
    ASSERT_EQ(screens().cacheScreen.size(), 1u);

    // Without isCache the finished screen is destroyed.
    menu->Finish();
    EXPECT_TRUE(screens().stack().empty());
    // The destroyed screen is looked for only after a frame has passed. The menu pointer must not
    // be used from here on.
    frame();
    EXPECT_EQ(world().findInactive("MenuScreen"), nullptr);
    EXPECT_NE(MenuScreen::Instance(), nullptr) << "made again from its template";

    // A cached screen shown again leaves the cache.
    hud->Show();
    EXPECT_TRUE(screens().cacheScreen.empty());
    EXPECT_EQ(screens().currentScreen.get(), hud);
}

TEST_F(ScreenStack, AScreenThatSkipsABaseStepFailsTheFlowCheck) {
    // Nothing calls Show here. The screen is only made, and the frame that follows runs the check
    // that throws.
    BrokenScreen::Instance();
    EXPECT_THROW(frame(), std::logic_error);
}

TEST_F(ScreenStack, AScreenTypeWithoutATemplateIsAConfigurationError) {
    // A local type has no template registered for it, so its lookup throws instead of answering
    // null.
    class Orphan final : public SingletonScreen<Orphan> {};
    EXPECT_THROW(Orphan::Instance(), std::logic_error);
}

TEST_F(ScreenStack, TheGamesManagerAssetLoads) {
    eng::setAssetRoot(BM_SOURCE_ASSETS);
    // Templates read earlier from the other asset root could still be cached, so the cache is
    // emptied before the managers are made.
    eng::Loader::clearCache();
    ScreenManager& mgr = screens();
    EXPECT_EQ(mgr.object().name(), "[Screen/ScreenManager]");
    EXPECT_TRUE(mgr.canvas && mgr.parent);
    PopupManager& pm = popups();
    EXPECT_EQ(pm.object().name(), "[Popup/PopupManager]");
    ASSERT_TRUE(pm.transparent);
    EXPECT_TRUE(pm.transparent->get<eng::UiImage>()->raycastTarget) << "the backdrop blocks touches";
    EXPECT_GT(pm.canvas->sortingOrder, mgr.canvas->sortingOrder) << "popups draw over screens";
}
