/*
 * Reads JSON text from a stream by recursive descent. Token() looks at the first character of a
 * value, puts it back and hands the same stream to the parser for that kind; the array and object
 * parsers make a new JsonParser for each value inside them, which leads back to Token(). Since
 * these parsers are separate objects, they share the nesting depth through a counter kept per
 * thread. Faults come back as error tokens, and only the one for excessive nesting is passed up
 * through the enclosing containers.
 */
#include "foundation/data/JsonParser.h"

#include <cstdint>
#include <string>

namespace weft {

namespace {

// Web-service answers are outside input: nesting deeper than this would only exhaust the stack.
constexpr int kMaxNesting = 256;
thread_local int gNesting = 0;
const char* const kTooDeep = "nesting too deep";

// Counts one Token() call for as long as it runs. The destructor lowers the count on whichever
// return is taken, so a failed parse leaves the thread's counter where it began.
class NestingGuard {
public:
    NestingGuard() { ++gNesting; }
    ~NestingGuard() { --gNesting; }
    bool TooDeep() const { return gNesting > kMaxNesting; }
};

void SkipWhiteSpace(Parser& parser) {
    char c;
    while (parser.NextCharIsSpace()) parser.ReadRaw(&c);
}

// Writes one code point as one to four bytes: 0xE9 becomes C3 A9. The largest surrogate pair gives
// 0x10FFFF, so four bytes are enough for what the string parser passes in.
void AppendUTF8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (code >> 6)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (code >> 12)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (code >> 18)));
        text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Takes an int so that the end-of-stream result of peek() can be passed straight in; it answers -1
// like other non-digits.
int HexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit of up to four hex digits; -1 when fewer follow (the first non-digit stays unread).
int ReadCodeUnit(std::istream& stream) {
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexValue(stream.peek());
        if (digit < 0) return -1;
        stream.get();
        unit = unit * 16 + digit;
    }
    return unit;
}

bool IsHighSurrogate(int unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(int unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Past the limit the rest of the answer stays unread, so each enclosing container gives up too and
// the whole answer is this error rather than whatever the unread text would make of it.
bool IsTooDeep(const JsonToken& token) {
    return token.IsError() && token.Value() == kTooDeep;
}

bool IsNumberCharacter(int c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

}  // namespace

JsonToken JsonParser::Parse() {
    return Token();
}

JsonToken JsonParser::Token() {
    const NestingGuard nesting;
    // The outermost value counts as 1, so 256 nested arrays are read, but a number inside the
    // innermost is at depth 257 and gives the error.
    if (nesting.TooDeep()) return JsonToken::Error(kTooDeep);
    SkipWhiteSpace(*this);
    char c;
    // Characters that cannot start a value are dropped here until one can, so a stray comma before
    // a value does no harm.
    while (ReadRaw(&c)) {
        if (c == '"' || c == '-' || (c >= '0' && c <= '9') || c == '[' || c == '{') {
            // The parsers below expect to read the first character themselves; for a number it is
            // part of the text.
            GetStream().unget();
            if (c == '"') return StringParser(GetStream()).Parse();
            if (c == '[') return ArrayParser(GetStream()).Parse();
            if (c == '{') return ObjectParser(GetStream()).Parse();
            return NumberParser(GetStream()).Parse();
        }
        if (c == 'f' || c == 'n' || c == 't') {
            std::string word(1, c);
            // Three more characters are taken whatever they are, so "nope" is consumed whole and
            // reported as "nope: syntax error".
            for (int i = 0; i < 3 && ReadRaw(&c); ++i) word.push_back(c);
            if (word == "null") return JsonToken(JsonToken::kNull, word);
            if (word == "true") return JsonToken(JsonToken::kTrue, word);
            if (word == "fals") {
                if (ReadRaw(&c)) word.push_back(c);  // taken unseen: "fals?" reads as false
                return JsonToken(JsonToken::kFalse, word);
            }
            return JsonToken::Error(word + ": syntax error");
        }
    }
    return JsonToken::Error("Unexpected end of data");
}

JsonToken JsonParser::StringParser::Parse() {
    char c;
    ReadRaw(&c);  // the opening quote
    std::string text;
    int pendingHigh = -1;  // the first half of a surrogate pair, waiting for its second
    while (ReadRaw(&c)) {
        if (c == '"') return JsonToken(JsonToken::kString, text);
        if (c != '\\') {
            // The two halves of a pair must be adjacent; a character in between drops the waiting
            // half, which then adds nothing to the text.
            pendingHigh = -1;
            text.push_back(c);
            continue;
        }
        if (!ReadRaw(&c)) break;
        if (c != 'u') {
            pendingHigh = -1;
            if (c == 'n') {
                text.push_back('\n');
            } else if (c == 'r') {
                text.push_back('\r');
            } else if (c == 't') {
                text.push_back('\t');
            } else {
                // The backslash stays so that Value() can tell escapes from plain text. An escaped
                // backslash followed by n is stored as two backslashes and n, and reads back as
                // one backslash and n.
                text.push_back('\\');  // resolved by JsonToken::Value()
                text.push_back(c);
            }
            continue;
        }
        // With fewer than four hex digits this is -1 and adds nothing; the digits read are gone,
        // and the character that stopped them is read next as ordinary text.
        const int unit = ReadCodeUnit(GetStream());
        if (IsLowSurrogate(unit) && pendingHigh >= 0) {
            // For D83D followed by DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUTF8(text, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
            pendingHigh = -1;
        } else if (IsHighSurrogate(unit)) {
            pendingHigh = unit;
        } else {
            pendingHigh = -1;
            if (unit == '\\') {
                text += "\\\\";  // left escaped, so Value() reads a plain backslash and not an escape
            } else if (unit >= 0 && !IsLowSurrogate(unit)) {
                AppendUTF8(text, static_cast<std::uint32_t>(unit));
            }
        }
    }
    return JsonToken::Error("error: unterminated string");
}

JsonToken JsonParser::NumberParser::Parse() {
    // Characters are gathered by kind, without checking their order; JsonToken then reads the
    // leading number. "1-2" is taken as one token with the number 1.
    std::string text;
    while (IsNumberCharacter(GetStream().peek())) text.push_back(static_cast<char>(GetStream().get()));
    return JsonToken(JsonToken::kNumber, text);
}

JsonToken JsonParser::ArrayParser::Parse() {
    char c;
    SkipWhiteSpace(*this);
    ReadRaw(&c);  // the opening bracket
    std::vector<JsonToken> items;
    while (good()) {
        SkipWhiteSpace(*this);
        // Tested before an element is read, so both an empty array and a comma before the closing
        // bracket are accepted.
        if (NextCharIs(']')) {
            ReadRaw(&c);
            break;
        }
        // A faulty element is kept as an error token in its place: "[nope,1]" gives two elements,
        // the first an error.
        items.push_back(JsonParser(GetStream()).Parse());
        if (IsTooDeep(items.back())) return std::move(items.back());
        SkipWhiteSpace(*this);
        if (NextCharIs(',')) {
            ReadRaw(&c);
        } else if (!NextCharIs(']')) {
            return JsonToken::Error("missing comma in array");
        }
    }
    JsonToken array(JsonToken::kArray, "array");
    array.Set(std::move(items));
    return array;
}

JsonToken JsonParser::ObjectParser::Parse() {
    char c;
    SkipWhiteSpace(*this);
    ReadRaw(&c);  // the opening brace
    std::map<std::string, JsonToken> members;
    while (true) {
        if (!good()) return JsonToken::Error("unclosed object: expected \"}\" ");
        SkipWhiteSpace(*this);
        if (NextCharIs('}')) {
            ReadRaw(&c);
            break;
        }
        // The key may be a value of another kind, as its Value() becomes the name: {1:2} has a
        // member named "1".
        JsonToken key = JsonParser(GetStream()).Parse();
        if (IsTooDeep(key)) return key;
        SkipWhiteSpace(*this);
        if (!ReadRaw(&c) || c != ':') return JsonToken::Error("expected \":\" ");
        SkipWhiteSpace(*this);
        JsonToken value = JsonParser(GetStream()).Parse();
        if (IsTooDeep(value)) return value;
        // A repeated name replaces the earlier value, so the last one counts.
        members[key.Value()] = std::move(value);
        SkipWhiteSpace(*this);
        if (NextCharIs(',')) ReadRaw(&c);  // a missing comma is tolerated
    }
    JsonToken object(JsonToken::kObject, "object");
    object.Set(std::move(members));
    return object;
}

}  // namespace weft
