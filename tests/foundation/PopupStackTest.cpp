/*
 * Checks how popups replace each other on the manager's stack: when the next one opens, where the
 * backdrop sits, which callbacks run and when a closed popup is destroyed or cached. SettingsPopup
 * closes with a hide clip and NotePopup closes at once, so the two stand for the slow and the
 * immediate path. Time moves only through frame() and advance(), which lets a test look at a popup
 * in the middle of a clip. The menu screen counts how often its controls are turned on and off.
 */
#include "UiFixture.h"

using namespace foundation_test;
using namespace GamePlugins;

namespace {

class PopupStack : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        menu = MenuScreen::Instance();
        menu->Show();
        // Zeroed after Show, so that the tests count only what popups do to the controls.
        menu->controlsOn = menu->controlsOff = 0;
    }
    /// The backdrop is shown and sits directly under the popup.
    void expectBackdropUnder(BasePopup& p) {
        EXPECT_TRUE(backdrop().activeSelf());
        EXPECT_EQ(backdrop().siblingIndex() + 1, p.object().siblingIndex());
    }
    MenuScreen* menu = nullptr;
};

}  // namespace

TEST_F(PopupStack, OpeningASecondPopupClosesTheFirstAndOpensAfterItsHideClip) {
    struct Case {
        bool firstHasHideClip;
        float opensAfter;       // seconds
        int controlsOnBetween;  // the stack is empty for a moment only when the first closes at once
    };
    // The second round swaps the two popups, so each is once the one being closed and once the one
    // being opened.
    for (Case c : {Case{true, 0.5f, 0}, Case{false, 0.0f, 1}}) {
        SCOPED_TRACE(c.firstHasHideClip ? "first popup with a hide clip" : "first popup without clips");
        BasePopup* first =
            c.firstHasHideClip ? static_cast<BasePopup*>(SettingsPopup::Instance()) : NotePopup::Instance();
        BasePopup* second =
            c.firstHasHideClip ? static_cast<BasePopup*>(NotePopup::Instance()) : SettingsPopup::Instance();
        // Closing may destroy the first popup, which would leave the plain pointer dangling. The
        // Ref can be tested for that afterwards.
        eng::Ref<BasePopup> firstRef(first);
        first->Show();
        advance(1);
        EXPECT_EQ(menu->controlsOff, 1);
        expectBackdropUnder(*first);

        second->Show();
        if (c.opensAfter > 0) {
            EXPECT_FALSE(second->object().activeSelf()) << "waits for the first one's clip";
            EXPECT_TRUE(first->object().activeSelf());
            // Looks at 0.4 s and again at 0.6 s, on either side of the 0.5 s hide clip.
            advance(c.opensAfter - 0.1f);
            EXPECT_FALSE(second->object().activeSelf());
            advance(0.2f);
        }
        EXPECT_TRUE(second->object().activeSelf());
        EXPECT_TRUE(second->isShowed);
        // A popup that is not cached is destroyed once it has closed.
        EXPECT_TRUE(!firstRef || !firstRef->isShowed);
        ASSERT_EQ(popups().stack().size(), 1u);
        EXPECT_EQ(popups().stack().back().get(), second);
        expectBackdropUnder(*second);
        EXPECT_EQ(menu->controlsOff, 1) << "only the first popup to open turns the controls off";
        EXPECT_EQ(menu->controlsOn, c.controlsOnBetween);

        // Closing the only open popup: backdrop off, sorting order back, controls back.
        popups().canvas->sortingOrder = 55;
        second->Hide();
        advance(1);
        EXPECT_FALSE(backdrop().activeSelf());
        // The 55 set above stands for an order changed while the popup was open; closing the last
        // popup must undo it.
        EXPECT_EQ(popups().canvas->sortingOrder, popups().defaultSortingOrder);
        EXPECT_EQ(menu->controlsOn, c.controlsOnBetween + 1);
        EXPECT_TRUE(popups().stack().empty());
        // The menu lives on into the next round, so its counts have to start from zero again.
        menu->controlsOn = menu->controlsOff = 0;
    }
}

TEST_F(PopupStack, AClosedPopupIsDestroyedAndTheNextLookupMakesANewOne) {
    NotePopup* note = NotePopup::Instance();
    note->Show();
    note->OnCloseClick();
    frame();
    // The popup is gone after this one frame, so note must not be used from here on.
    EXPECT_EQ(popups().parent->find("NotePopup"), nullptr);
    NotePopup* again = NotePopup::Instance();
    // Tested only for null, since a new object may get the old one's address and comparing the two
    // would prove nothing.
    EXPECT_NE(again, nullptr);
    EXPECT_FALSE(again->isShowed);
}

TEST_F(PopupStack, ShowingAnOpenPopupReplaysItsShowClipAndKeepsItsCallbacks) {
    SettingsPopup* settings = SettingsPopup::Instance();
    int shown = 0, hidden = 0;
    settings->Show([&] { ++shown; }, [&] { ++hidden; });
    advance(1);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(settings->animation->isPlaying());

    // These callbacks must be ignored: if the new one ran, shown would be 101 and not 2.
    settings->Show([&] { shown += 100; }, {});
    EXPECT_TRUE(settings->animation->isPlaying("popup_show"));
    advance(1);
    EXPECT_EQ(shown, 2) << "the first show's callback, run again";
    EXPECT_EQ(popups().stack().size(), 1u);
    expectBackdropUnder(*settings);

    settings->Hide();
    advance(1);
    // The empty hide callback of the second Show has not replaced the first.
    EXPECT_EQ(hidden, 1) << "the hide callback given to Show runs when it closes";
}

TEST_F(PopupStack, WhileGameTimeIsFrozenClosingAndOpeningActAtOnce) {
    SettingsPopup* settings = SettingsPopup::Instance();
    settings->Show();
    advance(1);
    // At scale 0 clips stand still, so anything that waited for one to end would wait for ever.
    world().setTimeScale(0);

    // Opening another one over it does not wait for a hide clip that cannot finish.
    NotePopup* note = NotePopup::Instance();
    note->Show();
    EXPECT_TRUE(note->object().activeSelf());
    // The first popup has left the stack within the call, although its object is removed only by
    // the next frame.
    EXPECT_EQ(popups().stack().size(), 1u);
    frame();
    EXPECT_EQ(popups().parent->find("SettingsPopup"), nullptr) << "removed although its clip started";

    SettingsPopup* again = SettingsPopup::Instance();
    again->Show();
    again->Hide();
    EXPECT_TRUE(popups().stack().empty());
    // No frame has run since Hide, and again now points to a destroyed popup.
    EXPECT_EQ(popups().parent->find("SettingsPopup"), nullptr) << "destroyed within the call";
}

TEST_F(PopupStack, APopupReopenedWhileItsHideClipPlaysStaysOpen) {
    SettingsPopup* settings = SettingsPopup::Instance();
    settings->Show();
    advance(1);
    settings->Hide();
    // Stops 0.2 s into the 0.5 s hide clip, so the close is still under way when Show is called.
    advance(0.2f);
    settings->Show();
    // Runs well past the 0.3 s the hide clip had left, so a close that was still pending would
    // have happened by now.
    advance(1.5f);
    ASSERT_EQ(SettingsPopup::Instance(), settings) << "not destroyed by the earlier close";
    EXPECT_TRUE(settings->object().activeSelf());
    EXPECT_TRUE(settings->isShowed);
    expectBackdropUnder(*settings);
}

TEST_F(PopupStack, ACachedPopupIsKeptForReuseAndAPlacedOneIsFound) {
    eng::LoadErrors errors;
    eng::SceneObject* placed =
        eng::Loader::instantiate(world(), "Popup/NotePopup", "", popups().parent.get(), errors);
    ASSERT_TRUE(placed) << errors.joined();
    NotePopup* note = NotePopup::Instance();
    EXPECT_EQ(note, placed->get<NotePopup>()) << "found under the manager's parent, not made again";

    // With this flag a closed popup is only switched off and put in cachePopup, and the next Show
    // takes it out again.
    note->isCache = true;
    note->Show();
    note->Hide();
    frame();
    EXPECT_FALSE(note->object().activeSelf());
    EXPECT_EQ(popups().cachePopup.size(), 1u);
    note->Show();
    EXPECT_TRUE(popups().cachePopup.empty());
    EXPECT_TRUE(note->object().activeSelf());
}

TEST_F(PopupStack, APopupOpensWhenNoScreenWasEverShown) {
    // The old engine is destroyed here along with the menu made in SetUp, so menu must not be used
    // in this test.
    relaunch();
    // Animation was installed on the engine that is now gone, and the new one needs it too.
    eng::installAnimation(*engine);
    NotePopup* note = NotePopup::Instance();
    EXPECT_NO_THROW(note->Show());
    EXPECT_TRUE(note->isShowed);
    // CheckInstance only looks and doesn't create, so the check itself can't bring the manager
    // into being.
    EXPECT_EQ(ScreenManager::CheckInstance(), nullptr) << "popups never make the screen manager";
    note->Hide();
    EXPECT_TRUE(popups().stack().empty());
}
