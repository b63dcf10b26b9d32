#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "textpane/TextPaneController.h"

namespace weft {

class KlxTextView;

// The note text view's place at the head of the chain of handlers while it has the keys: the
// menu's commands it answers, by the selector the menu sends. Its formatting commands act on
// it; the pane's commands it hands on act through its controller. Main thread only.
class TextViewCommands {
public:
    // The selectors the text view answers.
    static std::vector<std::string_view> const& Selectors();
    static bool RespondsTo(std::string_view selector);
    // Runs the command; false when the view has no such command.
    static bool Perform(KlxTextView& view, TextPaneController& controller, std::string_view selector);
    // How the command's item reads; none when the view has no such command.
    static std::optional<MenuItemState> Validate(KlxTextView const& view, std::string_view selector);
};

}  // namespace weft
