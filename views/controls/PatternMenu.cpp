/*
 * Keeps two parallel tables, stored values and shown titles, in which the row number is the only
 * link between a value and its title. Build lists the titles in the pop-up, patternMenuFor goes
 * from value to title, and pattern goes from a chosen row back to the value. Separators count as
 * rows throughout, so the row numbers agree.
 */
#include "views/controls/PatternMenu.h"

#include <memory>

#include "foundation/menus/PopupButton.h"

namespace weft {

// Must keep the length and order of the table in patternMenu, which is indexed with rows found
// here. A row added to one needs its partner at the same place in the other.
std::vector<std::string> const& PatternMenu::patterns() {
    static std::vector<std::string> const values{"normal", "-",        "",         "lines",  "gradient",
                                                 "radial", "diagonal", "cylinder", "-",      "bar",
                                                 "vbar",   "plot",     "bargraph", "xyplot", "pie"};
    return values;
}

std::vector<std::string> const& PatternMenu::patternMenu() {
    static std::vector<std::string> const titles{"normal",
                                                 "-",
                                                 "plain",
                                                 "lines",
                                                 "gradient",
                                                 "radial gradient",
                                                 "diagonal gradient",
                                                 "cylinder gradient",
                                                 "-",
                                                 "bar",
                                                 "vbar",
                                                 "plot",
                                                 "bargraph",
                                                 "xyplot",
                                                 "pie"};
    return titles;
}

// The value "radial" is found at row 5 and gives "radial gradient".
std::string PatternMenu::patternMenuFor(std::string const& value) {
    auto const& values = patterns();
    for (std::size_t row = 0; row < values.size(); ++row)
        if (values[row] == value) return patternMenu()[row];
    return value;
}

// A separator's row is in range, so row 1 answers "-", not none.
std::optional<std::string> PatternMenu::pattern(int row) {
    if (row < 0 || row >= static_cast<int>(patterns().size())) return std::nullopt;
    return patterns()[static_cast<std::size_t>(row)];
}

void PatternMenu::Build(PopupButton& popup) {
    popup.RemoveAllItems();
    for (std::string const& title : patternMenu()) {
        if (title == "-")
            popup.GetMenu().Append(MenuItem::Separator());
        else
            popup.AddItem(title);
    }
}

}  // namespace weft
