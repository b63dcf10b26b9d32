#include "foundation/xml/XMLWriter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <locale>
#include <string_view>

namespace weft {
namespace {

// Bytes a text or value cannot hold as they are: controls and the five markup characters; and
// the bytes of characters beyond ASCII, which are looked at whole.
constexpr auto kSpecial = [] {
    std::array<bool, 256> special{};
    for (int c = 0; c < 32; ++c) special[c] = true;
    for (int c = 128; c < 256; ++c) special[c] = true;
    for (unsigned char c : std::string_view("&<>\"'")) special[c] = true;
    return special;
}();

// What stands in for bytes that are no character XML can hold: U+FFFD.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the UTF-8 character at `from`; 0 when the bytes there are no character: an
// ill-formed or overlong sequence, or a surrogate.
std::size_t CharacterLength(std::string_view text, std::size_t from) {
    auto const byte = [&text](std::size_t at) {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
    };
    auto const continues = [&byte](std::size_t at) { return (byte(at) & 0xC0) == 0x80; };
    unsigned char const lead = byte(from);
    unsigned char const second = byte(from + 1);
    if (lead >= 0xC2 && lead <= 0xDF) return continues(from + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) return 0;
        return continues(from + 1) && continues(from + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) return 0;
        return continues(from + 1) && continues(from + 2) && continues(from + 3) ? 4 : 0;
    }
    return 0;
}

// The end of the run of ordinary bytes from `from`.
std::size_t OrdinaryUntil(std::string_view text, std::size_t from) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: a document's texts are long and their special bytes few.
    __m128i const lastControl = _mm_set1_epi8(31);
    __m128i const ampersand = _mm_set1_epi8('&'), less = _mm_set1_epi8('<'), greater = _mm_set1_epi8('>');
    __m128i const quote = _mm_set1_epi8('"'), apostrophe = _mm_set1_epi8('\'');
    for (; from + 16 <= text.size(); from += 16) {
        __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(text.data() + from));
        __m128i const control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes);
        __m128i const markup = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, ampersand), _mm_cmpeq_epi8(bytes, less)),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, greater),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, apostrophe))));
        if (int const found = _mm_movemask_epi8(_mm_or_si128(control, markup)) | _mm_movemask_epi8(bytes))
            return from + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found)));
    }
#endif
    while (from < text.size() && !kSpecial[static_cast<unsigned char>(text[from])]) ++from;
    return from;
}

bool NeedsEscaping(std::string_view text) {
    return OrdinaryUntil(text, 0) < text.size();
}

std::string_view Replacement(char const& c, XMLWriter::Escaping escaping) {
    using enum XMLWriter::Escaping;
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\'':
            return "&apos;";
        case '"':
            return escaping == kTextKeepingQuotes ? "\"" : "&quot;";
        case '\t':
            return escaping == kValue ? "&#9;" : "\t";
        case '\n':
            return escaping == kValue || escaping == kEncodedAttribute ? "&#10;" : "\n";
        case '\r':
            return escaping == kEncodedAttribute ? "&#10;" : "&#13;";
        default:
            return escaping == kEncodedAttribute ? std::string_view(&c, 1) : std::string_view();
    }
}

}  // namespace

XMLWriter::XMLWriter() : ownedStream_(std::make_unique<std::ostringstream>()), stream_(ownedStream_.get()) {}

XMLWriter::XMLWriter(std::ostringstream& stream) : stream_(&stream) {}

void XMLWriter::Using(std::ostringstream& stream) {
    ownedStream_.reset();
    stream_ = &stream;
}

void XMLWriter::XMLHeader() {
    *stream_ << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>" << lineEnd_;
}

void XMLWriter::Open(std::ostream& out, std::string const& name) {
    out << '<' << name << ' ';
    openElement_ = name;
}

void XMLWriter::EndTag(std::ostream& out, bool isInline) {
    out << '>';
    if (!isInline) out << lineEnd_;
    openElement_.clear();
}

// One write.
void XMLWriter::Close(std::ostream& out, std::string const& name) {
    std::string tag;
    tag.reserve(name.size() + 4);
    tag.append("</").append(name).append(1, '>').append(1, lineEnd_);
    out.write(tag.data(), static_cast<std::streamsize>(tag.size()));
}

void XMLWriter::Close(std::ostream& out) {
    out << " />" << lineEnd_;
    openElement_.clear();
}

void XMLWriter::PutValue(std::ostream& out, std::string const& name, std::string const& value) {
    out << name << "=\"" << value << "\" ";
}

void XMLWriter::Put(std::ostream& out, std::string const& name, std::string const& text) {
    PutValue(out, name, Escape(text, Escaping::kValue));
}

void XMLWriter::Put(std::ostream& out, std::string const& name, int number) {
    PutValue(out, name, std::to_string(number));
}

void XMLWriter::PutUnsigned(std::ostream& out, std::string const& name, unsigned int number) {
    PutValue(out, name, std::to_string(number));
}

// Formatted in the classic locale, so a decimal comma never reaches a file.
void XMLWriter::PutDouble(std::ostream& out, std::string const& name, double number) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << number;
    PutValue(out, name, text.str());
}

void XMLWriter::PutBoolean(std::ostream& out, std::string const& name, bool flag) {
    PutValue(out, name, flag ? "1" : "0");
}

void XMLWriter::PutRect(std::ostream& out, std::string const& name, SRect const& rect) {
    Put(out, name, rect.ToString());
}

void XMLWriter::Put(std::ostream& out, std::string const& name, RGBColor const& color) {
    PutValue(out, name, PColor::ToString(color));
}

void XMLWriter::Put(std::ostream& out, std::string const& name, SRect const& rect) {
    Put(out, name, rect.ToString());
}

// Runs of ordinary bytes are copied whole: texts are long and mostly ordinary. Whatever put
// them in a value, bytes that are no character become U+FFFD, so the file always reads back.
void XMLWriter::AppendEscaped(std::string& out, std::string_view text, Escaping escaping) {
    for (std::size_t start = 0;;) {
        std::size_t special = OrdinaryUntil(text, start);
        out.append(text.data() + start, special - start);
        if (special == text.size()) return;
        if (static_cast<unsigned char>(text[special]) < 0x80) {
            out += Replacement(text[special], escaping);
            start = special + 1;
            continue;
        }
        // A run of characters beyond ASCII is copied as it goes.
        std::size_t run = special;
        while (run < text.size() && static_cast<unsigned char>(text[run]) >= 0x80) {
            std::size_t const length = CharacterLength(text, run);
            // U+FFFE and U+FFFF are well formed, yet no character XML holds.
            bool const noncharacter = length == 3 && text.compare(run, 2, "\xEF\xBF") == 0 &&
                                      static_cast<unsigned char>(text[run + 2]) >= 0xBE;
            if (length != 0 && !noncharacter) {
                run += length;
                continue;
            }
            out.append(text.data() + special, run - special).append(kReplacementCharacter);
            run += noncharacter ? length : 1;
            special = run;
        }
        out.append(text.data() + special, run - special);
        start = run;
    }
}

std::string XMLWriter::Escape(std::string_view text, Escaping escaping) {
    if (text.empty() || text == "1" || text == "0" || !NeedsEscaping(text)) return std::string(text);
    std::string escaped;
    escaped.reserve(text.size() + 16);
    AppendEscaped(escaped, text, escaping);
    return escaped;
}

std::string XMLWriter::ToXML(std::string const& text, bool keepQuotes) {
    return Escape(text, keepQuotes ? Escaping::kTextKeepingQuotes : Escaping::kText);
}

void XMLWriter::AppendText(std::string& out, std::string_view text) {
    AppendEscaped(out, text, Escaping::kText);
}

void XMLWriter::AppendValue(std::string& out, std::string_view value) {
    AppendEscaped(out, value, Escaping::kValue);
}

}  // namespace weft
