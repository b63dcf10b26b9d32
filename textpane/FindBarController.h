#pragma once

#include <string_view>

namespace weft {

class FindBarView;
class FindBarWidgets;

// The search field's delegate: focuses the field and lets Escape and Tab hide the bar.
class FindBarController {
public:
    FindBarController(FindBarView* findBar, FindBarWidgets* widgets);

    void activate();
    // Answers whether the field's command was taken.
    bool doCommandBySelector(std::string_view selector);

private:
    FindBarView* findBar_;
    FindBarWidgets* widgets_;
};

}  // namespace weft
