/*
 * Keeps a vector of distinct texts and changes it by items cut from a separated text. Set, Add,
 * Remove and Toggle pass their text through Split, which hands each parsed item to do_insert,
 * do_remove or do_toggle. Items stay distinct because do_insert and do_toggle search with Has
 * before they append, so a change costs a linear search per item.
 */
#include "model/expressions/SetList.h"

#include <algorithm>

#include "foundation/text/UnicodeString.h"
#include "model/expressions/ArgListParser.h"

namespace weft {

namespace {

template <typename Each>
void Split(std::string const& text, char separator, Each each) {
    ArgListParser parser(text, separator);
    while (!parser.AtEnd()) each(parser.Token());
}

}  // namespace

SetList::SetList(std::string const& text, char separator) {
    if (!text.empty()) Set(text, separator);
}

void SetList::Set(std::string const& text, char separator) {
    Clear();
    Add(text, separator);
}

void SetList::Add(std::string const& text, char separator) {
    Split(text, separator, [this](std::string const& item) {
        if (!item.empty()) do_insert(item);
    });
}

void SetList::Remove(std::string const& text, char separator) {
    // Empty items are let through, since erasing a text that is not held changes nothing.
    Split(text, separator, [this](std::string const& item) { do_remove(item); });
}

void SetList::Toggle(std::string const& text, char separator) {
    // Items are toggled one after the other, so "a,a" adds and then removes a when it was not
    // held.
    Split(text, separator, [this](std::string const& item) {
        if (!item.empty()) do_toggle(item);
    });
}

bool SetList::Has(std::string const& value) const {
    return std::find(items_.begin(), items_.end(), value) != items_.end();
}

SetList SetList::Intersection(SetList const& other) const {
    SetList result;
    // The result follows this set's order, not the other's.
    for (auto const& item : items_)
        if (other.Has(item)) result.do_insert(item);
    return result;
}

std::string SetList::ToString(std::string const& separator) const {
    std::string result;
    for (auto const& item : items_) {
        if (!result.empty()) result += separator;
        // With separator ";" the items "a;b" and "c" give "a;b" in quotes, then ;c, so a parser
        // splitting on ";" keeps the first item whole.
        if (!separator.empty() && item.find(separator) != std::string::npos)
            result += '"' + item + '"';
        else
            result += item;
    }
    return result;
}

std::string SetList::ToJson() const {
    std::string result = "[";
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) result += ',';
        result += '"' + UnicodeString(items_[i]).ToJSON() + '"';
    }
    return result + "]";
}

void SetList::do_insert(std::string const& value) {
    if (!Has(value)) items_.push_back(value);
}

void SetList::do_remove(std::string const& value) {
    std::erase(items_, value);
}

void SetList::do_toggle(std::string const& value) {
    if (Has(value))
        do_remove(value);
    else
        items_.push_back(value);
}

}  // namespace weft
