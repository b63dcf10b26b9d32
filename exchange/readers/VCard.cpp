/*
 * Turns vCard text into a table of properties and fills notes from it. The constructor decodes the
 * text and parses it once; the accessors then search the table and undo escapes as they answer,
 * and For writes their answers to a note. For a text of several cards, ImportAll has Cards cut it
 * up and uses one VCard for each record. Decoding comes before the cutting and parsing, so both
 * work on UTF-8.
 */
#include "exchange/readers/VCard.h"

#include <sstream>
#include <string_view>
#include <utility>

#include "exchange/readers/ImportedText.h"
#include "exchange/readers/RecordNotes.h"
#include "foundation/text/Parser.h"
#include "model/attributes/BuiltInPrototypes.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NodeName.h"
#include "model/nodes/NodeText.h"

namespace weft {

namespace {

char Upper(char c) {
    // Changes ASCII letters only, whatever the locale, so the bytes of other UTF-8 characters stay
    // whole and the text keeps its length.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = Upper(c);
    return upper;
}

bool Contains(std::string_view text, std::string_view part) {
    return Upper(text).find(Upper(part)) != std::string::npos;
}

// The text cut into lines at CR LF, CR or LF: each line with the break that ends it.
std::vector<std::pair<std::string_view, std::string_view>> Lines(std::string_view text) {
    std::vector<std::pair<std::string_view, std::string_view>> lines;
    while (!text.empty()) {
        std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) end = text.size();
        std::size_t breakEnd = end;
        // Takes CR LF as one break: in "a\r\nb" end is 1 and breakEnd 3. A last line without a
        // break gets an empty one, so the pieces joined in order give the text back.
        if (end < text.size()) breakEnd += text.substr(end, 2) == "\r\n" ? 2 : 1;
        lines.emplace_back(text.substr(0, end), text.substr(end, breakEnd - end));
        text.remove_prefix(breakEnd);
    }
    return lines;
}

// The value of the line's CHARSET parameter, empty when it has none.
std::string DeclaredCharset(std::string_view left) {
    std::string const upper = Upper(left);
    std::size_t at = upper.find(";CHARSET=");
    if (at == std::string::npos) return {};
    // Skips the 9 characters of ";CHARSET=". The position found in upper fits left because both
    // have the same length. With no further semicolon the count is huge and substr stops at the
    // end of left.
    at += 9;
    std::string charset(left.substr(at, left.find(';', at) - at));
    return Parser::TrimQuotes(charset);
}

// The card's text as UTF-8: a value whose property declares its charset is read in it, the rest
// as the text's own bytes tell.
std::string Decoded(std::string_view bytes) {
    // Text with a UTF-16 mark goes to Decode whole, since cutting it at single CR or LF bytes
    // would split its two-byte units.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return ImportedText::Decode(bytes);
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // Text that is valid UTF-8 throughout is taken as such, even where a property declares another
    // charset.
    if (ImportedText::IsUTF8(bytes)) return ImportedText::Decode(bytes, ImportedText::Encoding::kUTF8);
    // Detected once over all the bytes, so that lines without a charset are read alike instead of
    // each being judged on its own few bytes.
    ImportedText::Encoding const fallback = ImportedText::Detect(bytes);
    std::string decoded;
    decoded.reserve(bytes.size());
    for (auto [line, ending] : Lines(bytes)) {
        std::size_t const colon = line.find(':');
        std::string const charset =
            colon == std::string_view::npos ? std::string() : DeclaredCharset(line.substr(0, colon));
        if (charset.empty()) {
            decoded += ImportedText::Decode(line, fallback);
        } else {
            decoded += ImportedText::Decode(line.substr(0, colon + 1), fallback);
            decoded += ImportedText::DecodeDeclared(line.substr(colon + 1), charset, fallback);
        }
        decoded += ending;
    }
    return decoded;
}

// A text value with its escapes undone (a backslash before a comma, a semicolon, a backslash or
// an n). A structured value keeps its escaped semicolons, so that a semicolon within a part
// stays apart from those between parts.
std::string Unescaped(std::string const& value, bool structured = false) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        char const c = value[i];
        // A backslash that ends the value has nothing to escape and is kept.
        if (c != '\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        char const next = value[++i];
        // An unknown escape keeps its backslash. In a structured value "Smith\; Co;Sales" stays as
        // it is; otherwise it becomes "Smith; Co;Sales".
        if (next == 'n' || next == 'N')
            text += '\n';
        else if (next == ',' || next == '\\' || (next == ';' && !structured))
            text += next;
        else
            text.append(1, '\\').append(1, next);
    }
    return text;
}

// The whole left side with the property's name, and its group, in capitals.
std::string Key(std::string const& left) {
    std::size_t const name = left.find(';');
    return Upper(std::string_view(left).substr(0, name)) +
           (name == std::string::npos ? "" : left.substr(name));
}

}  // namespace

VCard::VCard(std::string text) : text_(Decoded(text)) {
    std::istringstream in(text_);
    Parse(in);
}

std::vector<std::string> VCard::Cards(std::string const& text) {
    std::vector<std::string> cards;
    std::string const decoded = Decoded(text);
    bool inCard = false;
    for (auto [line, ending] : Lines(decoded)) {
        std::size_t const colon = line.find(':');
        std::string const keyword = Upper(Parser::Trim(std::string(line.substr(0, colon))));
        std::string const value = colon == std::string_view::npos
                                      ? std::string()
                                      : Upper(Parser::Trim(std::string(line.substr(colon + 1))));
        // A BEGIN inside an open card starts another one, and the unfinished card stays in the
        // list as far as it went.
        if (keyword == "BEGIN" && value == "VCARD") {
            cards.emplace_back();
            inCard = true;
        }
        if (!inCard) continue;
        cards.back().append(line).append(ending);
        // Tested after the line is appended, so that the card includes its END line. A card
        // without one runs to the next BEGIN or the end of the text.
        if (keyword == "END" && value == "VCARD") inCard = false;
    }
    return cards;
}

NodeVector VCard::ImportAll(std::string const& text, Node* note) {
    // The pieces are UTF-8 already, so decoding one again does not apply its CHARSET parameters a
    // second time.
    return NotePerRecord<VCard>(Cards(text), note, [](VCard const& record, Node* into) { record.For(into); });
}

// Folded lines (a line that starts with a space or a tab goes on with the one before) are
// joined; lines before the card's BEGIN are not part of it.
void VCard::Parse(std::istream& in) {
    std::string line;
    std::string key;
    bool begun = false;
    while (in.peek() != std::char_traits<char>::eof()) {
        line.clear();
        char c;
        while (in.get(c) && c != '\n' && c != '\r') line += c;
        // CR LF ends a line at the CR and leaves an empty one before the LF. Skipping it without
        // touching key lets a folded line still find its property.
        if (line.empty()) continue;
        if ((line[0] == ' ' || line[0] == '\t') && !key.empty()) {
            // Only the first white space character marks the fold: "555-" followed by " 1234"
            // gives "555-1234".
            properties_[key] += line.substr(1);
            continue;
        }
        std::istringstream parts(line);
        std::string const left = ParseLeft(parts);
        std::string const right = ParseRight(parts);
        // Emptied before the checks below, so that a rejected line does not leave the earlier
        // property open to a later fold.
        key.clear();
        if (left.empty()) continue;
        key = Key(left);
        if (key == "BEGIN") begun = true;
        if (!begun) {
            key.clear();
            continue;
        }
        // Stops at the first card's end; anything after it in the text is not read.
        if (key == "END") return;
        // A repeated left side replaces the earlier value, while the same property with other
        // parameters has its own entry.
        properties_[key] = right;
    }
}

std::string VCard::ParseLeft(std::istream& in) {
    std::string left;
    char c;
    while (in.get(c)) {
        if (c == ':') return left;
        if (c == '\n' || c == '\r') return {};
        // The opening quote is already consumed; QuoteParser reads on from the same stream, so a
        // colon inside the quotes does not end the left side.
        if (c == '"')
            left += QuoteParser(in, '"').Token();
        else
            left += c;
    }
    return left;
}

std::string VCard::ParseRight(std::istream& in) {
    std::string right;
    char c;
    while (in.get(c) && c != '\n' && c != '\r') {
        if (c == '"')
            right += QuoteParser(in, '"').Token();
        else
            right += c;
    }
    return right;
}

std::string VCard::Value(std::string const& key) const {
    auto found = properties_.find(key);
    return found != properties_.end() ? found->second : std::string();
}

bool VCard::IsValid() const {
    // Rests on the BEGIN value alone; a card without END can be valid too.
    return Upper(Parser::Trim(Value("BEGIN"))) == "VCARD";
}

std::string VCard::FullName() const {
    return Unescaped(Value("FN"));
}

std::string VCard::Org() const {
    return Unescaped(Value("ORG"), true);
}

std::string VCard::EMail() const {
    return Unescaped(FirstContaining("EMAIL"));
}

std::string VCard::Telephone() const {
    // The semicolon asks for a key with parameters, with or without a group before the name.
    // Without a preferred number, or when it is empty, the first such key serves.
    std::string preferred = FirstContaining("TEL;", "type=pref");
    return Unescaped(preferred.empty() ? FirstContaining("TEL;") : preferred);
}

std::string VCard::HomeTelephone() const {
    std::string home = FirstContaining("TEL;", "type=HOME");
    return Unescaped(home.empty() ? FirstContaining("TEL;") : home);
}

std::string VCard::Address() const {
    // Stays structured, so that the semicolons between street, town and the other parts can be
    // told from escaped ones within a part.
    return Unescaped(FirstContaining("ADR;"), true);
}

std::string VCard::AIM() const {
    return Unescaped(FirstContaining("X-AIM"));
}

std::string VCard::ABUID() const {
    std::string const raw = FirstContaining("X-ABUID");
    std::string id;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char const c = raw[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        // Unlike in Unescaped, the character after the backslash is taken as it is, even an n or a
        // space; white space that is not escaped is dropped. "12 3\:AB" gives "123:AB".
        if (c == '\\' && i + 1 < raw.size()) {
            id += raw[++i];
            continue;
        }
        id += c;
    }
    return id;
}

std::string VCard::FirstContaining(std::string const& text) const {
    // The map sorts by key, so "EMAIL;type=HOME" comes before "EMAIL;type=WORK" whatever their
    // order in the card. A match with an empty value still ends the search.
    for (auto const& [key, value] : properties_)
        if (Contains(key, text)) return value;
    return {};
}

std::string VCard::FirstContaining(std::string const& text, std::string const& also) const {
    for (auto const& [key, value] : properties_)
        if (Contains(key, text) && Contains(key, also)) return value;
    return {};
}

void VCard::For(Node* note) const {
    if (note == nullptr || !IsValid()) return;
    NodeText text(note);
    // Text already in the note is kept, whereas the name and the attributes below are overwritten,
    // with the empty text where the card lacks the property.
    if (!text.HasText()) text.SetText(Parser::CRLF(text_));
    note->Set("RawData", text_);
    NodeName(note).SetName(FullName());
    note->Set("FullName", FullName());
    note->Set("Email", EMail());
    note->Set("Organization", Org());
    note->Set("Telephone", Telephone());
    note->Set("Address", Address());
    note->Set("AIM", AIM());
    // Without a person prototype in the document, the note itself is given the list of key
    // attributes.
    if (Node* person = BuiltInPrototypes(note->GetHypertext()).HasPersonPrototype())
        NodeFacade(note).SetPrototype(person);
    else
        note->Set("KeyAttributes", "FullName;Organization;Address;Telephone;Email;URL;");
    std::string const id = ABUID();
    if (!id.empty()) note->Set("URL", "addressbook://" + id);
}

}  // namespace weft
