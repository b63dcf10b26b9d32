#pragma once

#include <optional>
#include <string>
#include <vector>

namespace weft {

class PopupButton;

// The rows of a pattern pop-up (interior patterns, then the plot kinds): the values stored in
// Pattern and MapBackgroundPattern and the titles shown, separators as "-".
struct PatternMenu {
    static std::vector<std::string> const& patterns();
    static std::vector<std::string> const& patternMenu();
    // The title of the row holding the value; a value in no row is its own title.
    static std::string patternMenuFor(std::string const& value);
    // The stored value of the row; none for a row the table does not have.
    static std::optional<std::string> pattern(int row);
    // Fills the pop-up with the titles; separators keep their rows, so a row is a value.
    static void Build(PopupButton& popup);
};

}  // namespace weft
