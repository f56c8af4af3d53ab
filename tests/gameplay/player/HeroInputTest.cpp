/*
 * Drives the hero with simulated keys, fingers and UI events, then reads back the input latches,
 * the movement flags and the body's velocity. The keyboard tests run on the plain fixture, while
 * the touch tests add a small HUD in SetUp and share its canvas, jump button and steering pad. A
 * control is aimed at through its laid-out screen rectangle, so the canvas must be laid out before
 * an event is sent. The hero answers the jump button and the pad after ActiveInput has been
 * called.
 */
#include "HeroFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace hero_test {
namespace {

TEST_F(HeroFixture, APressBetweenPhysicsStepsIsKeptUntilAStepSeesIt) {
    // Frames of 5 ms: the press lands in a frame with no physics step.
    keys().pressKey(eng::Key::Space);
    // At 50 Hz a physics step comes every 20 ms, so these two frames cover only 10 ms and can both
    // fall between steps.
    frame(0.005f);
    keys().releaseKey(eng::Key::Space);
    frame(0.005f);
    // The key is already up here, so a true value can only be a remembered press and not the key's
    // present state.
    EXPECT_TRUE(input->jumpPressed);
    EXPECT_TRUE(move->isOnGround);
    // Four more frames bring the total to 30 ms: enough for one 20 ms step, with a frame left
    // after it to clear the latch.
    for (int i = 0; i < 4; ++i)
        frame(0.005f);
    EXPECT_GT(body->velocity().y, 10) << "the step after the press jumped";
    EXPECT_FALSE(input->jumpPressed) << "and the next frame dropped the latch";
}

TEST_F(HeroFixture, TheComboPressLivesATenthOfASecond) {
    tap(eng::Key::F);
    EXPECT_TRUE(input->comboPressed);
    advance(0.05f);
    EXPECT_TRUE(input->comboPressed);
    // 0.05 + 0.07 = 0.12 s, just past the tenth of a second, while the check before it at 0.05 s
    // fell inside.
    advance(0.07f);
    EXPECT_FALSE(input->comboPressed);
}

TEST_F(HeroFixture, AResetKeepsALatchedDashButDropsTheJump) {
    input->jumpPressed = input->dashPressed = true;
    input->horizontal = 1;
    input->ResetInput();
    EXPECT_FALSE(input->jumpPressed);
    EXPECT_EQ(input->horizontal, 0);
    EXPECT_TRUE(input->dashPressed);
    // No key was pressed in this test, so the dash that starts within this frame comes from the
    // kept latch alone.
    frame();
    EXPECT_TRUE(move->isDashing);
}

TEST_F(HeroFixture, NoControlsAreReadOnceTheGameIsOver) {
    state = Drevak::GS_GAMEOVER;
    keys().pressKey(eng::Key::Right);
    tap(eng::Key::Space);
    advance(0.3f);
    keys().releaseKey(eng::Key::Right);
    // At the 8 u/s run speed, 0.3 s of an accepted Right would carry him about 2.4 units.
    EXPECT_NEAR(heroPos().x, 0, 0.01);
    // A jump takes about 0.4 s to reach its top, so one accepted at the start would still be in
    // the air at 0.3 s.
    EXPECT_TRUE(move->isOnGround);
}

/// The HUD's touch controls on a phone-sized screen: a jump button and the left/right pad.
class HeroTouch : public HeroFixture {
protected:
    // The base SetUp runs first because the world and the input used below come from it. The
    // parents stretch over the whole screen, so the anchors given to control() act as fractions of
    // 1280 x 720. The resulting paths are Hud/Jump, Hud/Pad/Left and Hud/Pad/Right.
    void SetUp() override {
        HeroFixture::SetUp();
        eng::Screen::setSize(1280, 720);
        eng::SceneObject* c = world().create("Hud");
        c->add<eng::UiRect>()->stretch();
        canvas = c->add<eng::Canvas>();
        jump = control(c, {0.9f, 0.2f}, "Jump")->add<Drevak::TouchButton>();
        eng::SceneObject* pad = world().create("Pad", c);
        pad->add<eng::UiRect>()->stretch();
        thumb = pad->add<Drevak::StaticThumb>();
        // Side -1 gets anchor x 0.1 and side 1 gets 0.25, which is 128 and 320 pixels across a
        // 1280 screen. Both halves report to the one thumb.
        for (int side : {-1, 1}) {
            auto* half = control(pad, {side < 0 ? 0.1f : 0.25f, 0.2f}, side < 0 ? "Left" : "Right")
                             ->add<Drevak::StaticThumbHalf>();
            half->thumb = thumb;
            half->side = side;
        }
        input->inputType = 1;
        input->jumpButton = jump;
        input->staticThumb = thumb;
        canvas->layout();
    }
    // Equal minimum and maximum anchors pin the control to a point, so its size is sizeDelta alone
    // and does not grow with the parent.
    eng::SceneObject* control(eng::SceneObject* parent, glm::vec2 anchor, const char* name) {
        eng::SceneObject* o = world().create(name, parent);
        auto* r = o->add<eng::UiRect>();
        r->anchorMin = r->anchorMax = anchor;
        r->sizeDelta = {180, 180};
        o->add<eng::UiImage>();
        return o;
    }
    // Lays the canvas out again so that the rectangle is current. The path must name an existing
    // object with a UiRect, since the result of find is used directly.
    glm::vec2 centreOf(const char* path) {
        canvas->layout();
        eng::PixelRect r = world().find(path)->get<eng::UiRect>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Sends a single event straight to the UI, with nothing held on the screen afterwards. Down
    // and Up of one touch must carry the same id.
    void finger(int id, const char* path, eng::UiPointerEvent::Type type) {
        eng::UiEventSystem::current()->dispatch({id, centreOf(path), type});
    }
    eng::Canvas* canvas = nullptr;
    Drevak::TouchButton* jump = nullptr;
    Drevak::StaticThumb* thumb = nullptr;
};

TEST_F(HeroTouch, TouchControlsStayOffUntilTheHudWiresThem) {
    finger(1, "Hud/Jump", eng::UiPointerEvent::Down);
    advance(0.1f);
    EXPECT_TRUE(move->isOnGround);
    // Lifts the finger before the wiring, so that the Down after ActiveInput is a new press and
    // not the tail of this one.
    finger(1, "Hud/Jump", eng::UiPointerEvent::Up);

    input->ActiveInput();
    finger(1, "Hud/Jump", eng::UiPointerEvent::Down);
    EXPECT_TRUE(jump->GetButton());
    advance(0.05f);
    // Three units in 0.4 s means a start near 2 * 3 / 0.4 = 15 u/s, so 0.05 s later the body still
    // rises far faster than 5.
    EXPECT_GT(body->velocity().y, 5) << "the tap jumped";
    finger(1, "Hud/Jump", eng::UiPointerEvent::Up);
    EXPECT_FALSE(jump->GetButton());
}

TEST_F(HeroTouch, ThePadSteersAndLettingGoStops) {
    input->ActiveInput();
    // A real finger: held on the screen, so the pad keeps its direction frame after frame.
    glm::vec2 left = centreOf("Hud/Pad/Left");
    keys().pointerDown(2, left);
    frame();
    EXPECT_EQ(thumb->horizontal, -1);
    advance(0.3f);
    EXPECT_LT(heroPos().x, -1);
    EXPECT_EQ(move->direction, -1);
    keys().pointerUp(2, left);
    frame();
    EXPECT_EQ(thumb->horizontal, 0);
    // A pad that missed its exit still lets go when no finger touches the screen.
    thumb->RightEnter();
    frame();
    EXPECT_EQ(thumb->horizontal, 0);
}

}  // namespace
}  // namespace hero_test

namespace hero_test {
namespace {

// The floating stick: its background jumps to the finger and the handle follows along x,
// with a dead zone near the centre.
TEST_F(HeroTouch, TheFloatingStickHasADeadZoneAndReturnsToTheCentre) {
    eng::SceneObject* area = world().create("Stick", &canvas->object());
    area->setActive(false);  // wired before its creation step runs, as a loaded scene is
    area->add<eng::UiRect>()->stretch();
    eng::SceneObject* bg = world().create("Back", area);
    auto* bgRect = bg->add<eng::UiRect>();
    bgRect->anchorMin = bgRect->anchorMax = {0, 0};
    bgRect->sizeDelta = {200, 200};
    bg->add<eng::UiImage>();
    eng::SceneObject* handle = world().create("Handle", bg);
    handle->add<eng::UiRect>()->sizeDelta = {80, 80};
    auto* stick = area->add<Drevak::ThumbStick>();
    stick->backGround = bg;
    stick->handle = handle;
    area->add<eng::UiImage>();
    // Activation runs the stick's creation step with both fields already set. The test never hid
    // the background itself, so the check below shows that the stick did.
    area->setActive(true);
    EXPECT_FALSE(bg->activeSelf());
    canvas->layout();
    glm::vec2 at{300, 500};
    auto* events = eng::UiEventSystem::current();
    events->dispatch({4, at, eng::UiPointerEvent::Down});
    EXPECT_TRUE(bg->activeSelf());
    events->dispatch({4, at + glm::vec2(5, 0), eng::UiPointerEvent::Move});
    EXPECT_EQ(stick->direction, glm::vec2(0)) << "inside the dead zone";
    // The sideways pull gives a full -1 and the 40 pixels along y are dropped; plain normalising
    // would give about (-0.91, 0.41).
    events->dispatch({4, at + glm::vec2(-90, 40), eng::UiPointerEvent::Move});
    EXPECT_NEAR(stick->direction.x, -1, 1e-4);
    EXPECT_EQ(stick->direction.y, 0);
    // Lifting the finger must undo three things: the direction, the handle's offset and the
    // visible background.
    events->dispatch({4, at + glm::vec2(-90, 40), eng::UiPointerEvent::Up});
    EXPECT_EQ(stick->direction, glm::vec2(0));
    EXPECT_EQ(handle->get<eng::UiRect>()->anchoredPosition, glm::vec2(0));
    EXPECT_FALSE(bg->activeSelf());
}

}  // namespace
}  // namespace hero_test
