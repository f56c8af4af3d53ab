#pragma once
#include <glm/glm.hpp>

namespace eng {

/// A rectangle in screen pixels: origin at the top left, y down (as the window has it).
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

/// Facts about the screen, kept in one place: the renderer writes the size each frame
/// and the platform may set the dpi and the safe-area insets (a phone's notch and
/// rounded corners). Sizes are drawable pixels, not window points, so that on a
/// high-density display everything is measured in the pixels that are drawn.
class Screen {
public:
    static int width() { return s().width; }
    static int height() { return s().height; }
    static float dpi() { return s().dpi; }
    /// The part of the screen free of notches: the whole screen less the insets.
    static PixelRect safeArea();

    static void setSize(int w, int h) {
        s().width = w;
        s().height = h;
    }
    static void setDpi(float dpi) { s().dpi = dpi; }
    /// Insets in pixels from each edge; all zero (the default) is the whole window.
    static void setSafeInsets(float left, float top, float right, float bottom) {
        s().insets = {left, top, right, bottom};
    }

private:
    struct State {
        int width = 1280, height = 720;
        float dpi = 96;
        glm::vec4 insets{0};  ///< left, top, right, bottom
    };
    static State& s() {
        static State state;
        return state;
    }
};

inline PixelRect Screen::safeArea() {
    const State& st = s();
    return {st.insets.x, st.insets.y, float(st.width) - st.insets.x - st.insets.z,
            float(st.height) - st.insets.y - st.insets.w};
}

}  // namespace eng
