/*
 * Rewrites the text of a template element to suit the place it will stand in: a page, a URL, an
 * identifier, a quoted string or an OPML attribute. The encoders fetch their text through
 * EncoderArgument, which evaluates it first, so the escaping applies to the finished value.
 * MarkupFilter works on argument 0 alone: GetArgument evaluates it, Transform applies the
 * transformer the filter owns, and Eval tests the outcome for emptiness.
 */
#include "export/MarkupEncoders.h"

#include <cctype>
#include <string_view>

#include "export/HTMLEncoder.h"
#include "foundation/text/Parser.h"

namespace weft {

namespace {

// The bound keeps the locale from accepting bytes of multi-byte UTF-8 characters as letters.
bool IsLetter(unsigned char c) {
    return c < 0x80 && std::isalpha(c) != 0;
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// "%" is not in the list, so text that already holds escapes is escaped again: "%20" becomes
// "%2520".
bool URLAcceptable(unsigned char c) {
    return IsLetter(c) || IsDigit(c) ||
           std::string_view("*+-./:?@_").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string MarkupEncode::Trim(std::string const& text) const {
    return Parser::Trim(text);
}

std::string MarkupEncode::TrimQuotes(std::string const& text) const {
    std::string trimmed = Trim(text);
    return trimmed.empty() ? trimmed : Parser::TrimQuotes(trimmed);
}

std::string MarkupEncode::EncoderArgument(Node const* note, ExportTemplate* exportTemplate) const {
    if (Arguments().empty()) return {};
    // The argument text is taken whole rather than as Argument(0), so its commas survive. Quotes
    // go before the evaluation; those the value itself brings stay.
    return EvaluateArgument(TrimQuotes(Arguments()), note, exportTemplate);
}

std::string MarkupEncode::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    std::string text = EncoderArgument(note, exportTemplate);
    if (!UsingEntities(exportTemplate)) return text;
    // Ampersands must come last, because they escape the entities written by the inner calls: "<"
    // becomes "&lt;", then "&amp;lt;".
    return HTMLEncoder::EncodeAmpersands(
        HTMLEncoder::EncodeQuotes(HTMLEncoder::EntityFilter(text, false, true)));
}

std::string MarkupURLEncode::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char ch : EncoderArgument(note, exportTemplate)) {
        // Without the cast a byte above 0x7f could be negative and index outside kHex. The two
        // bytes of "é", C3 A9, give "%c3%a9".
        auto c = static_cast<unsigned char>(ch);
        if (URLAcceptable(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Walks the bytes with inRun telling whether the current run has had its "_" already. "3 a--b"
// becomes "_3_a_b"; empty text stays empty.
std::string MarkupIDEncode::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    std::string text = EncoderArgument(note, exportTemplate);
    std::string out;
    bool inRun = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        bool word = IsLetter(c) || IsDigit(c) || c == '_';
        // A first digit is kept behind the added "_". Another unfit byte is replaced by it and
        // opens the run, so "--x" gives "_x" and not "__x".
        if (i == 0 && !IsLetter(c) && c != '_') {
            out += '_';
            if (IsDigit(c)) out += text[i];
            inRun = !IsDigit(c);
        } else if (word) {
            out += text[i];
            inRun = false;
        } else if (!inRun) {
            out += '_';
            inRun = true;
        }
    }
    return out;
}

std::string MarkupBackslashEncode::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    std::string out;
    for (char c : EncoderArgument(note, exportTemplate)) {
        // The backslash is escaped too, so one already in the text cannot join with the character
        // after it.
        if (c == '"' || c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::string MarkupOPMLEncode::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    std::string out;
    for (char c : EncoderArgument(note, exportTemplate)) {
        switch (c) {
            case '\n':
            case '\r':
                out += "&#10;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '&':
                // Each input byte is looked at once, so the "&" of entities written here is not
                // escaped again, while an "&amp;" in the input becomes "&amp;amp;".
                out += "&amp;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

MarkupFilter::MarkupFilter(std::string name, std::string arguments, std::unique_ptr<Transformer> transform)
    : MarkupExportElement(std::move(name), std::move(arguments)), transform_(std::move(transform)) {}

void MarkupFilter::SetTransform(std::unique_ptr<Transformer> transform) {
    transform_ = std::move(transform);
}

std::string MarkupFilter::GetArgument(Node const* note, ExportTemplate* exportTemplate) const {
    return Arguments().empty() ? std::string() : EvaluateArgument(Argument(0), note, exportTemplate);
}

// A filter without a transformer hands its text through unchanged.
std::string MarkupFilter::Transform(std::string const& text) const {
    return transform_ != nullptr ? (*transform_)(text) : text;
}

std::string MarkupFilter::ExportValue(Node const* note, ExportTemplate* exportTemplate) const {
    return Transform(GetArgument(note, exportTemplate));
}

bool MarkupFilter::Eval(Node const* note, ExportTemplate* exportTemplate) const {
    return !ExportValue(note, exportTemplate).empty();
}

}  // namespace weft
