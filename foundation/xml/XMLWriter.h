#pragma once

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"

namespace weft {

// Writes XML text piece by piece in one fixed form: "<name " then attributes each followed by a
// space, then ">" or " />"; a line end after the header, after end tags and after start tags not
// followed by inline text; no indentation. Callers nest and name elements correctly themselves.
// Every operation without a stream writes to the writer's own stream through the one with it.
class XMLWriter {
public:
    XMLWriter();
    explicit XMLWriter(std::ostringstream& stream);
    XMLWriter(XMLWriter const&) = delete;
    XMLWriter& operator=(XMLWriter const&) = delete;
    virtual ~XMLWriter() = default;

    // Writes into the caller's stream from now on, deleting the writer's own.
    virtual void Using(std::ostringstream& stream);
    virtual std::ostringstream& OutputStream() { return *stream_; }
    virtual void XMLHeader();
    virtual void Open(std::ostream& out, std::string const& name);
    virtual void Open(std::string const& name) { Open(*stream_, name); }
    virtual void EndTag(std::ostream& out, bool isInline);
    virtual void EndTag(bool isInline) { EndTag(*stream_, isInline); }
    virtual void Close(std::ostream& out, std::string const& name);
    virtual void Close(std::string const& name) { Close(*stream_, name); }
    virtual void Close(std::ostream& out);
    virtual void Close() { Close(*stream_); }
    virtual std::string Result() const { return stream_->str(); }
    virtual void Put(std::ostream& out, std::string const& name, std::string const& text);
    virtual void Put(std::string const& name, std::string const& text) { Put(*stream_, name, text); }
    virtual void Put(std::ostream& out, std::string const& name, int number);
    virtual void Put(std::string const& name, int number) { Put(*stream_, name, number); }
    virtual void PutUnsigned(std::ostream& out, std::string const& name, unsigned int number);
    virtual void PutUnsigned(std::string const& name, unsigned int number) {
        PutUnsigned(*stream_, name, number);
    }
    // Six significant digits, switching to exponents for very large and small magnitudes.
    virtual void PutDouble(std::ostream& out, std::string const& name, double number);
    virtual void PutDouble(std::string const& name, double number) { PutDouble(*stream_, name, number); }
    // "1" or "0".
    virtual void PutBoolean(std::ostream& out, std::string const& name, bool flag);
    virtual void PutBoolean(std::string const& name, bool flag) { PutBoolean(*stream_, name, flag); }
    virtual void PutRect(std::ostream& out, std::string const& name, SRect const& rect);
    virtual void PutRect(std::string const& name, SRect const& rect) { PutRect(*stream_, name, rect); }
    virtual void Put(std::ostream& out, std::string const& name, RGBColor const& color);
    virtual void Put(std::string const& name, RGBColor const& color) { Put(*stream_, name, color); }
    virtual void Put(std::ostream& out, std::string const& name, SRect const& rect);
    virtual void Put(std::string const& name, SRect const& rect) { Put(*stream_, name, rect); }

    // Where an escaped text will stand. Every form turns the five markup characters into
    // references. A reader turns a raw carriage return into a line feed, and raw tabs and line
    // feeds in an attribute's value into spaces, so those become character references there;
    // the other control characters cannot stand in XML at all and are dropped.
    enum class Escaping {
        kText,               // element text
        kTextKeepingQuotes,  // element text with its double quotes as they are
        kValue,              // an attribute's value
        // The expression language's attributeEncode: both line breaks become "&#10;" and
        // every other control character is kept.
        kEncodedAttribute,
    };
    static std::string Escape(std::string_view text, Escaping escaping);
    static void AppendEscaped(std::string& out, std::string_view text, Escaping escaping);
    // Element text, the double quote kept when asked.
    static std::string ToXML(std::string const& text, bool keepQuotes);
    static void AppendText(std::string& out, std::string_view text);
    static void AppendValue(std::string& out, std::string_view value);

private:
    // An attribute's value, already escaped, in quotes.
    void PutValue(std::ostream& out, std::string const& name, std::string const& value);

    char lineEnd_ = '\n';
    std::string openElement_;
    std::unique_ptr<std::ostringstream> ownedStream_;
    std::ostringstream* stream_;
};

}  // namespace weft
