/*
 * Turns HTML into styled text in one forward pass, without building a tree. Reader::Read splits
 * the page into tags and text: Tag keeps the stack of open styling elements, and Emit adds text to
 * text_ in the style on top of that stack, noting byte ranges of equal style as pieces. Block tags
 * go through BreakLine, which may take spaces back off the end of text_ and so has to shorten the
 * pieces too. Finish trims the whole and turns the pieces into runs. Nothing resets a Reader, so
 * ReadHTML makes a new one for each page, after reducing line ends to line feeds.
 */
#include "foundation/richtext/HtmlReader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace weft::platform {

namespace {
// The look of text no element styles, and of each heading level, as browsers show them.
constexpr double kBodySize = 12;
// Indexed by the heading's digit less one: h1 gives 24 and h6 gives 8.
constexpr double kHeadingSizes[] = {24, 18, 14, 12, 10, 8};

// Works byte by byte and keeps the length, so offsets found in the lowered copy also hold in the
// original; AttributeOf relies on this.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// The no-break space is not in the list, so a decoded &nbsp; is neither collapsed nor trimmed.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

void AppendUTF8(std::string& out, std::uint32_t code) {
    // Zero, surrogates and values past the last code point become U+FFFD, which keeps the output
    // valid UTF-8.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes the entity starting at html[i] ('&') onto out; false when it is none.
bool DecodeEntity(std::string_view html, std::size_t& i, std::string& out) {
    static const std::map<std::string, std::uint32_t, std::less<>> named = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    std::size_t end = html.find(';', i);
    // The ';' has to come within ten bytes of the '&', so a bare ampersand is not joined to a
    // distant semicolon. The limit also leaves at most eight digits for a numeric entity, which
    // fit 32 bits.
    if (end == std::string_view::npos || end - i > 10) return false;
    std::string name(html.substr(i + 1, end - i - 1));
    std::uint32_t code = 0;
    if (!name.empty() && name[0] == '#') {
        bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        std::string digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        char* stop = nullptr;
        code = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), &stop, hex ? 16 : 10));
        // All the characters must be digits of the base: "&#12x;" is no entity and stays as text.
        if (*stop != '\0') return false;
    } else {
        auto found = named.find(name);
        if (found == named.end()) return false;
        code = found->second;
    }
    // A page's line ends are line feeds, however they were written.
    AppendUTF8(out, code == '\r' ? '\n' : code);
    // Left on the ';' rather than after it, because the loops of both callers step on by one
    // themselves. When false is returned, i is unchanged.
    i = end;
    return true;
}

// The value of one attribute in a tag's text (already lower-cased names, original values).
std::string AttributeOf(std::string_view tag, std::string_view name) {
    std::string lower = Lower(tag);
    for (std::size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
        // The name has to follow white space, so the "href" inside "data-href" does not count.
        if (at == 0 || !IsSpace(lower[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        // Without '=' next this is a longer name or one without a value: looking for "href" passes
        // over "hreflang=" and searches on.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size()) return {};
        char quote = tag[i];
        std::size_t end = 0;
        if (quote == '"' || quote == '\'') {
            end = tag.find(quote, ++i);
            // A value whose closing quote is missing runs to the end of the tag.
            if (end == std::string_view::npos) end = tag.size();
        } else {
            end = i;
            while (end < tag.size() && !IsSpace(tag[end]) && tag[end] != '/') ++end;
        }
        std::string value;
        std::string_view raw = tag.substr(i, end - i);
        // An '&' that starts no entity is kept as it is, so "?a=1&b=2" comes through unchanged.
        for (std::size_t k = 0; k < raw.size(); ++k)
            if (raw[k] != '&' || !DecodeEntity(raw, k, value)) value += raw[k];
        return value;
    }
    return {};
}

// One open element that styles its content.
struct OpenElement {
    std::string name;
    // The complete style inside the element, with what it inherited already in it; popping the
    // element is therefore enough to restore the outer style.
    TextAttributes attributes;
};

class Reader {
public:
    AttributedString Read(std::string_view html) {
        for (std::size_t i = 0; i < html.size(); ++i) {
            char c = html[i];
            if (c == '<') {
                std::size_t end = html.find('>', i);
                // A '<' with no '>' after it ends the reading; the text gathered so far is still
                // finished and returned.
                if (end == std::string_view::npos) break;
                Tag(html.substr(i + 1, end - i - 1));
                i = end;
                continue;
            }
            // Tested after the tag branch, because only a closing tag can end the skipping.
            if (!skipping_.empty()) continue;
            if (IsSpace(c) && !Preformatted()) {
                // White space is only remembered here and comes out as one space before the next
                // text, in the style open by then. At the start of the text or of a line it is
                // dropped.
                pendingSpace_ = !text_.empty() && text_.back() != '\n';
                continue;
            }
            if (pendingSpace_) Emit(" ");
            pendingSpace_ = false;
            std::string piece;
            // When no entity is decoded, the '&' falls through and is emitted as ordinary text;
            // stop starts one past it, so the loop still advances.
            if (c == '&' && DecodeEntity(html, i, piece)) {
                Emit(piece);
                continue;
            }
            std::size_t stop = i + 1;
            while (stop < html.size() && html[stop] != '<' && html[stop] != '&' && !IsSpace(html[stop]))
                ++stop;
            Emit(html.substr(i, stop - i));
            // The loop's own step then lands on stop, the first byte not yet emitted.
            i = stop - 1;
        }
        return Finish();
    }

private:
    bool Preformatted() const {
        // The whole stack is searched, since text in a <b> within a <pre> is preformatted too.
        return std::any_of(open_.begin(), open_.end(), [](OpenElement const& e) { return e.name == "pre"; });
    }

    TextAttributes Current() const { return open_.empty() ? Body() : open_.back().attributes; }

    static TextAttributes Body() {
        TextAttributes body;
        body.fontFamily = "Times";
        body.fontSize = kBodySize;
        return body;
    }

    void Tag(std::string_view tag) {
        bool closing = !tag.empty() && tag[0] == '/';
        std::size_t nameStart = closing ? 1 : 0;
        std::size_t nameEnd = nameStart;
        while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd]))) ++nameEnd;
        std::string name = Lower(tag.substr(nameStart, nameEnd - nameStart));
        // While content is left out, only the closing tag of the same name counts. In
        // "<head><title>x</title></head>" the inner tags are ignored and reading resumes after
        // </head>.
        if (!skipping_.empty()) {
            if (closing && name == skipping_) skipping_.clear();
            return;
        }
        static const std::set<std::string> hidden = {"script", "style", "head", "title", "noscript"};
        bool selfClosing = !tag.empty() && tag.back() == '/';
        if (!closing && hidden.contains(name) && !selfClosing) {
            skipping_ = name;
            return;
        }
        static const std::set<std::string> blocks = {
            "p",  "div", "br",    "li",         "tr",  "h1",      "h2",      "h3",     "h4",     "h5", "h6",
            "ul", "ol",  "table", "blockquote", "pre", "section", "article", "header", "footer", "hr"};
        // Opening and closing tags both break the line, yet "</p><p>" gives a single line feed,
        // since BreakLine adds none after another.
        if (blocks.contains(name)) BreakLine();
        if (closing) {
            Close(name);
            return;
        }
        // A self-closing tag has no content to style, and pushing it would leave it open; a
        // block's line break has been made by now.
        if (selfClosing) return;
        TextAttributes attributes = Current();
        // Elements that style nothing are not pushed, so open_ holds only those that change the
        // look.
        if (!Style(name, tag, attributes)) return;
        open_.push_back({name, std::move(attributes)});
    }

    // Sets what the element changes; false for an element that styles nothing.
    static bool Style(std::string const& name, std::string_view tag, TextAttributes& attributes) {
        if (name == "b" || name == "strong") {
            attributes.bold = true;
        } else if (name == "i" || name == "em" || name == "cite" || name == "var") {
            attributes.italic = true;
        } else if (name == "u" || name == "ins") {
            attributes.underline = true;
        } else if (name == "s" || name == "strike" || name == "del") {
            attributes.strikethrough = true;
        } else if (name == "pre" || name == "code" || name == "tt" || name == "kbd" || name == "samp") {
            attributes.fontFamily = "Courier";
        } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
            attributes.bold = true;
            // For "h2" the index is 1 and the size 18.
            attributes.fontSize = kHeadingSizes[name[1] - '1'];
        } else if (name == "a") {
            attributes.link = AttributeOf(tag, "href");
            // An anchor without a target, such as one that only names a place, is treated as
            // unstyled.
            if (attributes.link.empty()) return false;
        } else {
            return false;
        }
        return true;
    }

    // Closes the element and any left open inside it; a stray closing tag closes nothing.
    void Close(std::string const& name) {
        auto found =
            std::find_if(open_.rbegin(), open_.rend(), [&](OpenElement const& e) { return e.name == name; });
        if (found == open_.rend()) return;
        // base() of a reverse iterator points one past its element, so std::prev gives the element
        // itself.
        open_.erase(std::prev(found.base()), open_.end());
    }

    // The order matters: trailing spaces go first, then pieces that now start at or past the end,
    // and the last one left is cut to the text, so that no piece reaches beyond text_. The line
    // feed is added afterwards and belongs to no piece yet. An empty text gets none.
    void BreakLine() {
        while (!text_.empty() && text_.back() == ' ') text_.pop_back();
        while (!pieces_.empty() && pieces_.back().start >= text_.size()) pieces_.pop_back();
        if (!pieces_.empty()) pieces_.back().end = std::min(pieces_.back().end, text_.size());
        if (!text_.empty() && text_.back() != '\n') text_ += '\n';
        pendingSpace_ = false;
    }

    void Emit(std::string_view piece) {
        text_ += piece;
        TextAttributes attributes = Current();
        // Text in the same style as the last piece extends it, which also takes in a line feed
        // added in between; otherwise a new piece starts at the new text.
        if (!pieces_.empty() && pieces_.back().attributes == attributes)
            pieces_.back().end = text_.size();
        else
            pieces_.push_back({text_.size() - piece.size(), text_.size(), std::move(attributes)});
    }

    // Trims the text and builds the runs over what is left. Line breaks belong to no piece
    // and take the style of the text before them.
    AttributedString Finish() {
        std::size_t first = text_.find_first_not_of(" \n");
        std::size_t last = text_.find_last_not_of(" \n");
        AttributedString result;
        // A page with nothing but spaces and line feeds gives an empty text.
        if (first == std::string::npos) return result;
        std::size_t end = last + 1;
        // Everything from first up to here has been appended; a piece starting later leaves a gap
        // to fill.
        std::size_t at = first;
        TextAttributes style = Body();
        for (Piece const& piece : pieces_) {
            std::size_t start = std::max(piece.start, first);
            std::size_t stop = std::min(piece.end, end);
            if (start >= stop) continue;
            // For "Title\nBody" with pieces 0 to 5 and 6 to 10, at is 5 when the second piece
            // starts at 6, so the line feed goes out in the title's style.
            if (at < start) result.Append(std::string_view(text_).substr(at, start - at), style);
            result.Append(std::string_view(text_).substr(start, stop - start), piece.attributes);
            style = piece.attributes;
            at = stop;
        }
        if (at < end) result.Append(std::string_view(text_).substr(at, end - at), style);
        return result;
    }

    struct Piece {
        std::size_t start;
        // One past the piece's last byte in text_.
        std::size_t end;
        TextAttributes attributes;
    };

    std::string text_;
    std::vector<Piece> pieces_;
    std::vector<OpenElement> open_;
    std::string skipping_;  // the element whose content is left out
    bool pendingSpace_ = false;
};
}  // namespace

AttributedString ReadHTML(std::string_view html) {
    if (html.find('\r') == std::string_view::npos) return Reader().Read(html);
    std::string unified;
    unified.reserve(html.size());
    for (std::size_t i = 0; i < html.size(); ++i) {
        // A carriage return before a line feed is dropped and a lone one becomes a line feed, so
        // "a\r\nb" and "a\rb" both give "a\nb".
        if (html[i] != '\r')
            unified += html[i];
        else if (i + 1 == html.size() || html[i + 1] != '\n')
            unified += '\n';
    }
    return Reader().Read(unified);
}

}  // namespace weft::platform
