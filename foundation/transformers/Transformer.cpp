/*
 * Implements the text and note transformers and the factory that picks some of them by name. The
 * word-based ones split at whitespace bytes, while the case changes of whole texts go through
 * UnicodeString. The note transformer asks whatever NoteOriginals is installed at the time of each
 * call.
 */
#include "foundation/transformers/Transformer.h"

#include <algorithm>
#include <cctype>

#include "foundation/text/UnicodeString.h"
#include "foundation/transformers/NoteOriginals.h"

namespace weft {

namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Leading whitespace is skipped; a blank text gives an empty string.
std::string FirstWordOf(std::string const& text) {
    auto begin = std::find_if_not(text.begin(), text.end(), IsSpace);
    return std::string(begin, std::find_if(begin, text.end(), IsSpace));
}

}  // namespace

std::unique_ptr<Transformer> Transformer::Create(std::string const& name) {
    if (name == "lowercase" || name == "case-insensitive") return std::make_unique<TransformerLowerCase>();
    if (name == "last word") return std::make_unique<TransformerLastWord>();
    if (name == "original note") return std::make_unique<TransformerOriginal>();
    return std::make_unique<Transformer>();
}

std::string TransformerLowerCase::operator()(std::string const& text) const {
    return UnicodeString(text).Lowercase().UTF8();
}

std::string TransformerUpperCase::operator()(std::string const& text) const {
    return UnicodeString(text).Uppercase().UTF8();
}

std::string TransformerCapitalize::operator()(std::string const& text) const {
    std::string result;
    auto at = text.begin();
    while (true) {
        auto begin = std::find_if_not(at, text.end(), IsSpace);
        if (begin == text.end()) break;
        at = std::find_if(begin, text.end(), IsSpace);
        std::string word(begin, at);
        unsigned char first = static_cast<unsigned char>(word[0]);
        // Bytes from 0x80 up belong to multi-byte characters and are left alone, since changing
        // one would break the UTF-8.
        if (first < 0x80) word[0] = static_cast<char>(std::toupper(first));
        if (!result.empty()) result += ' ';
        result += word;
    }
    return result;
}

std::string TransformerFirstWord::operator()(std::string const& text) const {
    return FirstWordOf(text);
}

// Reversed byte by byte and back, so that multi-byte characters come out whole.
std::string TransformerLastWord::operator()(std::string const& text) const {
    // "ab cd " reversed is " dc ba"; its first word "dc" turns back into "cd".
    std::string word = FirstWordOf(std::string(text.rbegin(), text.rend()));
    return std::string(word.rbegin(), word.rend());
}

Node* TransformerOriginal::Do(Node* note) const {
    auto originals = NoteOriginals::Installed();
    // The local shared pointer keeps the object alive during the call. A null note comes back as
    // null without a lookup.
    return originals && note ? originals->GetOriginal(note) : note;
}

Node const* TransformerOriginal::Do(Node const* note) const {
    // The cast selects the non-const overload; without it this function would call itself forever.
    return Do(const_cast<Node*>(note));
}

}  // namespace weft
