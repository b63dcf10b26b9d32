/*
 * Splits a separated text into an ordered list that, unlike a set, keeps duplicates. The
 * constructor and Set go through Add, where the parser yields one item at a time and keepEmpty_
 * decides whether empty ones stay.
 */
#include "model/language/ArgList.h"

#include <algorithm>

#include "model/language/ArgListParser.h"

namespace weft {

ArgList::ArgList(std::string const& text, char separator, bool keepEmpty) : keepEmpty_(keepEmpty) {
    if (!text.empty()) Set(text, separator);
}

void ArgList::Set(std::string const& text, char separator) {
    Clear();
    Add(text, separator);
}

void ArgList::Add(std::string const& text, char separator) {
    ArgListParser parser(text, separator);
    while (!parser.AtEnd()) {
        std::string item = parser.Token();
        // "a;;b" gives a and b, or a, an empty item and b when empty items are kept.
        if (!item.empty() || keepEmpty_) items_.push_back(item);
    }
}

void ArgList::Remove(std::string const& text) {
    // The text is compared as one whole item, not split, and each equal item goes.
    std::erase(items_, text);
}

bool ArgList::Has(std::string const& text) const {
    return IndexOf(text) >= 0;
}

int ArgList::IndexOf(std::string const& text) const {
    auto found = std::find(items_.begin(), items_.end(), text);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void ArgList::Apply(std::function<void(std::string const&)> const& block) const {
    for (auto const& item : items_) block(item);
}

std::string ArgList::at(long index) const {
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return {};
    return items_[static_cast<std::size_t>(index)];
}

std::string ArgList::ToString(std::string const& separator) const {
    std::string result;
    for (auto const& item : items_) {
        if (!result.empty()) result += separator;
        result += item;
    }
    return result;
}

}  // namespace weft
