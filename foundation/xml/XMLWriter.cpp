#include "foundation/xml/XMLWriter.h"

#include <locale>

namespace weft {
namespace {

enum class Breaks { Raw, AsReferences };

bool NeedsEscaping(std::string_view text) {
    for (unsigned char c : text)
        if (c < 32 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'') return true;
    return false;
}

void AppendEscaped(std::string& out, std::string_view text, bool keepQuotes, Breaks breaks) {
    if (text.empty() || text == "1" || text == "0" || !NeedsEscaping(text)) {
        out += text;
        return;
    }
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '"':
                out += keepQuotes ? "\"" : "&quot;";
                break;
            case '\t':
                out += breaks == Breaks::Raw ? "\t" : "&#9;";
                break;
            case '\n':
                out += breaks == Breaks::Raw ? "\n" : "&#10;";
                break;
            case '\r':
                out += breaks == Breaks::Raw ? "\r" : "&#13;";
                break;
            default:
                if (static_cast<unsigned char>(c) >= 32) out += c;
        }
    }
}

std::string Escape(std::string const& text, bool keepQuotes, Breaks breaks) {
    if (text.empty() || text == "1" || text == "0" || !NeedsEscaping(text)) return text;
    std::string escaped;
    escaped.reserve(text.size() + 16);
    AppendEscaped(escaped, text, keepQuotes, breaks);
    return escaped;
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

void XMLWriter::Close(std::ostream& out, std::string const& name) {
    out << "</" << name << '>' << lineEnd_;
}

void XMLWriter::Close(std::ostream& out) {
    out << " />" << lineEnd_;
    openElement_.clear();
}

void XMLWriter::PutValue(std::ostream& out, std::string const& name, std::string const& value) {
    out << name << "=\"" << value << "\" ";
}

void XMLWriter::Put(std::ostream& out, std::string const& name, std::string const& text) {
    PutValue(out, name, Escape(text, false, Breaks::AsReferences));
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

std::string XMLWriter::ToXML(std::string const& text, bool keepQuotes) {
    return Escape(text, keepQuotes, Breaks::Raw);
}

void XMLWriter::AppendText(std::string& out, std::string_view text) {
    AppendEscaped(out, text, false, Breaks::Raw);
}

void XMLWriter::AppendValue(std::string& out, std::string_view value) {
    AppendEscaped(out, value, false, Breaks::AsReferences);
}

}  // namespace weft
