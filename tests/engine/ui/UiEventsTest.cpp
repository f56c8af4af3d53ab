/*
 * Checks canvas scaling, button clicks, blocking, multi-touch, list dragging and text fitting by
 * sending pointer events to a small scene and reading back rects and click counts. Events carry a
 * pointer id and a position in screen pixels, with y growing downwards, while layout sizes are in
 * canvas units. At 1280x720 one canvas unit is 2/3 of a pixel, which most of the expected numbers
 * rest on. The screen size is shared state, so SetUp sets it for each test.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderScene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"

using namespace eng;
using testscene::Harness;

namespace {

/// A canvas at 1920x1080 on a 1280x720 screen with a button in the middle.
struct UiFixture : ::testing::Test {
    // The members below are built from this one and from each other, so their order matters.
    Harness h;
    Canvas* canvas = h.canvas();
    UiRect* buttonRect = h.uiRect(&canvas->object(), {0.5f, 0.5f}, {0, 0}, {300, 120}, "Button");
    UiButton* button = [&] {
        buttonRect->object().add<UiImage>();
        return buttonRect->object().add<UiButton>();
    }();
    int clicks = 0;
    // The middle of the 1280x720 screen, in pixels. The button covers x 540 to 740 and y 320 to
    // 400 around it.
    glm::vec2 centre{640, 360};
    void SetUp() override {
        Screen::setSize(1280, 720);
        button->addListener([this] { ++clicks; });
    }
    // Down and up share one id and one place, which makes a full click.
    void tap(glm::vec2 at, int id = 1) {
        h.events->dispatch({id, at, UiPointerEvent::Down});
        h.events->dispatch({id, at, UiPointerEvent::Up});
    }
};

TEST_F(UiFixture, CanvasScalesTheReferenceLayoutToTheScreen) {
    canvas->layout();
    // 1280 / 1920 and 720 / 1080 are both 2/3. The 300 unit button is then 200 pixels wide and
    // starts at 640 - 100 = 540.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f / 3.0f);
    PixelRect r = buttonRect->screenRect();
    EXPECT_NEAR(r.w, 200, 1e-3f);
    EXPECT_NEAR(r.x, 540, 1e-3f);
    // A corner-anchored rect follows its corner on a wide screen.
    auto* corner = h.uiRect(&canvas->object(), {1, 1}, {-50, -50}, {100, 100});
    Screen::setSize(2340, 1080);
    canvas->layout();
    // The rect is 100 units wide with its centre 50 in from the corner, so its edges touch the
    // screen's right and top edges at any scale.
    EXPECT_NEAR(corner->screenRect().x + corner->screenRect().w, 2340, 1e-2f);
    EXPECT_NEAR(corner->screenRect().y, 0, 1e-2f);
    Screen::setSize(1280, 720);
}

TEST_F(UiFixture, ClickNeedsDownAndUpOnTheButtonAndPressingShrinksIt) {
    h.events->dispatch({1, centre, UiPointerEvent::Down});
    EXPECT_TRUE(button->isPressed());
    // A pressed button is drawn at 0.93 of its size, and the release puts it back to 1.
    EXPECT_FLOAT_EQ(buttonRect->object().localScale().x, 0.93f);
    h.events->dispatch({1, centre, UiPointerEvent::Up});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(buttonRect->object().localScale().x, 1.0f);
    // Down on it, up elsewhere: no click.
    h.events->dispatch({1, centre, UiPointerEvent::Down});
    h.events->dispatch({1, {10, 10}, UiPointerEvent::Up});
    EXPECT_EQ(clicks, 1);
    // Not interactable, directly or through a group: nothing.
    button->interactable = false;
    tap(centre);
    button->interactable = true;
    // The group sits on the canvas, above the button in the tree. The button's own flag is on
    // again by now, so only the group can stop this tap.
    canvas->object().add<CanvasGroup>()->interactable = false;
    tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ABackdropAboveBlocksWhatIsBeneath) {
    auto* dim = h.uiRect(&canvas->object(), {0, 0}, {0, 0}, {0, 0}, "Backdrop");
    // Fills the canvas in spite of the zero size given above. It was added after the button, so it
    // lies on top of it.
    dim->stretch();
    dim->object().add<UiImage>()->color = Color{0, 0, 0, 0.6f};
    tap(centre);
    EXPECT_EQ(clicks, 0);
    // The backdrop has an image but no button, and that is enough to take the pointer.
    EXPECT_EQ(h.events->raycast(centre), &dim->object());
    dim->object().setActive(false);
    tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, PointersAreTrackedApart) {
    auto* other = h.uiRect(&canvas->object(), {0, 0}, {200, 200}, {200, 200}, "Other");
    other->object().add<UiImage>();
    auto* b2 = other->object().add<UiButton>();
    int clicks2 = 0;
    b2->addListener([&] { ++clicks2; });
    // The layout has to run before screenRect is read for the touch point below.
    canvas->layout();
    // The other button spans 100 to 300 canvas units from the left, about 67 to 200 pixels, so it
    // is well clear of the first one, which starts at 540.
    glm::vec2 otherAt = {other->screenRect().x + 10, other->screenRect().y + 10};
    h.events->dispatch({1, centre, UiPointerEvent::Down});
    h.events->dispatch({2, otherAt, UiPointerEvent::Down});
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(b2->isPressed());
    // Only the pointer with id 2 is lifted; id 1 is still down on the first button.
    h.events->dispatch({2, otherAt, UiPointerEvent::Up});
    EXPECT_TRUE(button->isPressed()) << "lifting one finger leaves the other's press";
    h.events->dispatch({1, centre, UiPointerEvent::Up});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clicks2, 1);
}

TEST_F(UiFixture, DraggingAListScrollsItInsteadOfClickingItsButton) {
    auto* view = h.uiRect(&canvas->object(), {0.5f, 0.5f}, {0, 0}, {600, 300}, "View");
    view->object().add<UiImage>();
    auto* sv = view->object().add<ScrollView>();
    auto* content = h.uiRect(&view->object(), {0, 1}, {300, 0}, {600, 0}, "Content");
    // With the pivot on the top edge, the list grows downwards from the top of the view. Its
    // height starts at 0 and comes from fitContent.
    content->pivot = {0.5f, 1};
    auto* list = content->object().add<VerticalLayout>();
    list->fitContent = true;
    list->spacing = 10;
    for (int i = 0; i < 8; ++i)
        h.uiRect(&content->object(), {0, 0}, {0, 0}, {600, 100}, "Row");
    auto* rowButton = content->object().child(0)->add<UiButton>();
    content->object().child(0)->add<UiImage>();
    int rowClicks = 0;
    rowButton->addListener([&] { ++rowClicks; });
    sv->content = content;
    // Gives the content its height from the rows before the canvas is laid out and measured.
    list->rebuild();
    canvas->layout();
    // Eight rows and seven gaps make 870 units in a view of 300, which leaves 570 to scroll.
    EXPECT_NEAR(content->localRect().size().y, 8 * 100 + 7 * 10, 1e-3f);
    float top0 = content->localRect().max.y;
    EXPECT_NEAR(top0, view->localRect().max.y, 1e-3f) << "the list starts at the top";
    // The view is 200 pixels high around y 360, so it starts at 260, and the first row reaches
    // down to about 327.
    glm::vec2 at{640, 300};  // over the first row
    h.events->dispatch({1, at, UiPointerEvent::Down});
    h.events->dispatch({1, at + glm::vec2(0, -60), UiPointerEvent::Move});
    h.events->dispatch({1, at + glm::vec2(0, -120), UiPointerEvent::Move});
    // The row has moved up by the same 120 pixels and is still under the finger, so it is the drag
    // and not the place of release that prevents the click.
    h.events->dispatch({1, at + glm::vec2(0, -120), UiPointerEvent::Up});
    canvas->layout();
    EXPECT_EQ(rowClicks, 0);
    // 120 pixels divided by 2/3 are 180 units, below the 570 available, so no limit cuts the move
    // short.
    EXPECT_NEAR(content->localRect().max.y - top0, 120 * 1.5f, 1e-2f)
        << "moves with the finger, in canvas units";
    // It cannot be dragged past its start.
    sv->scrollBy({0, -5000});
    canvas->layout();
    EXPECT_NEAR(content->localRect().max.y, view->localRect().max.y, 1e-3f);
}

TEST_F(UiFixture, AutoFitShrinksLongTextUntilItFits) {
    UiText t;
    t.text = "A rather long title for a small box";
    t.fontSize = 60;
    t.autoFit = true;
    float fitted = t.fittedSize({300, 80}, 1);
    EXPECT_LT(fitted, 60);
    // Measured at the size cut to a whole number, with one unit of slack on the width.
    EXPECT_LE(Fonts::measure(FontFace::Black, int(fitted), t.text).x, 300 + 1);
    t.text = "Go";
    // The set font size is the upper limit: short text stays at 60 and is not enlarged to fill the
    // box.
    EXPECT_FLOAT_EQ(t.fittedSize({300, 80}, 1), 60);
}

}  // namespace
