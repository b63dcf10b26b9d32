/*
 * Reads RTF into attributed text in one pass over the bytes. Read sends braces, control words and
 * plain bytes to their handlers, while a stack of GroupState holds destination and formatting,
 * copied at '{' and dropped at '}'. Plain bytes wait in pending_ until Flush decodes them in the
 * current code page and Emit passes them on by destination: to the text, a field's instruction or
 * an attachment's name. Whatever may change the state flushes first, or the waiting bytes would
 * take on the new style or code page. Fonts and colours are looked up as words arrive, so their
 * tables have to come before the text that uses them.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "foundation/richtext/CodePages.h"
#include "foundation/richtext/Rtf.h"

namespace weft::platform {

namespace {

// Where the text of a group goes.
enum class Destination { Text, FontTable, ColourTable, ExpandedColourTable, FieldInstruction, Graphic, Skip };

// An entry of the font table. The name stays empty until the entry ends, and SetFont ignores an
// empty one.
struct Font {
    std::string name;
    int codePage = 0;  // 0: the document's
};

// All that a group inherits from the one around it. OpenGroup copies it whole, so changes made
// inside a group vanish when it closes.
struct GroupState {
    Destination destination = Destination::Text;
    TextAttributes attributes;
    // Key into the font table; -1, or a number the table lacks, makes CodePage use the document's
    // page.
    int font = -1;
    int unicodeSkip = 1;  // \ucN: fallback characters after each \uN
    bool hidden = false;
    int field = -1;  // index of the field whose parts this group holds
};

// ASCII only and independent of the locale, unlike std::isalpha: bytes of 0x80 and above must not
// become part of a control word.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Expects a valid code point; Unicode() pairs or replaces surrogates beforehand. 0x2014 becomes E2
// 80 94.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The link target of a field instruction such as HYPERLINK "http://example.com".
std::string LinkOfInstruction(std::string_view instruction) {
    const std::size_t keyword = instruction.find("HYPERLINK");
    if (keyword == std::string_view::npos) return {};
    // 9 is the length of "HYPERLINK".
    std::string_view rest = instruction.substr(keyword + 9);
    const std::size_t open = rest.find('"');
    if (open != std::string_view::npos) {
        const std::size_t close = rest.find('"', open + 1);
        // Without a closing quote the rest of the instruction is the link.
        return std::string(rest.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
    }
    // An unquoted target is the first word after the keyword.
    const std::size_t begin = rest.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    rest = rest.substr(begin);
    return std::string(rest.substr(0, rest.find_first_of(" \t\r\n")));
}

// Reads one RTF text in a single pass; never fails, only stops early at the end of the input.
class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : input_(rtf) {
        // The length 5 is given because the literal contains a NUL, which would otherwise end it;
        // padding NULs after the document thus count as blank. CloseGroup compares with
        // lastContent_ to tell the document's final brace from a stray one.
        const std::size_t last = rtf.find_last_not_of(std::string_view(" \t\r\n\0", 5));
        lastContent_ = last == std::string_view::npos ? 0 : last;
    }

    AttributedString Read() {
        stack_.emplace_back();
        stack_.back().destination = Destination::Skip;  // nothing outside the document's group
        while (position_ < input_.size()) {
            const char c = input_[position_];
            if (c == '{') {
                ++position_;
                OpenGroup();
            } else if (c == '}') {
                ++position_;
                CloseGroup();
            } else if (c == '\\') {
                ReadControl();
            } else if (c == '\r' || c == '\n') {
                // Line ends of the source are mere layout; breaks in the text come from words such
                // as \par or from a backslash before the line end.
                ++position_;
            } else {
                ++position_;
                TextByte(c);
            }
        }
        // Input that stops without its closing brace may leave bytes undecoded.
        Flush();
        return std::move(out_);
    }

private:
    // Each level holds a full copy of the attributes, so the limit bounds the memory that deeply
    // nested input can take.
    static constexpr std::size_t kMaxDepth = 256;

    GroupState& State() { return stack_.back(); }

    void OpenGroup() {
        // Before the copy, since the waiting bytes belong to the outer group.
        Flush();
        if (stack_.size() >= kMaxDepth) {
            // Groups beyond the limit are only counted, so that their closing braces do not pop a
            // state that is kept. Their formatting acts on the deepest kept group.
            ++overflow_;
            return;
        }
        stack_.push_back(stack_.back());
        if (stack_.size() == 2) State().destination = Destination::Text;  // the document's own group
        atGroupStart_ = true;
        swallowPlaceholder_ = false;
        fallbackLeft_ = 0;
    }

    void CloseGroup() {
        Flush();
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        fallbackLeft_ = 0;
        // A stray closing brace before the end would end the document early: keep reading.
        if (stack_.size() <= 1 || (stack_.size() == 2 && position_ <= lastContent_)) return;
        // The last font of a table may lack its ';'. This has to happen before the pop, because
        // EndFontName files the name under the current group's font.
        if (State().destination == Destination::FontTable && !fontName_.empty()) {
            EndFontName();
            fontName_.clear();
        }
        const bool graphic = State().destination == Destination::Graphic;
        // Also before the pop: EndGraphic looks at the enclosing group through the stack.
        if (graphic) EndGraphic();
        stack_.pop_back();
        // Cocoa follows a graphic's group with one character standing for it.
        swallowPlaceholder_ = graphic;
    }

    // Moves position_ only when digits follow, so a lone '-' after a control word remains text.
    int ReadNumber(bool& present) {
        bool negative = false;
        std::size_t p = position_;
        if (p < input_.size() && input_[p] == '-') {
            negative = true;
            ++p;
        }
        long long value = 0;
        present = false;
        while (p < input_.size() && IsDigit(input_[p])) {
            present = true;
            // Digits past this limit are read but not added, so value cannot overflow; it is then
            // cut to the range of int, and its negative fits as well.
            if (value < 100000000000LL) value = value * 10 + (input_[p] - '0');
            ++p;
        }
        if (!present) return 0;
        position_ = p;
        value = std::min<long long>(value, std::numeric_limits<int>::max());
        return static_cast<int>(negative ? -value : value);
    }

    void ReadControl() {
        ++position_;  // the backslash
        // Cleared for whatever follows the brace; only \* needs to know that it came first.
        const bool groupStart = std::exchange(atGroupStart_, false);
        if (position_ >= input_.size()) return;
        const char c = input_[position_];
        if (!IsLetter(c)) {
            ++position_;
            ControlSymbol(c, groupStart);
            return;
        }
        const std::size_t begin = position_;
        // After 32 letters the word is cut and the remaining letters are read as text.
        while (position_ < input_.size() && IsLetter(input_[position_]) && position_ - begin < 32)
            ++position_;
        const std::string_view word = input_.substr(begin, position_ - begin);
        bool hasParameter = false;
        const int parameter = ReadNumber(hasParameter);
        // One space after a word ends it and is not text; a second one is.
        if (position_ < input_.size() && input_[position_] == ' ') ++position_;
        // Handled before the fallback test, because the raw bytes that follow may look like braces
        // or backslashes and have to be jumped in either case. A length beyond the input stops at
        // its end.
        if (word == "bin") {
            Flush();
            const std::size_t skip = hasParameter && parameter > 0 ? static_cast<std::size_t>(parameter) : 0;
            position_ = std::min(input_.size(), position_ + skip);
            return;
        }
        // A whole control word counts as one fallback character and has no effect then.
        if (SkippingFallback()) return;
        Flush();
        ControlWord(word, hasParameter, parameter);
    }

    // After \uN the next \ucN characters are the fallback for readers without Unicode.
    bool SkippingFallback() {
        if (fallbackLeft_ == 0) return false;
        --fallbackLeft_;
        return true;
    }

    void ControlSymbol(char c, bool groupStart) {
        // Handled before the fallback test below, since TextByte makes that test itself and the
        // escape must count once only.
        if (c == '\'') {
            if (position_ + 2 <= input_.size()) {
                const auto hex = [](char h) -> int {
                    if (IsDigit(h)) return h - '0';
                    if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                    if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                    return -1;
                };
                const int high = hex(input_[position_]);
                const int low = hex(input_[position_ + 1]);
                if (high >= 0 && low >= 0) {
                    position_ += 2;
                    // The byte joins pending_ without a flush, so a character of several bytes
                    // stays together: \'82\'a0 in code page 932 is decoded as the single character
                    // U+3042.
                    TextByte(static_cast<char>(high * 16 + low));
                }
            }
            return;
        }
        // An escaped symbol also counts as one fallback character.
        if (SkippingFallback()) return;
        switch (c) {
            case '\\':
            case '{':
            case '}':
                TextByte(c);
                break;
            case '~':
                EmitUnicode(0xA0);
                break;
            case '_':
                EmitUnicode(0x2011);
                break;
            // A backslash before a line end means the same as \par. Before CR LF the CR makes the
            // break, and Read then passes over the LF.
            case '\n':
            case '\r':
                EmitUnicode('\n');
                break;
            case '-':
                EmitUnicode(0xAD);
                break;
            case '*':
                // Marks a destination to skip when unknown, but only as a group's first word.
                Flush();
                // Kept for the next control word, which takes and clears it.
                starred_ = groupStart;
                atGroupStart_ = groupStart;
                break;
            default:
                break;  // \| and the like show nothing
        }
    }

    void TextByte(char c) {
        // Text before a \* means that the \* no longer opens the group.
        atGroupStart_ = false;
        if (SkippingFallback()) return;
        GroupState& state = State();
        switch (state.destination) {
            case Destination::FontTable:
                // A semicolon ends each name, whether the fonts have groups of their own or follow
                // one another in a single one.
                if (c == ';') {
                    EndFontName();
                    fontName_.clear();
                } else {
                    fontName_ += c;
                }
                return;
            case Destination::ColourTable:
                if (c == ';') {
                    // An entry without components is stored as none:
                    // "\colortbl;\red255\green0\blue0;" gives none at index 0 and red at index 1.
                    colours_.push_back(pendingColour_);
                    pendingColour_.reset();
                }
                return;
            case Destination::ExpandedColourTable:
                if (c == ';') EndExpandedColour();
                return;
            case Destination::Skip:
                return;
            default:
                // Only the first text byte after the graphic's group is dropped; a later 0xAC is
                // an ordinary character of the code page.
                if (state.destination == Destination::Text && c == static_cast<char>(0xAC) &&
                    swallowPlaceholder_) {
                    swallowPlaceholder_ = false;
                    return;
                }
                swallowPlaceholder_ = false;
                pending_ += c;
        }
    }

    int CodePage() {
        const GroupState& state = State();
        const auto font = fonts_.find(state.font);
        // A font's own page comes before the document's; 0 means that the font names none.
        if (font != fonts_.end() && font->second.codePage != 0) return font->second.codePage;
        return documentCodePage_;
    }

    // Decodes the bytes waiting in the current code page and sends them where they belong.
    void Flush() {
        if (pending_.empty()) return;
        // All waiting bytes are decoded at once, so that a character of several bytes is not
        // split.
        std::string text = decoder_.Decode(CodePage(), pending_);
        pending_.clear();
        Emit(text);
    }

    void EmitUnicode(char32_t c) {
        // Bytes read earlier have to reach the output before this character.
        Flush();
        std::string text;
        AppendUtf8(text, c);
        swallowPlaceholder_ = false;
        Emit(text);
    }

    void Emit(std::string text) {
        // Text arriving while a first half waits shows that the pair is broken, so U+FFFD goes in
        // front of it.
        if (highSurrogate_ != 0) {
            // The first half of a pair whose second half never came.
            highSurrogate_ = 0;
            text.insert(0, "\xEF\xBF\xBD");
        }
        GroupState& state = State();
        switch (state.destination) {
            case Destination::Text:
                // Hidden text is dropped only here, so control words within it still work.
                if (!state.hidden) out_.Append(text, state.attributes);
                break;
            case Destination::FieldInstruction:
                // The instruction may arrive in several parts and is collected until \fldrslt
                // reads it.
                if (state.field >= 0) fields_[static_cast<std::size_t>(state.field)] += text;
                break;
            case Destination::Graphic:
                if (graphic_) graphic_->fileName += text;
                break;
            // Text decoded inside tables or skipped groups goes nowhere.
            default:
                break;
        }
    }

    void StartGraphic() {
        State().destination = Destination::Graphic;
        graphic_ = std::make_shared<Attachment>();
        graphicAttributes_ = State().attributes;
    }

    void EndGraphic() {
        // An inner group inherits the Graphic destination, so its closing brace may already have
        // ended the graphic.
        if (!graphic_) return;
        const auto last = graphic_->fileName.find_last_not_of(" \t\r\n");
        graphic_->fileName.erase(last == std::string::npos ? 0 : last + 1);
        // Whether the attachment shows is up to the enclosing group. The index is in range because
        // CloseGroup returns early when the stack holds one entry.
        if (!stack_[stack_.size() - 2].hidden) out_.AppendAttachment(std::move(graphic_), graphicAttributes_);
        // Needed for a hidden graphic, which has not been moved away.
        graphic_.reset();
    }

    void EndFontName() {
        std::string name = fontName_;
        const auto last = name.find_last_not_of(" \t");
        name.erase(last == std::string::npos ? 0 : last + 1);
        // Once trailing blanks are gone a blank name is empty; std::min then turns the npos of the
        // search into a valid position.
        name.erase(0, std::min(name.size(), name.find_first_not_of(" \t")));
        // A name read before any \f has no number to be filed under and is dropped. Callers clear
        // fontName_ themselves.
        if (State().font >= 0) fonts_[State().font].name = decoder_.Decode(1252, name);
    }

    // The order of the tests matters. Known destinations come before the test of starred, or
    // \*\expandedcolortbl and \*\fldinst would be skipped as unknown. The table and graphic
    // branches return before the formatting words, so what stands in them does not change the
    // text's style.
    void ControlWord(std::string_view word, bool hasParameter, int parameter) {
        GroupState& state = State();
        // The star applies only to the word right after it, so it is cleared whatever that word
        // is.
        const bool starred = std::exchange(starred_, false);
        TextAttributes& a = state.attributes;
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParameter || parameter != 0;
        // Distances come in twentieths of a point: \li720 is 36 points.
        const double points = parameter / 20.0;

        // Destinations.
        if (word == "fonttbl") {
            state.destination = Destination::FontTable;
            // Until the first \f of the table there is no entry for charsets or names to go to.
            state.font = -1;
            return;
        }
        if (word == "colortbl") {
            state.destination = Destination::ColourTable;
            return;
        }
        if (word == "expandedcolortbl") {
            state.destination = Destination::ExpandedColourTable;
            return;
        }
        if (state.destination == Destination::ExpandedColourTable) {
            if (word == "c" && hasParameter) expandedComponents_.push_back(parameter);
            if (word == "csgray") expandedGray_ = true;
            return;
        }
        if (word == "field") {
            fields_.emplace_back();
            // Inner groups inherit this index, which is how \fldinst and \fldrslt, each in its own
            // group, find the same instruction. An index stays valid when a nested field makes
            // fields_ grow.
            state.field = static_cast<int>(fields_.size() - 1);
            return;
        }
        if (word == "fldinst") {
            state.destination = Destination::FieldInstruction;
            return;
        }
        if (word == "fldrslt") {
            state.destination = Destination::Text;
            if (state.field >= 0) {
                const std::string link = LinkOfInstruction(fields_[static_cast<std::size_t>(state.field)]);
                // Set on this group's attributes only, so the link ends with the result's closing
                // brace.
                if (!link.empty()) a.link = link;
            }
            return;
        }
        if (word == "NeXTGraphic") {
            StartGraphic();
            return;
        }
        // Other words are ignored here; the file name comes as text through Emit.
        if (state.destination == Destination::Graphic) {
            if (word == "width" && graphic_) graphic_->width = points;
            if (word == "height" && graphic_) graphic_->height = points;
            return;
        }
        // A shape's own text shows; its properties and drawn fallback (\shprslt) do not.
        if (word == "shpinst") return;
        if (word == "shprslt" || word == "sp") {
            state.destination = Destination::Skip;
            return;
        }
        // Groups inside inherit Skip, so their text is left out as well.
        if (starred || IsSkippedDestination(word)) {
            state.destination = Destination::Skip;
            return;
        }
        if (state.destination == Destination::FontTable) {
            if (word == "f") {
                // A new \f also ends a previous name that had no ';', and has to do so while
                // state.font is still the old number.
                if (!fontName_.empty()) EndFontName();
                fontName_.clear();
                state.font = parameter;
                // Creates the entry, so that the font is known even if no name follows.
                fonts_[parameter];
            } else if (word == "fcharset" && state.font >= 0) {
                // May store 0, which leaves the font with the document's page.
                fonts_[state.font].codePage = CodePageDecoder::CodePageOfCharset(parameter);
            } else if (word == "cpg" && state.font >= 0 && parameter > 0) {
                fonts_[state.font].codePage = parameter;
            }
            return;
        }
        if (state.destination == Destination::ColourTable) {
            // Multiplying by 257 stretches 0 to 255 exactly over 16 bits: 255 gives 65535.
            const auto component = static_cast<uint16_t>(std::clamp(parameter, 0, 255) * 257);
            // From the first component on the entry is a real colour, so "\red0\green0\blue0;" is
            // not taken for an empty one.
            if (!pendingColour_) pendingColour_ = PColor();
            if (word == "red")
                *pendingColour_ = PColor(component, pendingColour_->Green(), pendingColour_->Blue());
            if (word == "green")
                *pendingColour_ = PColor(pendingColour_->Red(), component, pendingColour_->Blue());
            if (word == "blue")
                *pendingColour_ = PColor(pendingColour_->Red(), pendingColour_->Green(), component);
            return;
        }

        // Characters.
        if (word == "par" || word == "line" || word == "row" || word == "nestrow" || word == "sect" ||
            word == "page") {
            EmitUnicode('\n');
        } else if (word == "tab" || word == "cell" || word == "nestcell") {
            // Tables become plain lines: a tab at the end of each cell and a line feed at the end
            // of each row.
            EmitUnicode('\t');
        } else if (word == "u" && hasParameter) {
            Unicode(parameter);
        } else if (word == "emdash") {
            EmitUnicode(0x2014);
        } else if (word == "endash") {
            EmitUnicode(0x2013);
        } else if (word == "lquote") {
            EmitUnicode(0x2018);
        } else if (word == "rquote") {
            EmitUnicode(0x2019);
        } else if (word == "ldblquote") {
            EmitUnicode(0x201C);
        } else if (word == "rdblquote") {
            EmitUnicode(0x201D);
        } else if (word == "bullet") {
            EmitUnicode(0x2022);
        } else if (word == "emspace") {
            EmitUnicode(0x2003);
        } else if (word == "enspace") {
            EmitUnicode(0x2002);
        }
        // Document.
        else if (word == "ansicpg" && parameter > 0) {
            // \ansi needs no case of its own, since 1252 is the starting value.
            documentCodePage_ = parameter;
        } else if (word == "mac") {
            documentCodePage_ = 10000;
        } else if (word == "pc") {
            documentCodePage_ = 437;
        } else if (word == "pca") {
            documentCodePage_ = 850;
        } else if (word == "uc" && hasParameter) {
            state.unicodeSkip = std::clamp(parameter, 0, 16);
        } else if (word == "deff" && hasParameter) {
            defaultFont_ = parameter;
            // \deff usually precedes the font table, so the name is often not found yet. The
            // number still counts: CodePage looks it up when bytes are decoded, and \plain selects
            // the font again.
            SetFont(state, parameter);
        }
        // Character formatting.
        else if (word == "plain") {
            // \plain resets character formatting only. The link comes from the field and the
            // paragraph settings from \pard, so both are carried over the reset.
            const std::string link = a.link;
            const ParagraphStyle paragraph = a.paragraph;
            a = TextAttributes();
            a.link = link;
            a.paragraph = paragraph;
            state.hidden = false;
            SetFont(state, defaultFont_);
        } else if (word == "f" && hasParameter) {
            SetFont(state, parameter);
        } else if (word == "fs" && hasParameter) {
            // Given in half points: \fs24 is 12 points. Zero or less leaves the size as it was.
            if (parameter > 0) a.fontSize = parameter / 2.0;
        } else if (word == "b") {
            a.bold = on;
        } else if (word == "i") {
            a.italic = on;
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulth") {
            a.underline = on;
        } else if (word == "ulnone") {
            a.underline = false;
        } else if (word == "strike" || word == "striked") {
            a.strikethrough = on;
        } else if (word == "v") {
            // Kept in the group's state, so hiding ends with the group even without \v0.
            state.hidden = on;
        } else if (word == "cf" && hasParameter) {
            a.colour = ColourAt(parameter);
        } else if ((word == "cb" || word == "highlight") && hasParameter) {
            a.highlight = ColourAt(parameter);
        }
        // Paragraph formatting.
        else if (word == "pard") {
            // Drops the tab stops too, so the \tx words after it start a new list.
            a.paragraph = ParagraphStyle();
        } else if (word == "ql") {
            a.paragraph.alignment = TextAlignment::Left;
        } else if (word == "qc") {
            a.paragraph.alignment = TextAlignment::Center;
        } else if (word == "qr") {
            a.paragraph.alignment = TextAlignment::Right;
        } else if (word == "qj") {
            a.paragraph.alignment = TextAlignment::Justified;
        } else if (word == "sb") {
            a.paragraph.spaceBefore = points;
        } else if (word == "sa") {
            a.paragraph.spaceAfter = points;
        } else if (word == "sl") {
            a.paragraph.lineSpacing = points > 0 ? points : 0;
        } else if (word == "slmult" && parameter != 0) {
            // Undoes the \sl before it: \sl360\slmult1 first sets 18 points and then 0.
            a.paragraph.lineSpacing = 0;  // a multiple of the line height, not extra space
        } else if (word == "fi") {
            a.paragraph.firstLineIndent = points;
        } else if (word == "li") {
            a.paragraph.headIndent = points;
        } else if (word == "ri") {
            a.paragraph.tailIndent = points;
        } else if (word == "tx" && hasParameter) {
            a.paragraph.tabStops.push_back(points);
        }
    }

    // None for the reader's own colour (index 0, or one the table lacks).
    std::optional<PColor> ColourAt(int index) const {
        // The sign is tested first, because the cast would turn a negative index into a huge one.
        if (index < 0 || static_cast<std::size_t>(index) >= colours_.size()) return std::nullopt;
        return colours_[static_cast<std::size_t>(index)];
    }

    // An entry of the expanded table gives the alpha of the plain table's colour of the same
    // index, in units of 1/100000, after its components (one for grey, three otherwise). The
    // plain table's components stand: the expanded ones may be in another colour space.
    void EndExpandedColour() {
        // Counted even for an entry that changes nothing, so that both tables stay in step.
        const std::size_t index = expandedIndex_++;
        // Taking the components also empties the list for the next entry, as the exchange of the
        // grey flag does.
        const std::vector<int> c = std::exchange(expandedComponents_, {});
        const std::size_t alphaAt = std::exchange(expandedGray_, false) ? 1 : 3;
        // Entries without an alpha, and those whose plain colour is missing or none, change
        // nothing. With \cssrgb\c100000\c0\c0\c50000 the alpha is the fourth component and gives
        // 0.5.
        if (index >= colours_.size() || !colours_[index] || c.size() <= alphaAt) return;
        colours_[index]->SetAlpha(std::clamp(c[alphaAt], 0, 100000) / 100000.0);
    }

    void SetFont(GroupState& state, int font) {
        // Stored even when the table lacks the font, since the code page is looked up later; the
        // family then stays as it was.
        state.font = font;
        const auto found = fonts_.find(font);
        if (found != fonts_.end() && !found->second.name.empty())
            state.attributes.fontFamily = found->second.name;
    }

    void Unicode(int parameter) {
        char32_t c = static_cast<char32_t>(parameter < 0 ? parameter + 65536 : parameter) & 0xFFFF;
        if (c >= 0xD800 && c <= 0xDBFF) {
            Flush();
            if (highSurrogate_ != 0) EmitUnicode(0xFFFD);
            highSurrogate_ = c;
        } else {
            if (c >= 0xDC00 && c <= 0xDFFF) {
                // 0xD83D followed by 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A second
                // half on its own becomes U+FFFD.
                c = highSurrogate_ ? 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00) : 0xFFFD;
                // Cleared before the character goes out, or Emit would take the pair for a broken
                // one.
                highSurrogate_ = 0;
            }
            EmitUnicode(c);
        }
        fallbackLeft_ = State().unicodeSkip;
    }

    // Destinations that may come without \*; unlisted, their contents would show as text.
    static bool IsSkippedDestination(std::string_view word) {
        static constexpr std::string_view kSkipped[] = {"stylesheet",
                                                        "info",
                                                        "pict",
                                                        "object",
                                                        "nonesttables",
                                                        "annotation",
                                                        "atnid",
                                                        "atnauthor",
                                                        "xe",
                                                        "tc",
                                                        "txe",
                                                        "listtable",
                                                        "listoverridetable",
                                                        "revtbl",
                                                        "rsidtbl",
                                                        "generator",
                                                        "themedata",
                                                        "colorschememapping",
                                                        "latentstyles",
                                                        "datastore",
                                                        "xmlnstbl",
                                                        "pgdsctbl",
                                                        "filetbl",
                                                        "private",
                                                        "nonshppict",
                                                        "fldtype",
                                                        "bkmkstart",
                                                        "bkmkend"};
        return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
    }

    // Only a view: the input has to outlive the reader, which ReadRtf ensures by using it within
    // one expression.
    std::string_view input_;
    std::size_t position_ = 0;
    std::size_t lastContent_ = 0;  // offset of the input's last byte that is not white space
    std::vector<GroupState> stack_;
    std::size_t overflow_ = 0;  // groups opened beyond the depth kept
    AttributedString out_;
    std::string pending_;  // bytes of the current code page not yet decoded
    CodePageDecoder decoder_;
    int documentCodePage_ = 1252;
    int defaultFont_ = 0;
    std::map<int, Font> fonts_;
    std::string fontName_;
    std::vector<std::optional<PColor>> colours_;
    // None until a component word arrives; a ';' stores it and starts afresh.
    std::optional<PColor> pendingColour_;
    std::size_t expandedIndex_ = 0;
    std::vector<int> expandedComponents_;
    bool expandedGray_ = false;
    // The instructions of all fields in the order they were opened; GroupState::field points into
    // it by index.
    std::vector<std::string> fields_;
    // Null when no graphic is being read.
    std::shared_ptr<Attachment> graphic_;
    TextAttributes graphicAttributes_;
    bool starred_ = false;
    bool atGroupStart_ = false;
    bool swallowPlaceholder_ = false;
    int fallbackLeft_ = 0;
    // First half of a surrogate pair waiting for its second; 0 when none waits.
    char32_t highSurrogate_ = 0;
};

}  // namespace

std::optional<AttributedString> ReadRtf(std::string_view rtf) {
    const std::size_t start = rtf.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || rtf.substr(start, 5) != "{\\rtf") return std::nullopt;
    // Leading white space is cut off, so the reader starts at the document's own brace.
    return RtfReader(rtf.substr(start)).Read();
}

std::string PlainTextOfRtf(std::string_view rtf) {
    const std::optional<AttributedString> text = ReadRtf(rtf);
    return text ? text->Text() : std::string();
}

}  // namespace weft::platform
