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

// Bytes a text or value cannot hold as they are: controls and the five markup characters.
constexpr auto kSpecial = [] {
    std::array<bool, 256> special{};
    for (int c = 0; c < 32; ++c) special[c] = true;
    for (unsigned char c : std::string_view("&<>\"'")) special[c] = true;
    return special;
}();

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
        if (int const found = _mm_movemask_epi8(_mm_or_si128(control, markup)))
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

// One write: every note of a document ends here.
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

// Runs of ordinary bytes are copied whole: texts are long and mostly ordinary.
void XMLWriter::AppendEscaped(std::string& out, std::string_view text, Escaping escaping) {
    for (std::size_t start = 0;;) {
        std::size_t const special = OrdinaryUntil(text, start);
        out.append(text.data() + start, special - start);
        if (special == text.size()) return;
        out += Replacement(text[special], escaping);
        start = special + 1;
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
