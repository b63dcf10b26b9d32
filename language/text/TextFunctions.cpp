/*
 * Evaluates functions that turn one text into another. AATextFunction::Value fetches the
 * argument's text through the unary base class and hands it to the Transform of the subclass, so
 * most functions here supply only that step. Some encoders do their work here on bytes or UTF-16
 * units; the rest, like the word and case functions, delegate to foundation classes. AALocale
 * differs in changing state shared through STime, and AASubstring overrides Value itself because
 * it takes several arguments.
 */
#include "language/text/TextFunctions.h"

#include <unicode/locid.h>

#include <cstdio>
#include <cstring>

#include "foundation/text/UnicodeString.h"
#include "foundation/time/STime.h"
#include "foundation/transformers/Transformer.h"
#include "foundation/xml/XMLWriter.h"
#include "language/text/CharacterCuts.h"
#include "model/attributes/AttributeType.h"

namespace weft {

namespace {

bool IsASCIILetter(unsigned char c) {
    // Explicit ranges keep the answer independent of the C locale, unlike isalpha, and bytes above
    // 127 are not letters.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

void AppendHex(std::string& out, char const* prefix, unsigned value, char const* suffix) {
    // Room enough even for eight hexadecimal digits: "&#x", the digits, ";" and the closing zero
    // take 13 bytes.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s%x%s", prefix, value, suffix);
    out += buffer;
}

// An ampersand at position starts an entity when letters, digits or "#" follow it up to a
// semicolon.
bool StartsEntity(std::u16string const& text, std::size_t position) {
    std::size_t end = position + 1;
    // The test against 128 has to come before the casts, which keep only the low byte: U+0141
    // would otherwise pass as "A", 0x41.
    while (end < text.size() && text[end] < 128 &&
           (IsASCIILetter(static_cast<unsigned char>(text[end])) ||
            IsDigit(static_cast<unsigned char>(text[end])) || text[end] == '#'))
        ++end;
    // At least one character must stand before the semicolon: "&lt;" and "&#38;" qualify, "&;" and
    // "& b;" do not. The name is not looked up.
    return end > position + 1 && end < text.size() && text[end] == ';';
}

}  // namespace

std::string AATextFunction::Value(Node const* note, MatchList& matches) {
    if (GetArgument() == nullptr) return kFalse;
    return Transform(AAUnaryOperator::Value(note, matches));
}

int AATextFunction::ResultType(Node const*, MatchList&) const {
    return AttributeType::kString;
}

std::string AAURLEncode::Transform(std::string const& text) const {
    static constexpr char kKept[] = "*+-./:?@_";
    std::string encoded;
    // Since %x does not pad, bytes below 16 get the prefix "%0" to reach two digits: a line feed
    // becomes "%0a", a space "%20", and "é" its two bytes "%c3%a9".
    for (char c : text) {
        auto const byte = static_cast<unsigned char>(c);
        // strchr also finds the terminating zero of kKept, so without the test for 0 a zero byte
        // would count as a kept character.
        if (IsASCIILetter(byte) || IsDigit(byte) || (byte != 0 && std::strchr(kKept, c) != nullptr))
            encoded += c;
        else
            AppendHex(encoded, byte < 16 ? "%0" : "%", byte, "");
    }
    return encoded;
}

std::string AAAttributeEncode::Transform(std::string const& text) const {
    return XMLWriter::Escape(text, XMLWriter::Escaping::kEncodedAttribute);
}

std::string AAJSONEncode::Transform(std::string const& text) const {
    return UnicodeString(text).ToJSON();
}

std::string AAEscapeHTML::Transform(std::string const& text) const {
    UnicodeString const unicode(text);
    std::u16string const& units = unicode.UTF16();
    std::string escaped;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char16_t const unit = units[i];
        // The limit is 126 so that the control character 127 becomes a reference as well. What
        // reaches the last branch therefore fits in a char.
        if (unit > 126)
            AppendHex(escaped, "&#x", unit, ";");
        else if (unit == '&')
            escaped += StartsEntity(units, i) ? "&" : "&amp;";
        else if (unit == '<')
            escaped += "&lt;";
        else if (unit == '>')
            escaped += "&gt;";
        else if (unit == '"')
            escaped += "&quot;";
        else
            escaped += static_cast<char>(unit);
    }
    return escaped;
}

std::string AAIDEncode::Transform(std::string const& text) const {
    if (text.empty()) return text;
    std::string id;
    auto const first = static_cast<unsigned char>(text[0]);
    // The first byte is handled apart from the loop because a digit may stand anywhere in the
    // identifier except there.
    if (IsASCIILetter(first) || first == '_') {
        id += text[0];
    } else {
        id += '_';
        if (IsDigit(first)) id += text[0];
    }
    // True when the first byte has already been written as "_", so that the rest of its run adds
    // nothing: " -a" gives "_a", while "9-a" gives "_9_a".
    bool inRun = !IsASCIILetter(first) && !IsDigit(first) && first != '_';
    for (std::size_t i = 1; i < text.size(); ++i) {
        auto const byte = static_cast<unsigned char>(text[i]);
        // An underscore in the text is copied and ends the run, so "a-_b" keeps both and gives
        // "a__b".
        if (IsASCIILetter(byte) || IsDigit(byte) || byte == '_') {
            id += text[i];
            inRun = false;
        } else {
            if (!inRun) id += '_';
            inRun = true;
        }
    }
    return id;
}

std::string AALocale::Transform(std::string const& text) const {
    // The old region must be read before SetRegionCode replaces it. A caller can pass the answer
    // back later to restore it; if none was set, that sets the default locale's name explicitly.
    std::string previous = STime::GetRegionCode();
    if (previous.empty()) previous = icu::Locale::getDefault().getName();
    STime::SetRegionCode(text);
    return previous;
}

std::string AAFirstWord::Transform(std::string const& text) const {
    return TransformerFirstWord()(text);
}

std::string AALastWord::Transform(std::string const& text) const {
    return TransformerLastWord()(text);
}

std::string AAUppercase::Transform(std::string const& text) const {
    return TransformerUpperCase()(text);
}

std::string AALowercase::Transform(std::string const& text) const {
    return TransformerLowerCase()(text);
}

std::string AACapitalize::Transform(std::string const& text) const {
    return TransformerCapitalize()(text);
}

std::string AASubstring::Value(Node const* note, MatchList& matches) {
    AAValue* text = GetArgument();
    if (text == nullptr) return kFalse;
    // The text is itself the first argument, with start and length following it, whereas
    // AADotSubstring finds its text in Left(). Without a start the whole text comes back.
    std::string const whole = text->Value(note, matches);
    AAValue* start = text->GetNextArgument();
    if (start == nullptr) return whole;
    AAValue* length = start->GetNextArgument();
    std::optional<std::int64_t> count;
    if (length != nullptr) count = length->GetNum(note, matches);
    // For "hello", start -3 and length 2, Piece begins at byte 2 and gives "ll".
    return CharacterCuts::Piece(whole, start->GetNum(note, matches), count);
}

int AASubstring::ResultType(Node const*, MatchList&) const {
    return AttributeType::kString;
}

}  // namespace weft
