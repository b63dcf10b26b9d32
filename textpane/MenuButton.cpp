/*
 * Builds a value menu from sorted candidates and reports what was chosen. Each choice first stores
 * its text in value_ and then runs the action, which takes no argument and so reads the choice
 * from value().
 */
#include "textpane/MenuButton.h"

#include "model/expressions/ArgList.h"

namespace weft {

void MenuButton::setValues(std::set<std::string> values) {
    setValues(std::move(values), std::string());
}

void MenuButton::setValues(std::set<std::string> values, std::string currentValue) {
    candidates_.setValues(std::move(values));
    currentValue_ = std::move(currentValue);
}

void MenuButton::reveal(bool shown) const {
    if (revealer_) revealer_(shown ? 1.0 : 0.0);
}

std::vector<MenuButton::Item> MenuButton::menu() const {
    std::vector<Item> items{{Kind::Reset, "none"}, {Kind::Reset, "normal"}, {Kind::Separator, {}}};
    ArgList const current(currentValue_, ';');
    // A limit of 3 lets counts 0 to 3 through, giving four candidates; a limit of zero or less
    // shows them all.
    int count = 0;
    candidates_.sortAndApply([&](std::string const& candidate) {
        // The count is tested before it grows, so one candidate more than the limit shows.
        if (menuLimit_ > 0 && count > menuLimit_) return;
        ++count;
        items.push_back({Kind::Candidate, candidate, current.Has(candidate)});
    });
    return items;
}

void MenuButton::menuChoice(std::string const& title) {
    value_ = title;
    send();
}

void MenuButton::resetMenu(std::string const& title) {
    value_ = title == "none" ? std::string() : title == "normal" ? std::string(kNormal) : title;
    send();
}

void MenuButton::send() const {
    if (action_) action_();
}

}  // namespace weft
