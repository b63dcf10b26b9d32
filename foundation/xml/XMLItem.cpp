#include "foundation/xml/XMLItem.h"

#include <algorithm>
#include <limits>
#include <locale>
#include <sstream>

#include "foundation/text/Parser.h"

namespace weft {
namespace {

// Reads a number the way a text stream does, in the classic locale whatever the user's locale.
template <typename Number>
Number ReadNumber(std::string const& text) {
    if (text.empty()) return 0;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    Number number{};
    in >> number;
    return in.fail() ? 0 : number;
}

// A whole number that does not fit the type, a negative one for an unsigned type included, is 0.
template <typename Whole>
Whole ReadWholeNumber(std::string const& text) {
    long long number = ReadNumber<long long>(text);
    bool fits = number >= std::numeric_limits<Whole>::min() && number <= std::numeric_limits<Whole>::max();
    return fits ? static_cast<Whole>(number) : 0;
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
    return ReadNumber<double>(Get(name));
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
