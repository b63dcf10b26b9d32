#include "foundation/xml/XMLItem.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/text/Parser.h"
#include "foundation/xml/PackedLength.h"
#include "foundation/xml/XMLTree.h"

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
long long ReadInteger(std::string_view text) {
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
Whole ReadWholeNumber(std::string_view text) {
    long long number = ReadInteger(text);
    bool fits = number >= std::numeric_limits<Whole>::min() && number <= std::numeric_limits<Whole>::max();
    return fits ? static_cast<Whole>(number) : 0;
}

// A stream takes a sign, digits with at most one point, and an exponent marker with its own sign
// and digits once a digit has been seen; what it took must then be a whole decimal number, or the
// read fails. An overflow fails too; an underflow gives what the conversion gives.
double ReadDouble(std::string_view text) {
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

// Content on the heap grows by doubling, so that text added piece by piece is copied a few times,
// not once per piece; its room is not stored but follows from its size.
std::size_t Room(std::size_t bytes) {
    return std::bit_ceil(std::max<std::size_t>(bytes, 32));
}

}  // namespace

// The links, the name and the content, after the table of virtual functions: a document's worth
// of items is most of its tree.
static_assert(sizeof(XMLItem) == 6 * sizeof(void*));

XMLItem::XMLItem(std::string_view namespaceName, std::string_view kind, XMLItem* parent) : parent_(parent) {
    void* room = ::operator new(sizeof(Name) + namespaceName.size() + kind.size());
    char* bytes = static_cast<char*>(room) + sizeof(Name);
    if (!namespaceName.empty()) std::memcpy(bytes, namespaceName.data(), namespaceName.size());
    if (!kind.empty()) std::memcpy(bytes + namespaceName.size(), kind.data(), kind.size());
    name_ = MarkedPointer<Name const>(new (room)
                                          Name{std::string_view(bytes, namespaceName.size()),
                                               std::string_view(bytes + namespaceName.size(), kind.size())},
                                      false);
    if (parent) parent->Append(this);
}

XMLItem::XMLItem(std::string_view kind, XMLItem* parent) : XMLItem(std::string_view(), kind, parent) {}

XMLItem::XMLItem(InArena, Name const* name, XMLItem* parent) : parent_(parent), name_(name, true) {}

XMLItem::~XMLItem() {
    DestroyChildren();
    FreeContent();
    if (!name_.Marked()) ::operator delete(const_cast<Name*>(name_.Get()));
}

// The children are spliced into one list in document order: each item's children go in right
// after it before it is discarded, so no item is destroyed with children of its own.
void XMLItem::DestroyChildren() noexcept {
    if (!lastChild_) return;
    XMLItem* item = Son();
    lastChild_->brother_ = {};
    lastChild_ = nullptr;
    while (item) {
        if (XMLItem* last = item->lastChild_) {
            XMLItem* first = last->brother_.Get();
            last->brother_ = item->brother_;
            item->brother_ = MarkedPointer<XMLItem>(first, false);
            item->lastChild_ = nullptr;
        }
        XMLItem* next = item->brother_.Get();
        item->Discard();
        item = next;
    }
}

void XMLItem::Discard() noexcept {
    if (name_.Marked())
        this->~XMLItem();
    else
        delete this;
}

void XMLItem::Append(XMLItem* child) {
    if (lastChild_) {
        child->brother_ = lastChild_->brother_;
        lastChild_->brother_ = MarkedPointer<XMLItem>(child, false);
    } else {
        child->brother_ = MarkedPointer<XMLItem>(child, true);
    }
    lastChild_ = child;
}

XMLItem* XMLItem::AddChild(std::unique_ptr<XMLItem> item) {
    XMLItem* added = item.release();
    Append(added);
    return added;
}

XMLItem* XMLItem::ElderBrother() const {
    XMLItem const* at = this;
    while (XMLItem* next = at->brother_.Get()) {
        if (next == this) return at->brother_.Marked() ? nullptr : const_cast<XMLItem*>(at);
        at = next;
    }
    return nullptr;  // not among any children
}

// Each copy is made in the new tree's arena, level by level, without recursion.
std::unique_ptr<XMLItem> XMLItem::Copy() const {
    auto tree = std::make_unique<XMLTree>(Namespace(), Kind());
    tree->SetContent(tree.get(), AttributeRun(), Text());
    std::vector<std::pair<XMLItem const*, XMLItem*>> pending{{this, tree.get()}};
    while (!pending.empty()) {
        auto [original, copy] = pending.back();
        pending.pop_back();
        for (XMLItem* child = original->Son(); child; child = child->Brother()) {
            XMLItem* childCopy = tree->Add(copy, child->Namespace(), child->Kind());
            tree->SetContent(childCopy, child->AttributeRun(), child->Text());
            if (child->lastChild_) pending.emplace_back(child, childCopy);
        }
    }
    tree->Complete();
    return tree;
}

XMLItem* XMLItem::First(std::string_view kind) const {
    for (XMLItem* child = Son(); child; child = child->Brother())
        if (child->Is(kind)) return child;
    return nullptr;
}

XMLItem* XMLItem::Next(std::string_view kind) const {
    for (XMLItem* sibling = Brother(); sibling; sibling = sibling->Brother())
        if (sibling->Is(kind)) return sibling;
    return nullptr;
}

int XMLItem::Descendants() const {
    int count = 0;
    std::vector<XMLItem const*> pending{this};
    while (!pending.empty()) {
        XMLItem const* item = pending.back();
        pending.pop_back();
        for (XMLItem* child = item->Son(); child; child = child->Brother()) {
            ++count;
            if (child->lastChild_) pending.push_back(child);
        }
    }
    return count;
}

int XMLItem::ChildCount() const {
    int count = 0;
    for (XMLItem* child = Son(); child; child = child->Brother()) ++count;
    return count;
}

XMLItem::Content XMLItem::Contents() const {
    char const* at = content_.Get();
    if (!at) return {};
    std::uint32_t attributesSize = packed::ReadLength(at);
    std::uint32_t textSize = packed::ReadLength(at);
    return {std::string_view(at, attributesSize), std::string_view(at + attributesSize, textSize)};
}

std::string_view XMLItem::Text() const {
    return Contents().text;
}

std::string XMLItem::TrimmedText() const {
    return Parser::Trim(std::string(Text()));
}

int XMLItem::TextAsInt() const {
    return ReadWholeNumber<int>(Text());
}

void XMLItem::Replace(std::string_view attributes, std::string_view text, std::string_view more) {
    std::uint32_t attributesSize = packed::Checked(attributes.size());
    std::uint32_t textSize = packed::Checked(text.size() + more.size());
    char* content = static_cast<char*>(::operator new(Room(2 * packed::kWidest + attributesSize + textSize)));
    char* at = packed::WriteWideLength(packed::WriteWideLength(content, attributesSize), textSize);
    for (std::string_view part : {attributes, text, more}) {
        if (!part.empty()) std::memcpy(at, part.data(), part.size());
        at += part.size();
    }
    FreeContent();
    content_ = MarkedPointer<char>(content, true);
}

void XMLItem::FreeContent() noexcept {
    if (content_.Marked()) ::operator delete(content_.Get());
    content_ = {};
}

void XMLItem::AddText(std::string_view text) {
    if (text.empty()) return;
    auto [attributes, old] = Contents();
    std::size_t size = 2 * packed::kWidest + attributes.size() + old.size();
    bool fits =
        content_.Marked() && size + text.size() <= Room(size) && old.size() + text.size() <= packed::kMost;
    if (!fits) return Replace(attributes, old, text);
    char* content = content_.Get();
    std::memcpy(content + size, text.data(), text.size());
    packed::WriteWideLength(content + packed::kWidest, static_cast<std::uint32_t>(old.size() + text.size()));
}

void XMLItem::SetAttributes(char const** pairs) {
    XMLAttributes attributes = Attributes();
    std::vector<XMLAttributes::Entry> entries(attributes.begin(), attributes.end());
    for (; pairs && pairs[0] && pairs[0][0] && pairs[1]; pairs += 2) entries.emplace_back(pairs[0], pairs[1]);
    std::string packed;
    XMLAttributes::Pack(entries, packed);
    Replace(packed, Text());
}

void XMLItem::Set(std::string_view name, std::string_view value) {
    std::string packed(AttributeRun());
    XMLAttributes::Put(packed, name, value);
    Replace(packed, Text());
}

bool XMLItem::Has(std::string_view name) const {
    std::string_view value;
    return XMLAttributes::Find(AttributeRun(), name, value);
}

std::string_view XMLItem::Get(std::string_view name) const {
    std::string_view value;
    return XMLAttributes::Find(AttributeRun(), name, value) ? value : std::string_view();
}

int XMLItem::GetLong(std::string_view name) const {
    return ReadLong(Get(name));
}

int XMLItem::ReadLong(std::string_view text) {
    return ReadWholeNumber<int>(text);
}

unsigned int XMLItem::GetUnsignedLong(std::string_view name) const {
    return ReadWholeNumber<unsigned int>(Get(name));
}

double XMLItem::GetDouble(std::string_view name) const {
    return ReadDouble(Get(name));
}

bool XMLItem::GetBoolean(std::string_view name) const {
    std::string_view value = Get(name);
    if (value.empty() || value == "false" || value == "0") return false;
    if (value == "true" || value == "1") return true;
    return ReadWholeNumber<int>(value) != 0;
}

void XMLItem::ApplyToChildren(Closure const& closure) const {
    for (XMLItem* child = Son(); child;) {
        closure(child);
        child = child->Brother();
    }
}

void XMLItem::ApplyToEach(std::string_view kind, Closure const& closure) const {
    for (XMLItem* child = First(kind); child; child = child->Next(kind)) closure(child);
}

}  // namespace weft
