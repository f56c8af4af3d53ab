#pragma once
#include <string>

namespace eng {

/// A physical key, by its position on the keyboard (layout-independent). The values are
/// the USB HID usage ids, the same numbers SDL uses for scancodes, so any key SDL knows
/// can be named as `Key(n)` even when it has no name here.
enum class Key : int {
    Unknown = 0,
    A = 4,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num1 = 30,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Num0,
    Return = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    Minus = 45,
    Equals = 46,
    F1 = 58,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Right = 79,
    Left = 80,
    Down = 81,
    Up = 82,
    LeftCtrl = 224,
    LeftShift = 225,
    LeftAlt = 226,
    RightCtrl = 228,
    RightShift = 229,
    RightAlt = 230,
};

/// Number of key codes tracked; every Key value is below it.
inline constexpr int kKeyCount = 512;

/// A readable name for messages ("Space", "F", "Key(57)").
std::string keyName(Key key);

}  // namespace eng
