#include "foundation/xml/XMLItem.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/text/Parser.h"

namespace weft {
namespace {

// Numbers are read as a standard text stream in the classic locale reads them, without making a
// stream for every value: these getters run for every attribute of every document read.

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The blanks and line ends a stream skips before a number.
char const* SkipSpace(char const* p, char const* end) {
    while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
    return p;
}

// An optional sign, then the longest run of digits; nothing, or a number beyond long long, is 0.
long long ReadInteger(std::string const& text) {
    char const* end = text.data() + text.size();
    char const* p = SkipSpace(text.data(), end);
    if (p != end && *p == '+') {  // from_chars takes a minus sign only
        ++p;
        if (p == end || !IsDigit(*p)) return 0;
    }
    long long number = 0;
    auto [rest, error] = std::from_chars(p, end, number);
    return error == std::errc() ? number : 0;
}

// A whole number that does not fit the type, a negative one for an unsigned type included, is 0.
template <typename Whole>
Whole ReadWholeNumber(std::string const& text) {
    long long number = ReadInteger(text);
    bool fits = number >= std::numeric_limits<Whole>::min() && number <= std::numeric_limits<Whole>::max();
    return fits ? static_cast<Whole>(number) : 0;
}

// A stream takes a sign, digits with at most one point, and an exponent marker with its own sign
// and digits once a digit has been seen; what it took must then be a whole decimal number, or the
// read fails. An overflow fails too; an underflow gives what the conversion gives.
double ReadDouble(std::string const& text) {
    char const* end = text.data() + text.size();
    char const* start = SkipSpace(text.data(), end);
    char const* p = start;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    bool digits = false;
    while (p != end && IsDigit(*p)) ++p, digits = true;
    if (p != end && *p == '.') {
        ++p;
        while (p != end && IsDigit(*p)) ++p, digits = true;
    }
    if (!digits) return 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        if (p == end || !IsDigit(*p)) return 0;
        while (p != end && IsDigit(*p)) ++p;
    }
    static locale_t const classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string taken(start, p);
    double number = strtod_l(taken.c_str(), nullptr, classic);
    return std::isinf(number) ? 0 : number;
}

}  // namespace

XMLItem::XMLItem(std::string const& namespaceName, std::string const& kind, XMLItem* parent)
    : XMLItem(FromParser{}, namespaceName, kind, parent) {}

XMLItem::XMLItem(FromParser, std::string_view namespaceName, std::string_view kind, XMLItem* parent)
    : parent_(parent), kind_(kind), namespace_(namespaceName) {
    if (!parent) return;
    ChildList& siblings = parent->children_;  // room first, so that appending cannot throw
    if (siblings.size() == siblings.capacity())
        siblings.reserve(std::max<size_t>(4, 2 * siblings.capacity()));
    parent->AddChild(std::unique_ptr<XMLItem>(this));
}

XMLItem::XMLItem(std::string const& kind, XMLItem* parent) : XMLItem(std::string(), kind, parent) {}

// Children are taken apart one by one, in document order, so that a deep tree cannot
// exhaust the stack while it is destroyed.
XMLItem::~XMLItem() {
    ChildList pending;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) pending.push_back(std::move(*it));
    children_.clear();
    while (!pending.empty()) {
        std::unique_ptr<XMLItem> item = std::move(pending.back());
        pending.pop_back();
        for (auto it = item->children_.rbegin(); it != item->children_.rend(); ++it)
            pending.push_back(std::move(*it));
        item->children_.clear();
    }
}

std::unique_ptr<XMLItem> XMLItem::Copy() const {
    auto copy = std::make_unique<XMLItem>(namespace_, kind_, nullptr);
    copy->attributes_ = attributes_;
    copy->text_ = text_;
    for (auto const& child : children_) {
        std::unique_ptr<XMLItem> childCopy = child->Copy();
        childCopy->parent_ = copy.get();
        copy->AddChild(std::move(childCopy));
    }
    return copy;
}

XMLItem* XMLItem::First(std::string const& kind) const {
    for (XMLItem* child = Son(); child; child = child->brother_)
        if (child->Is(kind)) return child;
    return nullptr;
}

XMLItem* XMLItem::Next(std::string const& kind) const {
    for (XMLItem* sibling = brother_; sibling; sibling = sibling->brother_)
        if (sibling->Is(kind)) return sibling;
    return nullptr;
}

int XMLItem::Descendants() const {
    int count = 0;
    std::vector<XMLItem const*> pending{this};
    while (!pending.empty()) {
        XMLItem const* item = pending.back();
        pending.pop_back();
        count += static_cast<int>(item->children_.size());
        for (auto const& child : item->children_) pending.push_back(child.get());
    }
    return count;
}

int XMLItem::ChildCount() const {
    int count = 0;
    for (XMLItem* child = Son(); child; child = child->brother_) ++count;
    return count;
}

std::string XMLItem::TrimmedText() const {
    return Parser::Trim(text_);
}

int XMLItem::TextAsInt() const {
    return ReadWholeNumber<int>(text_);
}

void XMLItem::SetAttributes(char const** pairs) {
    for (; pairs && pairs[0] && pairs[0][0] && pairs[1]; pairs += 2) attributes_.Set(pairs[0], pairs[1]);
}

int XMLItem::GetLong(std::string const& name) const {
    return ReadWholeNumber<int>(Get(name));
}

unsigned int XMLItem::GetUnsignedLong(std::string const& name) const {
    return ReadWholeNumber<unsigned int>(Get(name));
}

double XMLItem::GetDouble(std::string const& name) const {
    return ReadDouble(Get(name));
}

bool XMLItem::GetBoolean(std::string const& name) const {
    std::string const& value = Get(name);
    if (value.empty() || value == "false" || value == "0") return false;
    if (value == "true" || value == "1") return true;
    return ReadWholeNumber<int>(value) != 0;
}

void XMLItem::ApplyToChildren(Closure const& closure) const {
    for (XMLItem* child = Son(); child;) {
        closure(child);
        child = child->brother_;
    }
}

void XMLItem::ApplyToEach(std::string const& kind, Closure const& closure) const {
    for (XMLItem* child = First(kind); child; child = child->Next(kind)) closure(child);
}

XMLItem* XMLItem::AddChild(std::unique_ptr<XMLItem> item) {
    XMLItem* added = item.get();
    if (XMLItem* last = LastChild()) {
        last->brother_ = added;
        added->elderBrother_ = last;
    }
    children_.push_back(std::move(item));
    return added;
}

}  // namespace weft
