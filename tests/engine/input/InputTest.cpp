/*
 * Feeds key, mouse, finger and focus changes into Input and checks what a game would see frame by
 * frame. Most tests call Input directly on an engine without a window; changes wait until
 * engine.frame() applies them, so each test alternates between sending input and advancing. State
 * is then read in two ways: by asking Input about the current frame, and through the pointer
 * events that the fixture collects in order. The last fixture pushes real SDL events instead, to
 * cover the translation into the same keys and touches.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

using namespace eng;

namespace {

// Nothing here needs a display or sound device, and preferences stay in memory. The process id
// gives each test program its own data directory.
EngineOptions headless() {
    EngineOptions o;
    o.window = false;
    o.audio = false;
    o.inMemoryPrefs = true;
    o.dataDir = std::filesystem::temp_directory_path() / ("bm-input-test-" + std::to_string(::getpid()));
    return o;
}

// Records the calls in order, so that a test can see repeats as well as the final state.
class PauseListener : public Component {
public:
    std::vector<bool> heard;
    void onAppPause(bool paused) override { heard.push_back(paused); }
};

class InputTest : public ::testing::Test {
protected:
    Engine engine{headless()};
    // Must follow engine, since members are initialised in the order of their declaration.
    Input& input = installInput(engine);
    std::vector<PointerEvent> pointers;
    void SetUp() override {
        input.onPointer.push_back([this](const PointerEvent& e) { pointers.push_back(e); });
    }
    // One frame at 60 per second. The edges pressed() and released() hold for one such frame, so
    // every call moves on to a new set of answers.
    void advance() { engine.frame(1.f / 60); }
};

TEST_F(InputTest, KeyIsPressedOnlyInTheFrameAfterThePressAndHeldUntilReleased) {
    input.pressKey(Key::Space);
    EXPECT_FALSE(input.held(Key::Space)) << "a press waits for the next frame";
    advance();
    EXPECT_TRUE(input.pressed(Key::Space));
    EXPECT_TRUE(input.held(Key::Space));
    advance();
    EXPECT_FALSE(input.pressed(Key::Space));
    EXPECT_TRUE(input.held(Key::Space));
    input.pressKey(Key::Space);  // a second press while held is no new edge
    advance();
    EXPECT_FALSE(input.pressed(Key::Space));
    input.releaseKey(Key::Space);
    advance();
    EXPECT_TRUE(input.released(Key::Space));
    EXPECT_FALSE(input.held(Key::Space));
    advance();
    EXPECT_FALSE(input.released(Key::Space));
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameKeepBothEdges) {
    input.pressKey(Key::F);
    input.releaseKey(Key::F);
    // A tap shorter than a frame leaves the key up at the end of it. Looking only at the held
    // state would miss the tap; both edges are therefore reported in the same frame.
    advance();
    EXPECT_TRUE(input.pressed(Key::F));
    EXPECT_TRUE(input.released(Key::F));
    EXPECT_FALSE(input.held(Key::F));
}

TEST_F(InputTest, HorizontalAxisIsRawFromArrowsAndAD) {
    struct Case {
        std::vector<Key> keys;
        float axis;
    };
    // Opposite keys cancel out (-1 + 1 = 0), while two keys for the same side still give -1, not
    // -2. W moves neither axis: Vertical is expected to be 0 in every case.
    const Case cases[] = {{{}, 0},
                          {{Key::Left}, -1},
                          {{Key::A}, -1},
                          {{Key::Right}, 1},
                          {{Key::D}, 1},
                          {{Key::Left, Key::D}, 0},
                          {{Key::A, Key::Left}, -1},
                          {{Key::W}, 0}};
    for (auto& c : cases) {
        for (Key k : c.keys)
            input.pressKey(k);
        advance();
        EXPECT_EQ(input.axisRaw("Horizontal"), c.axis) << c.keys.size() << " keys";
        EXPECT_EQ(input.axisRaw("Vertical"), 0);
        // Lets go of the keys and runs a frame, so that the next case starts with none held.
        for (Key k : c.keys)
            input.releaseKey(k);
        advance();
    }
}

TEST_F(InputTest, KeyFilterDropsRefusedKeys) {
    // The filter returns true for keys to let through. A refused key leaves no trace, neither as
    // an edge nor as held.
    input.setKeyFilter([](Key k) { return k != Key::N; });
    input.pressKey(Key::N);
    input.pressKey(Key::Space);
    advance();
    EXPECT_FALSE(input.pressed(Key::N));
    EXPECT_FALSE(input.held(Key::N));
    EXPECT_TRUE(input.pressed(Key::Space));
}

TEST_F(InputTest, DesktopModeReportsTheMouseAsMouseAndPointerZero) {
    input.mouseButton(true, {10, 20});
    advance();
    EXPECT_TRUE(input.mouseDown());
    EXPECT_TRUE(input.mouseHeld());
    EXPECT_EQ(input.mousePosition(), glm::vec2(10, 20));
    EXPECT_TRUE(input.touches().empty());
    input.mouseMove({15, 20});
    input.mouseButton(false, {15, 25});
    advance();
    EXPECT_TRUE(input.mouseUp());
    EXPECT_FALSE(input.mouseHeld());
    // Move and Up came within one frame, yet both are delivered, in order; the Up carries the
    // position of the release.
    ASSERT_EQ(pointers.size(), 3u);
    EXPECT_EQ(pointers[0].phase, PointerEvent::Phase::Down);
    EXPECT_EQ(pointers[1].phase, PointerEvent::Phase::Move);
    EXPECT_EQ(pointers[2].phase, PointerEvent::Phase::Up);
    EXPECT_EQ(pointers[2].screenPos, glm::vec2(15, 25));
    input.mouseMove({1, 1});  // hovering
    // Without a button down a move yields no pointer event, so the count stays at three.
    advance();
    EXPECT_EQ(pointers.size(), 3u);
}

TEST_F(InputTest, TouchModeTurnsTheMouseIntoFingerZero) {
    input.setTouchMode(true);
    input.mouseButton(true, {5, 6});
    advance();
    EXPECT_FALSE(input.mouseDown()) << "the mouse is not also a mouse";
    EXPECT_FALSE(input.mouseHeld());
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].id, 0);
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Began);
    // A frame with no news turns Began into Stationary.
    advance();
    EXPECT_EQ(input.touch(0)->phase, Touch::Phase::Stationary);
    input.mouseMove({7, 6});
    advance();
    EXPECT_EQ(input.touch(0)->phase, Touch::Phase::Moved);
    EXPECT_EQ(input.touch(0)->position, glm::vec2(7, 6));
    input.mouseButton(false, {8, 6});
    advance();
    EXPECT_EQ(input.touch(0)->phase, Touch::Phase::Ended);
    // Ended is visible for one frame; after that the finger leaves the list.
    advance();
    EXPECT_TRUE(input.touches().empty());
    // Down, Move and Up. The frame in which the finger rested sent nothing.
    ASSERT_EQ(pointers.size(), 3u);
    for (auto& p : pointers)
        EXPECT_EQ(p.id, 0);
}

TEST_F(InputTest, SeveralFingersKeepTheirOwnIdsAndPhases) {
    input.pointerDown(1, {10, 10});
    input.pointerDown(2, {50, 10});
    advance();
    input.pointerMove(2, {60, 10});
    input.pointerUp(1, {10, 12});
    advance();
    // The lifted finger is still listed in the frame that reports its end.
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touch(1)->phase, Touch::Phase::Ended);
    EXPECT_EQ(input.touch(2)->phase, Touch::Phase::Moved);
    input.pointerMove(1, {0, 0});  // a finger that is up does not move
    advance();
    // Looking up a finger that is gone gives null, so callers must check before using the result.
    EXPECT_EQ(input.touch(1), nullptr);
    EXPECT_EQ(input.touch(2)->phase, Touch::Phase::Stationary);
    // Two downs, one move and one up; the late move of finger 1 adds none.
    EXPECT_EQ(pointers.size(), 4u);
}

TEST_F(InputTest, LosingTheForegroundPausesTheAppOnce) {
    auto* listener = engine.world().create("listener")->add<PauseListener>();
    std::vector<bool> relayed;
    input.onAppPause.push_back([&](bool p) { relayed.push_back(p); });
    input.appFocus(false);
    // A repeated loss of focus is no change, so component and callback each hear one pause and one
    // resume.
    input.appFocus(false);
    advance();
    input.appFocus(true);
    advance();
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(relayed, (std::vector<bool>{true, false}));
}

/// Real SDL events, as the window would deliver them.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run, but TearDown still does.
        // Machines without a video driver thus skip the test instead of failing it.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << SDL_GetError();
        EngineOptions o = headless();
        o.window = true;
        engine = std::make_unique<Engine>(o);
        input = &installInput(*engine);
        // Creating the window may already have queued events; dropping them leaves only the test's
        // own for the first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The engine goes first, while the window and SDL's video system are still there.
        engine.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The null defaults matter when SetUp skips early: TearDown then finds nothing to destroy.
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine> engine;
    Input* input = nullptr;
};

TEST_F(SdlInputTest, KeysFingersAndQuitArriveFromSdl) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so the key's fields would otherwise be read as parts of the finger
    // event.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 of 200 and 0.25 of 100 give the
    // (100, 25) expected below.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    e.tfinger.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;  // SDL's copy of the finger as a mouse
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    engine->frame(1.f / 60);
    EXPECT_TRUE(input->pressed(Key::LeftShift));
    ASSERT_EQ(input->touches().size(), 1u);
    // SDL's own finger id, 77, is replaced by a small number that starts at 1; 0 is the id the
    // mouse uses as a pointer.
    EXPECT_EQ(input->touches()[0].id, 1);
    EXPECT_EQ(input->touches()[0].position, glm::vec2(100, 25));
    // The mouse copy of the touch is dropped; otherwise one tap would count as both a finger and a
    // click.
    EXPECT_FALSE(input->mouseDown());
    EXPECT_FALSE(engine->quitting());

    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    engine->frame(1.f / 60);
    EXPECT_TRUE(engine->quitting());
}

}  // namespace
