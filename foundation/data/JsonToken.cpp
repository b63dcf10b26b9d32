/*
 * Holds a JSON value as a kind, a text and, for containers, a separately allocated set of
 * children. The kind is kept as a small index into a table of names, and a number is worked out
 * from the text once, when the token is made. Copying a token copies its whole subtree, while
 * moving passes the children on. Lookups check the kind first and answer an error token when it
 * does not fit, so calls can be chained without tests in between.
 */
#include "foundation/data/JsonToken.h"

#include <cctype>
#include <charconv>
#include <iterator>

namespace weft {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest decimal number at the start of the text after white space (sign, digits, fraction,
// exponent), read without regard to the locale; 0 when there is none or it is out of range.
double LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // The sign is taken off here because from_chars does not accept a leading plus; it is applied
    // again at the end.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    }
    // Catches texts such as "-", "." or "abc", which hold no digit to convert.
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        // The exponent counts only if a digit follows, so "2e+" reads as 2. In full, " -12.5e2kg"
        // converts "12.5e2" and gives -1250.
        if (exponent < text.size() && IsDigit(text[exponent])) {
            for (i = exponent; i < text.size() && IsDigit(text[i]); ++i) {
            }
        }
    }
    double number = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + i, number);
    if (error != std::errc()) return 0;
    return negative ? -number : number;
}

}  // namespace

struct JsonToken::Children {
    std::vector<JsonToken> items;
    std::map<std::string, JsonToken> members;
};

namespace {

// The order must match KindIndex: the constructor turns a position here into the index, and Kind()
// goes the other way.
const std::string* const kKindNames[] = {&JsonToken::kNumber, &JsonToken::kString, &JsonToken::kObject,
                                         &JsonToken::kArray,  &JsonToken::kFalse,  &JsonToken::kTrue,
                                         &JsonToken::kNull,   &JsonToken::kError};

}  // namespace

JsonToken::JsonToken() : kind_(KindIndex::kError) {}

// The kind starts as an error and stays so when no name matches. It has to be settled before
// IsNumber() is asked.
JsonToken::JsonToken(const std::string& kind, const std::string& text)
    : text_(text), kind_(KindIndex::kError) {
    for (std::size_t i = 0; i < std::size(kKindNames); ++i) {
        if (*kKindNames[i] == kind) kind_ = static_cast<KindIndex>(i);
    }
    if (IsNumber()) number_ = LeadingNumber(text_);
}

JsonToken JsonToken::Error(const std::string& message) {
    return JsonToken(kError, message);
}

// Defined here, like the moves below, because the header only declares Children and unique_ptr
// needs the complete type to delete it.
JsonToken::~JsonToken() = default;

JsonToken::JsonToken(const JsonToken& other)
    : text_(other.text_),
      number_(other.number_),
      children_(other.children_ ? std::make_unique<Children>(*other.children_) : nullptr),
      kind_(other.kind_) {}

JsonToken& JsonToken::operator=(const JsonToken& other) {
    // The copy is complete before the old children are released, so a token may be assigned from
    // one inside its own subtree.
    if (this != &other) *this = JsonToken(other);
    return *this;
}

JsonToken::JsonToken(JsonToken&& other) noexcept = default;
JsonToken& JsonToken::operator=(JsonToken&& other) noexcept = default;

const std::string& JsonToken::Kind() const {
    return *kKindNames[static_cast<std::size_t>(kind_)];
}

// Leaves the kind alone: the token must have been made as an array for operator[] and AsSet() to
// use the items.
void JsonToken::Set(std::vector<JsonToken> items) {
    OwnChildren().items = std::move(items);
}

void JsonToken::Set(std::map<std::string, JsonToken> members) {
    OwnChildren().members = std::move(members);
}

const std::vector<JsonToken>& JsonToken::Items() const {
    // Lets a token without children answer a reference without allocating any.
    static const std::vector<JsonToken> none;
    return children_ ? children_->items : none;
}

const std::map<std::string, JsonToken>& JsonToken::Members() const {
    static const std::map<std::string, JsonToken> none;
    return children_ ? children_->members : none;
}

JsonToken::Children& JsonToken::OwnChildren() {
    if (!children_) children_ = std::make_unique<Children>();
    return *children_;
}

std::string JsonToken::Value() const {
    if (!IsString()) return text_;
    std::string value;
    value.reserve(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is. Otherwise the
        // pair is taken together, so a slash stored after a backslash reads as a plain slash.
        if (text_[i] != '\\' || i + 1 == text_.size()) {
            value.push_back(text_[i]);
            continue;
        }
        const char escaped = text_[++i];
        // A backslash-n left in the text reads as a carriage return (13), not a line feed.
        value.push_back(escaped == 't' ? '\t' : escaped == 'n' ? '\r' : escaped);
    }
    return value;
}

double JsonToken::AsNumber() const {
    if (IsNumber()) return number_;
    // Text after the number is ignored, so the string "12px" gives 12.
    if (IsString()) return LeadingNumber(text_);
    return 0;
}

std::string JsonToken::AsSet() const {
    if (!IsArray()) return {};
    std::string set;
    const std::vector<JsonToken>& items = Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) set.push_back(';');
        // Elements go in by their text: ["a","b",3] gives "a;b;3", and a nested array read by the
        // parser adds just the word "array".
        set += items[i].Value();
    }
    return set;
}

JsonToken JsonToken::operator[](int i) const {
    if (!IsArray()) return Error("not an array");
    if (i < 0 || static_cast<std::size_t>(i) >= Length()) return Error("array bounds error");
    return Items()[static_cast<std::size_t>(i)];
}

JsonToken JsonToken::Get(const std::string& name) const {
    if (!IsObject()) return Error("not an object");
    const auto member = Members().find(name);
    return member == Members().end() ? Error("no such field") : member->second;
}

JsonToken JsonToken::Get(const std::string& name, const std::string& defaultText) const {
    // The default covers only a member missing from an object. A member that is null comes back as
    // null, and a token that is not an object still answers an error.
    if (IsObject() && !Has(name)) return JsonToken(kString, defaultText);
    return Get(name);
}

bool JsonToken::Has(const std::string& name) const {
    return IsObject() && Members().count(name) > 0;
}

}  // namespace weft
