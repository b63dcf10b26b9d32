/*
 * Turns attributed text into an RTF document held in one ASCII string. The writer goes over the
 * runs twice: the first pass collects fonts and colours, which become numbered tables in the
 * header, and the second writes the body, where runs refer to those tables by index. Both passes
 * look entries up through the same two functions, so the numbers agree. Text supplied by the
 * caller is escaped before it reaches the output. The free functions at the end build a new writer
 * for one call, so its tables start empty.
 */
#include "foundation/richtext/RtfWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "foundation/richtext/Rtf.h"

namespace weft::platform {

namespace {

// RTF measures lengths in twips, twenty to a point, so 12.5 points gives 250.
long Twips(double points) {
    return std::lround(points * 20);
}

// Decodes one UTF-8 character at offset, moving past it; U+FFFD for a broken sequence.
char32_t NextCharacter(const std::string& text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the lead byte's payload bits: for 0xE2, extra is 2 and 0x3F >> 2 is 0x0F,
    // which leaves 0x2.
    char32_t c = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks a sequence is not consumed, so the next call decodes it as the
        // start of a character of its own.
        if (offset >= text.size() || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(text[offset++]) & 0x3F);
    }
    return c;
}

void AppendUnicodeEscape(std::string& out, char32_t c) {
    const auto escape = [&out](unsigned unit) {
        out += "\\u" +
               std::to_string(unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit)) + " ";
    };
    if (c > 0xFFFF) {
        c -= 0x10000;
        escape(0xD800 + (c >> 10));
        escape(0xDC00 + (c & 0x3FF));
    } else {
        escape(c);
    }
}

class RtfWriter {
public:
    explicit RtfWriter(AttachmentsInRtf attachments) : attachments_(attachments) {}

    std::string Write(const AttributedString& text) {
        // Fonts and colours are registered before anything is written, because the header tables
        // precede the body. An entry missed here would get an index in the body that the written
        // table lacks. Attachment runs can be skipped, since the body writes no character controls
        // for them.
        for (const auto& run : text.Runs()) {
            if (run.attributes.attachment) continue;
            FontIndex(run.attributes.fontFamily);
            ColourIndex(run.attributes.colour);
            ColourIndex(run.attributes.highlight);
        }
        std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc0\n{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            out += "\\f" + std::to_string(i) + "\\fnil\\fcharset0 " + FontName(fonts_[i]) + ";";
        // The lone semicolon is the empty entry 0, so colours_[0] is entry 1. Channels are cut
        // from 16 bits to 8: 0x80FF becomes 128.
        out += "}\n{\\colortbl;";
        for (const PColor& colour : colours_) {
            out += "\\red" + std::to_string(colour.Red() >> 8) + "\\green" +
                   std::to_string(colour.Green() >> 8) + "\\blue" + std::to_string(colour.Blue() >> 8) + ";";
        }
        out += "}\n" + ExpandedColourTable();

        // Paragraph controls stay in force until the next \pard, so they are written for the first
        // text run and then when the style differs from the last text run's.
        const ParagraphStyle* paragraph = nullptr;
        for (const auto& run : text.Runs()) {
            const TextAttributes& a = run.attributes;
            if (a.attachment) {
                if (attachments_ == AttachmentsInRtf::AsGraphics) out += Graphic(*a.attachment);
                continue;
            }
            if (!paragraph || !(*paragraph == a.paragraph)) {
                out += ParagraphControls(a.paragraph);
                paragraph = &a.paragraph;
            }
            const std::string piece = Escaped(text.Text().substr(run.start, run.length));
            if (a.link.empty()) {
                out += CharacterControls(a) + piece;
            } else {
                out += "{\\field{\\*\\fldinst{HYPERLINK \"" + Escaped(a.link) + "\"}}{\\fldrslt " +
                       CharacterControls(a) + piece + "}}";
            }
        }
        out += "}\n";
        return out;
    }

private:
    std::size_t FontIndex(const std::string& family) {
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == family) return i;
        fonts_.push_back(family);
        return fonts_.size() - 1;
    }

    // 0 is the reader's own text colour.
    std::size_t ColourIndex(const std::optional<PColor>& colour) {
        if (!colour) return 0;
        for (std::size_t i = 0; i < colours_.size(); ++i)
            if (colours_[i] == *colour) return i + 1;
        colours_.push_back(*colour);
        // After the push, the size is already the one-based index of the new colour.
        return colours_.size();
    }

    // Cocoa's extension, which carries what the plain table cannot: each colour's alpha.
    // Written only when some colour is translucent; other readers skip it.
    std::string ExpandedColourTable() const {
        if (std::all_of(colours_.begin(), colours_.end(), [](const PColor& c) { return c.Alpha() == 1.0; }))
            return {};
        const auto component = [](double fraction) {
            return "\\c" + std::to_string(std::lround(fraction * 100000));
        };
        // Keeps the order and the empty first entry of the plain table, so one index fits both.
        // Fractions are scaled to 100000: an alpha of 0.5 becomes \c50000.
        std::string out = "{\\*\\expandedcolortbl;";
        for (const PColor& colour : colours_) {
            out += "\\csgenericrgb" + component(colour.Red() / 65535.0) +
                   component(colour.Green() / 65535.0) + component(colour.Blue() / 65535.0) +
                   component(colour.Alpha()) + ";";
        }
        return out + "}\n";
    }

    // A semicolon would end the name early.
    static std::string FontName(std::string family) {
        family.erase(std::remove(family.begin(), family.end(), ';'), family.end());
        return Escaped(family);
    }

    // Starting from \pard clears the previous paragraph's settings, which is why zero measures and
    // natural alignment can be left out.
    static std::string ParagraphControls(const ParagraphStyle& p) {
        std::string out = "\\pard";
        switch (p.alignment) {
            case TextAlignment::Left:
                out += "\\ql";
                break;
            case TextAlignment::Center:
                out += "\\qc";
                break;
            case TextAlignment::Right:
                out += "\\qr";
                break;
            case TextAlignment::Justified:
                out += "\\qj";
                break;
            case TextAlignment::Natural:
                break;
        }
        const auto add = [&out](const char* word, double points) {
            if (points != 0) out += std::string("\\") + word + std::to_string(Twips(points));
        };
        add("sb", p.spaceBefore);
        add("sa", p.spaceAfter);
        add("sl", p.lineSpacing);
        add("fi", p.firstLineIndent);
        add("li", p.headIndent);
        add("ri", p.tailIndent);
        for (const double stop : p.tabStops) out += "\\tx" + std::to_string(Twips(stop));
        return out + " ";
    }

    // Starting from \plain clears the previous run's formatting, so styles that are off need no
    // control. \fs counts half-points: 13.5 points gives \fs27. The lookups find entries made in
    // Write's first pass, so the tables do not grow here.
    std::string CharacterControls(const TextAttributes& a) {
        std::string out = "\\plain\\f" + std::to_string(FontIndex(a.fontFamily)) + "\\fs" +
                          std::to_string(std::lround(a.fontSize * 2));
        if (a.bold) out += "\\b";
        if (a.italic) out += "\\i";
        if (a.underline) out += "\\ul";
        if (a.strikethrough) out += "\\strike";
        out += "\\cf" + std::to_string(ColourIndex(a.colour));
        if (a.highlight) out += "\\cb" + std::to_string(ColourIndex(a.highlight));
        return out + " ";
    }

    static std::string Escaped(const std::string& text) {
        std::string out;
        std::size_t offset = 0;
        while (offset < text.size()) {
            const char32_t c = NextCharacter(text, offset);
            switch (c) {
                case '\\':
                    out += "\\\\";
                    break;
                case '{':
                    out += "\\{";
                    break;
                case '}':
                    out += "\\}";
                    break;
                case '\n':
                    // The line break ends the control word; RTF readers do not count it as text.
                    out += "\\par\n";
                    break;
                case '\t':
                    out += "\\tab ";
                    break;
                default:
                    if (c >= 0x20 && c < 0x80)
                        out += static_cast<char>(c);
                    else
                        AppendUnicodeEscape(out, c);
            }
        }
        return out;
    }

    // Cocoa's form, which its readers expect: the graphic's group, then a stand-in character.
    static std::string Graphic(const Attachment& attachment) {
        std::string out = "{{\\NeXTGraphic " + Escaped(attachment.fileName);
        if (attachment.width > 0) out += " \\width" + std::to_string(Twips(attachment.width));
        if (attachment.height > 0) out += " \\height" + std::to_string(Twips(attachment.height));
        return out + "\n}\\'ac}";
    }

    AttachmentsInRtf attachments_;
    std::vector<std::string> fonts_;
    std::vector<PColor> colours_;
};

}  // namespace

std::string WriteRtf(const AttributedString& text) {
    return WriteRtf(text, AttachmentsInRtf::Drop);
}

std::string WriteRtf(const AttributedString& text, AttachmentsInRtf attachments) {
    return RtfWriter(attachments).Write(text);
}

}  // namespace weft::platform
