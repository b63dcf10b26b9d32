#pragma once

#include <initializer_list>
#include <memory>
#include <string>

namespace weft {

// The state of the inspector's controls as its panes set and read them; the window's shell
// shows them and reports what the user does. Pop-ups are PopupButtons, wells ColorWells.

// A text field or label. While the user types in it, editing is set and a refresh leaves its
// text alone.
struct TextControl {
    std::string text;
    bool editing = false;
    bool enabled = true;
    bool hidden = false;
};

// A checkbox: off, on, or mixed for notes that differ.
struct CheckControl {
    enum State { kOff = 0, kOn = 1, kMixed = 2 };
    State state = kOff;
    bool enabled = true;
};

struct SliderControl {
    double value = 0;
    bool enabled = true;
};

class PopupButton;

// A pop-up holding the titles, as a pane's interface lists them.
std::shared_ptr<PopupButton> PopupWithTitles(std::initializer_list<char const*> titles);

}  // namespace weft
