#pragma once

#include <string>

#include "foundation/graphics/SPoint.h"

namespace weft {

// The modifier keys held: Option, Command and Control are Alt, Ctrl and Super.
struct Modifiers {
    bool option = false;
    bool command = false;
    bool control = false;
    bool shift = false;
};

// The characters keys deliver where they are not text: the widget shell translates its key
// symbols into these, so that the handlers read one table whatever the toolkit.
namespace keys {
inline constexpr char32_t kEnter = 3;  // Enter on the keypad
inline constexpr char32_t kTab = '\t';
inline constexpr char32_t kReturn = '\r';
inline constexpr char32_t kBackTab = 25;  // what Shift-Tab delivers
inline constexpr char32_t kDelete = 127;
inline constexpr char32_t kUpArrow = 0xF700;
inline constexpr char32_t kDownArrow = 0xF701;
inline constexpr char32_t kForwardDelete = 0xF728;
inline constexpr char32_t kPageUp = 0xF72C;
inline constexpr char32_t kPageDown = 0xF72D;
}  // namespace keys

// A key press: the characters it delivers (empty for a key that delivers none) and the
// modifiers held.
struct KeyEvent {
    std::u32string characters;
    Modifiers held;
};

// A press, drag or release of the pointer, in the view's coordinates.
struct MouseEvent {
    SPoint point;
    Modifiers held;
    int clickCount = 1;
};

// A turn of the wheel or a scroll on a touchpad.
struct ScrollEvent {
    double dx = 0;
    double dy = 0;
};

}  // namespace weft
