/*
 * Keeps a vector of texts, filled mainly by splitting. Set and Add build a parser over the text
 * and AddFrom drains it; a derived class can pass its own parser to the same loop. The filter for
 * empty items acts only in that loop, so push_back, insertion and replacement by index store a
 * text as given, unsplit. Searches compare whole items, and those that return an index answer -1
 * when nothing matches.
 */
#include "model/expressions/ArgList.h"

#include <algorithm>

#include "foundation/text/UnicodeString.h"
#include "model/expressions/ArgListParser.h"

namespace weft {

ArgList::ArgList(std::string const& text, char separator, bool keepEmpty) : keepEmpty_(keepEmpty) {
    // Even an empty text yields one token, so without this test a list that keeps empty items
    // would start with one.
    if (!text.empty()) Set(text, separator);
}

void ArgList::Set(std::string const& text, char separator) {
    Clear();
    Add(text, separator);
}

void ArgList::Add(std::string const& text, char separator) {
    ArgListParser parser(text, separator);
    AddFrom(parser);
}

void ArgList::AddFrom(ArgListParser& parser) {
    // With ';' the text "a;" gives "a" and then an empty item: a separator ends a token without
    // setting AtEnd, and only the next call finds the end.
    while (!parser.AtEnd()) {
        std::string item = parser.Token();
        if (!item.empty() || keepEmpty_) items_.push_back(item);
    }
}

void ArgList::Remove(std::string const& text) {
    std::erase(items_, text);
}

bool ArgList::RemoveOne(std::string const& text) {
    auto found = Find(text);
    if (found == items_.end()) return false;
    items_.erase(found);
    return true;
}

void ArgList::Toggle(std::string const& text) {
    // The text is matched whole but split when added, so "a;b" goes in as two items.
    if (!RemoveOne(text)) Add(text, ';');
}

void ArgList::Insert(std::size_t index, std::string const& text) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), text);
}

void ArgList::Set(std::size_t index, std::string const& text) {
    // Throws std::out_of_range for a bad index, unlike Insert and Remove, which do not check
    // theirs.
    items_.at(index) = text;
}

void ArgList::Remove(std::size_t index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

// The iterator points into items_, so a later insertion or removal can invalidate it.
ArgList::Items::const_iterator ArgList::Find(std::string const& text) const {
    return std::find(items_.begin(), items_.end(), text);
}

bool ArgList::HasCaseInsensitive(std::string const& text) const {
    return IndexOfCaseInsensitive(text) >= 0;
}

int ArgList::IndexOfCaseInsensitive(std::string const& text) const {
    UnicodeString const wanted(text);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (UnicodeString(items_[i]).EqualCaseInsensitive(wanted)) return static_cast<int>(i);
    return -1;
}

bool ArgList::Has(std::string const& text) const {
    return IndexOf(text) >= 0;
}

int ArgList::IndexOf(std::string const& text) const {
    auto found = Find(text);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void ArgList::Apply(std::function<void(std::string const&)> const& block) const {
    for (auto const& item : items_) block(item);
}

std::string ArgList::at(long index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return {};
    return items_[static_cast<std::size_t>(index)];
}

std::string ArgList::ToString(std::string const& separator) const {
    std::string result;
    for (auto const& item : items_) {
        // Tests the text built so far, not the position, so empty items at the front leave no
        // separator: "", "a", "b" joined with ";" give "a;b".
        if (!result.empty()) result += separator;
        result += item;
    }
    return result;
}

}  // namespace weft
