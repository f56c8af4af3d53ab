/*
 * Turns scripted and SDL input into per-frame state and subscriber calls. Scripted calls only
 * queue records; update() clears the last frame's edges, applies the queue and then drains SDL's
 * events if polling is on. Both sources meet in keyEdge(), fingerEdge() and the mouse cases of
 * apply(), which change the state before emit() passes the pointer event on. Focus and minimise
 * events only set flags, from which update() works out one pause change at the end.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

// translate() casts SDL scancodes straight to Key and keyName() casts them back, so the two
// numberings have to agree.
static_assert(int(Key::A) == SDL_SCANCODE_A && int(Key::Num0) == SDL_SCANCODE_0 &&
                  int(Key::Space) == SDL_SCANCODE_SPACE && int(Key::F12) == SDL_SCANCODE_F12 &&
                  int(Key::Up) == SDL_SCANCODE_UP && int(Key::LeftShift) == SDL_SCANCODE_LSHIFT &&
                  int(Key::RightAlt) == SDL_SCANCODE_RALT && kKeyCount == SDL_NUM_SCANCODES,
              "Key values are SDL scancodes");

std::string keyName(Key key) {
    // SDL returns an empty string for a scancode without a name; the number is shown instead.
    const char* n = SDL_GetScancodeName(SDL_Scancode(int(key)));
    if (n && *n) return n;
    return fmt::format("Key({})", int(key));
}

Input::Input(Engine& engine) : engine_(&engine), pollSdl_(engine.options().window) {
    // Only the event queue: the window belongs to the renderer.
    if (pollSdl_ && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        log::warn("input: no SDL events: {}", SDL_GetError());
        // Scripted input still works after this, and the destructor will not give back a subsystem
        // that was never started.
        pollSdl_ = false;
    }
}

Input::~Input() {
    // SDL counts the users of a subsystem, so this gives back only the use taken in the
    // constructor.
    if (pollSdl_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Input::setKeyFilter(KeyFilter filter) {
    filter_ = std::move(filter);
}

// Opposite directions cancel: Left with D gives 0. Two keys for the same direction still give 1,
// not 2.
float Input::axisRaw(std::string_view name) const {
    if (name != "Horizontal") return 0;
    float v = 0;
    if (held(Key::Right) || held(Key::D)) v += 1;
    if (held(Key::Left) || held(Key::A)) v -= 1;
    return v;
}

// Also finds a finger that came up this frame. The pointer leads into touches_, so it must not be
// kept past the next update().
const Touch* Input::touch(int id) const {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void Input::pressKey(Key key) {
    queue_.push_back({Queued::Kind::KeyDown, int(key)});
}
void Input::releaseKey(Key key) {
    queue_.push_back({Queued::Kind::KeyUp, int(key)});
}
void Input::pointerDown(int id, glm::vec2 pos) {
    queue_.push_back({Queued::Kind::FingerDown, id, 0, pos});
}
void Input::pointerMove(int id, glm::vec2 pos) {
    queue_.push_back({Queued::Kind::FingerMove, id, 0, pos});
}
void Input::pointerUp(int id, glm::vec2 pos) {
    queue_.push_back({Queued::Kind::FingerUp, id, 0, pos});
}
void Input::mouseButton(bool down, glm::vec2 pos) {
    queue_.push_back({down ? Queued::Kind::MouseDown : Queued::Kind::MouseUp, 0, 0, pos});
}
void Input::mouseMove(glm::vec2 pos) {
    queue_.push_back({Queued::Kind::MouseMove, 0, 0, pos});
}
void Input::appFocus(bool foreground) {
    queue_.push_back({Queued::Kind::Focus, foreground ? 1 : 0});
}
void Input::windowResized(int width, int height) {
    queue_.push_back({Queued::Kind::Resize, width, height});
}

void Input::update() {
    // Edges last one frame; fingers that came up last frame are gone now.
    pressed_.reset();
    released_.reset();
    mouseDown_ = mouseUp_ = false;
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (auto& t : touches_)
        t.phase = Touch::Phase::Stationary;

    std::vector<Queued> batch;
    // Taking the queue out first means that input queued by a subscriber during this loop waits
    // for the next update() and does not grow the list being walked.
    batch.swap(queue_);
    for (auto& q : batch)
        apply(q);

    if (pollSdl_) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            translate(e);
    }

    // Minimising also loses the focus: one pause, not two.
    bool paused = minimised_ || unfocused_;
    // Compared only after all events are in, so losing and regaining the focus within one update()
    // reports nothing.
    if (paused != appPaused_) {
        appPaused_ = paused;
        engine_->world().appPause(paused);
        for (size_t i = 0, n = onAppPause.size(); i < n; ++i)
            onAppPause[i](paused);
    }
}

void Input::apply(const Queued& q) {
    using K = Queued::Kind;
    switch (q.kind) {
        case K::KeyDown:
            keyEdge(Key(q.a), true);
            break;
        case K::KeyUp:
            keyEdge(Key(q.a), false);
            break;
        case K::FingerDown:
            fingerEdge(q.a, q.pos, PointerEvent::Phase::Down);
            break;
        case K::FingerMove:
            fingerEdge(q.a, q.pos, PointerEvent::Phase::Move);
            break;
        case K::FingerUp:
            fingerEdge(q.a, q.pos, PointerEvent::Phase::Up);
            break;
        case K::MouseDown:
        case K::MouseUp:
        case K::MouseMove: {
            auto phase = q.kind == K::MouseDown ? PointerEvent::Phase::Down
                         : q.kind == K::MouseUp ? PointerEvent::Phase::Up
                                                : PointerEvent::Phase::Move;
            // Finger 0 takes the whole event here and the mouse fields stay as they are. A move
            // without the button down is dropped in fingerEdge(), since finger 0 is not live then.
            if (touchMode_) {
                fingerEdge(0, q.pos, phase);
                break;
            }
            // The position follows hovering too, although hovering emits nothing.
            mousePos_ = q.pos;
            if (phase == PointerEvent::Phase::Down) {
                // A repeated press is no new edge; the same holds below for a release without a
                // press.
                if (mouseHeld_) break;
                mouseHeld_ = mouseDown_ = true;
            } else if (phase == PointerEvent::Phase::Up) {
                if (!mouseHeld_) break;
                mouseHeld_ = false;
                mouseUp_ = true;
            } else if (!mouseHeld_) {
                break;  // hovering is no pointer event
            }
            emit({0, q.pos, phase});
            break;
        }
        case K::Focus:
            // Only the flag changes here; update() compares it with the pause state once the
            // events are through.
            unfocused_ = q.a == 0;
            break;
        case K::Resize:
            for (size_t i = 0, n = onResize.size(); i < n; ++i)
                onResize[i](q.a, q.b);
            break;
    }
}

void Input::keyEdge(Key key, bool down) {
    if (filter_ && !filter_(key)) return;
    size_t i = index(key);
    // Slot 0 stands for Key::Unknown and for codes outside 0 to 511, which index() sends there.
    // Nothing is recorded in it, so held() is false for all of them.
    if (i == 0) return;
    // Edges come from a change in held_, so a second press of a held key does not set pressed_
    // again.
    if (down && !held_.test(i)) {
        held_.set(i);
        pressed_.set(i);
    } else if (!down && held_.test(i)) {
        held_.reset(i);
        released_.set(i);
    }
}

void Input::fingerEdge(int id, glm::vec2 pos, PointerEvent::Phase phase) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
    // A lifted finger stays listed as Ended until the next update(), so being in the list does not
    // mean being down. Moves and ups for a finger that is not live are dropped without an event.
    bool live = it != touches_.end() && it->phase != Touch::Phase::Ended;
    switch (phase) {
        case PointerEvent::Phase::Down:
            if (live) return;
            // The old entry is reused so that an id appears once in the list. Subscribers have
            // already heard the first tap's Up, though touches() now shows only the new Began.
            if (it != touches_.end())
                *it = Touch{id, pos, Touch::Phase::Began};  // up and down again within a frame
            else
                touches_.push_back(Touch{id, pos, Touch::Phase::Began});
            break;
        case PointerEvent::Phase::Move:
            if (!live) return;
            it->position = pos;
            // A finger that touched down this frame stays Began even if it also moves, so the game
            // still sees its start.
            if (it->phase == Touch::Phase::Stationary) it->phase = Touch::Phase::Moved;
            break;
        case PointerEvent::Phase::Up:
            if (!live) return;
            it->position = pos;
            // Replaces Began as well: a tap that starts and ends in one frame is seen in touches()
            // only as Ended.
            it->phase = Touch::Phase::Ended;
            break;
    }
    // Sent after the list is changed, so a subscriber that calls touch(id) finds the new position
    // and phase.
    emit({id, pos, phase});
}

void Input::emit(const PointerEvent& ev) {
    for (size_t i = 0, n = onPointer.size(); i < n; ++i)
        onPointer[i](ev);
}

int Input::fingerId(int64_t sdlFinger, bool create) {
    for (auto& [sdl, ours] : fingers_)
        if (sdl == sdlFinger) return ours;
    // A move or up for a finger whose touchdown was not seen gets -1, and translate() ignores it.
    if (!create) return -1;
    // The lowest number not in use: fingers read 1, 2... as they touch down.
    int id = 1;
    // With 1 and 3 in use, the next finger gets 2.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; }))
        ++id;
    fingers_.emplace_back(sdlFinger, id);
    return id;
}

void Input::translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            engine_->quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    for (size_t i = 0, n = onResize.size(); i < n; ++i)
                        onResize[i](e.window.data1, e.window.data2);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    unfocused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    unfocused_ = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped before the key filter is asked.
            if (!e.key.repeat) keyEdge(Key(int(e.key.keysym.scancode)), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports fingers as a mouse; those arrive as fingers below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Called directly instead of queued, so the click counts in this frame, after the
            // scripted input.
            apply({e.type == SDL_MOUSEBUTTONDOWN ? Queued::Kind::MouseDown : Queued::Kind::MouseUp, 0, 0,
                   glm::vec2(float(e.button.x), float(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            apply({Queued::Kind::MouseMove, 0, 0, glm::vec2(float(e.motion.x), float(e.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised to the window; the game wants pixels.
            SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID);
            // If no window is found either way, the size stays 1 by 1 and the position stays
            // normalised.
            if (!w) w = SDL_GetMouseFocus();
            int width = 1, height = 1;
            if (w) SDL_GetWindowSize(w, &width, &height);
            // A finger at x 0.5 in a window 800 wide lands at 400.
            glm::vec2 pos(e.tfinger.x * float(width), e.tfinger.y * float(height));
            int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            auto phase = e.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                         : e.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                                  : PointerEvent::Phase::Move;
            fingerEdge(id, pos, phase);
            // The number is freed only after the Up has used it; the next finger may then take it.
            if (e.type == SDL_FINGERUP)
                std::erase_if(fingers_, [&](auto& f) { return f.first == int64_t(e.tfinger.fingerId); });
            break;
        }
        default:
            break;
    }
}

Input& installInput(Engine& engine) {
    // A second hook would run update() twice before a frame, and the second run would clear the
    // edges before the game could read them.
    if (auto* existing = engine.service<Input>()) return *existing;
    Input& input = engine.addService<Input>(engine);
    engine.beforeFrame.push_back([&input] { input.update(); });
    return input;
}

}  // namespace eng
