#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "textpane/CandidateList.h"

namespace weft {

// The value menu of a string, set or list attribute's value cell: "none", "normal" and the
// attribute's candidate values, the current members ticked. This is the window-free core; its
// widget pops the menu up at each click and fades the button. Main thread only.
class MenuButton {
public:
    enum class Kind { Reset, Separator, Candidate };
    struct Item {
        Kind kind = Kind::Candidate;
        std::string title;
        bool checked = false;
        bool operator==(Item const&) const = default;
    };
    // The marker that asks for the note's own value to go, so that it inherits again.
    static constexpr char const* kNormal = "%normal";

    // What a choice sends: the value cell's `changeValue`.
    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // How the widget fades: 1 shown, 0 hidden.
    void setRevealer(std::function<void(double)> revealer) { revealer_ = std::move(revealer); }

    void setValues(std::set<std::string> values);
    void setValues(std::set<std::string> values, std::string currentValue);
    void setMenuLimit(int limit) { menuLimit_ = limit; }
    int menuLimit() const { return menuLimit_; }
    CandidateList const& candidates() const { return candidates_; }
    std::string const& currentValue() const { return currentValue_; }
    std::vector<std::string> valueArrayFor(std::string const& text) const {
        return candidates_.stringsWithPrefix(text);
    }
    void reveal(bool shown) const;
    std::string const& value() const { return value_; }

    // The menu, built anew at every click: at most menuLimit + 1 candidates when the limit is
    // positive.
    std::vector<Item> menu() const;
    // A candidate item chosen.
    void menuChoice(std::string const& title);
    // "none" sends the empty text, "normal" the marker.
    void resetMenu(std::string const& title);

private:
    void send() const;

    std::string value_;
    int menuLimit_ = 0;
    CandidateList candidates_;
    std::string currentValue_;
    std::function<void()> action_;
    std::function<void(double)> revealer_;
};

}  // namespace weft
