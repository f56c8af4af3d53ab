#pragma once
#include <glm/glm.hpp>

#include <bitset>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Key.h"

union SDL_Event;

namespace eng {

/// One touch point as the game sees it this frame.
struct Touch {
    enum class Phase : uint8_t { Began, Moved, Stationary, Ended };
    int id = 0;          ///< small number: 0 for the mouse acting as a finger, then 1, 2...
    glm::vec2 position;  ///< window pixels, origin at the top left
    Phase phase = Phase::Began;
};

/// A pointer going down, moving or coming up: what the UI's event system consumes.
/// The mouse's left button is pointer 0; fingers are 1, 2... (0 too for the mouse
/// acting as a finger in touch mode).
struct PointerEvent {
    enum class Phase : uint8_t { Down, Move, Up };
    int id = 0;
    glm::vec2 screenPos;  ///< window pixels, origin at the top left
    Phase phase = Phase::Down;
};

/// Keyboard, mouse, touch and window events, read once per frame before the world's
/// steps. Events come from SDL when the engine has a window, and from the scripted
/// source (pressKey, pointerDown...) always; both are applied at the start of the next
/// frame, so a test reads "press, advance, expect".
///
/// "Pressed" and "released" are true for exactly one frame: the frame in which the
/// change is applied. A press and a release within one frame report both edges and
/// leave the key up, so that no tap is lost.
class Input final : public Service {
public:
    explicit Input(Engine& engine);
    ~Input() override;

    /// Starts a new input frame and applies the queued events. installInput() calls it
    /// from the engine's beforeFrame.
    void update();

    // Keyboard.
    bool held(Key key) const { return held_.test(index(key)); }
    bool pressed(Key key) const { return pressed_.test(index(key)); }
    bool released(Key key) const { return released_.test(index(key)); }
    /// A raw axis: -1, 0 or 1. "Horizontal" is Left/A against Right/D; unknown names 0.
    float axisRaw(std::string_view name) const;

    /// Decides which keys reach the game; a refused key is dropped as if never pressed.
    /// Empty: every key passes.
    using KeyFilter = std::function<bool(Key)>;
    void setKeyFilter(KeyFilter filter);

    // Mouse (left button). In touch mode the mouse is a finger and these stay idle.
    bool mouseHeld() const { return mouseHeld_; }
    bool mouseDown() const { return mouseDown_; }
    bool mouseUp() const { return mouseUp_; }
    glm::vec2 mousePosition() const { return mousePos_; }

    // Touch.
    /// Fingers down this frame, and those that came up this frame (phase Ended).
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int id) const;

    /// Touch mode: a mobile platform, where the mouse acts as finger 0 and is not also
    /// reported as a mouse.
    void setTouchMode(bool on) { touchMode_ = on; }
    bool touchMode() const { return touchMode_; }

    // The scripted source: each applies at the next update().
    void pressKey(Key key);
    void releaseKey(Key key);
    /// A finger (or, with id 0 in touch mode, the mouse as a finger).
    void pointerDown(int id, glm::vec2 pos);
    void pointerMove(int id, glm::vec2 pos);
    void pointerUp(int id, glm::vec2 pos);
    /// The mouse's left button and position, as SDL would report them.
    void mouseButton(bool down, glm::vec2 pos);
    void mouseMove(glm::vec2 pos);
    /// The app losing or regaining the foreground (minimised, focus lost).
    void appFocus(bool foreground);
    /// The window's new size in pixels.
    void windowResized(int width, int height);

    // Subscribers, called on the main thread during update().
    std::vector<std::function<void(const PointerEvent&)>> onPointer;
    std::vector<std::function<void(int width, int height)>> onResize;
    /// After the world's components heard onAppPause(paused).
    std::vector<std::function<void(bool paused)>> onAppPause;

    bool appPaused() const { return appPaused_; }

private:
    struct Queued {
        enum class Kind : uint8_t {
            KeyDown,
            KeyUp,
            FingerDown,
            FingerMove,
            FingerUp,
            MouseDown,
            MouseUp,
            MouseMove,
            Focus,
            Resize
        };
        Kind kind;
        int a = 0, b = 0;
        glm::vec2 pos{0};
    };
    static size_t index(Key key) { return size_t(key) < size_t(kKeyCount) ? size_t(key) : 0; }
    void apply(const Queued& q);
    void translate(const SDL_Event& e);
    void keyEdge(Key key, bool down);
    void fingerEdge(int id, glm::vec2 pos, PointerEvent::Phase phase);
    void emit(const PointerEvent& ev);
    int fingerId(int64_t sdlFinger, bool create);

    Engine* engine_;
    bool pollSdl_;
    bool touchMode_ = false;
    KeyFilter filter_;
    std::vector<Queued> queue_;

    std::bitset<kKeyCount> held_, pressed_, released_;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    glm::vec2 mousePos_{0};
    std::vector<Touch> touches_;
    std::vector<std::pair<int64_t, int>> fingers_;  ///< SDL finger id -> our id
    bool minimised_ = false, unfocused_ = false, appPaused_ = false;
};

/// Adds the Input service to the engine and polls it before every frame.
Input& installInput(Engine& engine);

}  // namespace eng
