#include "foundation/data/JsonToken.h"

#include <cctype>
#include <charconv>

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
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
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

JsonToken::JsonToken() : kind_(kError) {}

JsonToken::JsonToken(const std::string& kind, const std::string& text) : kind_(kind), text_(text) {
    if (kind_ == kNumber) number_ = LeadingNumber(text_);
}

JsonToken JsonToken::Error(const std::string& message) {
    return JsonToken(kError, message);
}

std::string JsonToken::Value() const {
    if (!IsString()) return text_;
    std::string value;
    value.reserve(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i) {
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
    if (IsString()) return LeadingNumber(text_);
    return 0;
}

std::string JsonToken::AsSet() const {
    if (!IsArray()) return {};
    std::string set;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0) set.push_back(';');
        set += items_[i].Value();
    }
    return set;
}

JsonToken JsonToken::operator[](int i) const {
    if (!IsArray()) return Error("not an array");
    if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) return Error("array bounds error");
    return items_[static_cast<std::size_t>(i)];
}

JsonToken JsonToken::Get(const std::string& name) const {
    if (!IsObject()) return Error("not an object");
    const auto member = members_.find(name);
    return member == members_.end() ? Error("no such field") : member->second;
}

JsonToken JsonToken::Get(const std::string& name, const std::string& defaultText) const {
    if (IsObject() && !Has(name)) return JsonToken(kString, defaultText);
    return Get(name);
}

bool JsonToken::Has(const std::string& name) const {
    return IsObject() && members_.count(name) > 0;
}

}  // namespace weft
