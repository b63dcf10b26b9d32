#pragma once

#include <memory>
#include <string>

#include "export/MarkupExportElement.h"
#include "foundation/transformers/Transformer.h"

namespace weft {

// "encode" and the base of the other encoders: the whole argument text, trimmed, without one
// pair of quotes and evaluated, rewritten for the place it will stand in. HTML markup comes out
// escaped twice, so that a page that unescapes it once shows it as text.
class MarkupEncode : public MarkupExportElement {
public:
    using MarkupExportElement::MarkupExportElement;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    // Trimmed, then without one pair of matching quotes; "encoding error" for invalid UTF-8.
    std::string TrimQuotes(std::string const& text) const override;
    virtual std::string Trim(std::string const& text) const;

protected:
    // The text the encoder works on; "" without arguments.
    std::string EncoderArgument(Node const* note, ExportTemplate* exportTemplate) const;
};

// Percent escapes for every byte but letters, digits and "*+-./:?@_".
class MarkupURLEncode : public MarkupEncode {
public:
    using MarkupEncode::MarkupEncode;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// An identifier: starts with a letter or "_", each run of other bytes becomes one "_".
class MarkupIDEncode : public MarkupEncode {
public:
    using MarkupEncode::MarkupEncode;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

class MarkupBackslashEncode : public MarkupEncode {
public:
    using MarkupEncode::MarkupEncode;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// Safe inside an OPML attribute: line ends become "&#10;", markup characters entities.
class MarkupOPMLEncode : public MarkupEncode {
public:
    using MarkupEncode::MarkupEncode;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
};

// A text filter: argument 0 evaluated, then transformed. Quotes stay; true when not empty.
class MarkupFilter : public MarkupExportElement {
public:
    MarkupFilter(std::string name, std::string arguments, std::unique_ptr<Transformer> transform);
    bool Eval(Node const* note, ExportTemplate* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate* exportTemplate) const override;
    virtual void SetTransform(std::unique_ptr<Transformer> transform);
    virtual std::string GetArgument(Node const* note, ExportTemplate* exportTemplate) const;
    virtual std::string Transform(std::string const& text) const;

private:
    std::unique_ptr<Transformer> transform_;
};

class MarkupFilterLowercase : public MarkupFilter {
public:
    MarkupFilterLowercase(std::string name, std::string arguments)
        : MarkupFilter(std::move(name), std::move(arguments), std::make_unique<TransformerLowerCase>()) {}
};

class MarkupFilterUppercase : public MarkupFilter {
public:
    MarkupFilterUppercase(std::string name, std::string arguments)
        : MarkupFilter(std::move(name), std::move(arguments), std::make_unique<TransformerUpperCase>()) {}
};

class MarkupFilterCapitalize : public MarkupFilter {
public:
    MarkupFilterCapitalize(std::string name, std::string arguments)
        : MarkupFilter(std::move(name), std::move(arguments), std::make_unique<TransformerCapitalize>()) {}
};

class MarkupFilterFirstWord : public MarkupFilter {
public:
    MarkupFilterFirstWord(std::string name, std::string arguments)
        : MarkupFilter(std::move(name), std::move(arguments), std::make_unique<TransformerFirstWord>()) {}
};

class MarkupFilterLastWord : public MarkupFilter {
public:
    MarkupFilterLastWord(std::string name, std::string arguments)
        : MarkupFilter(std::move(name), std::move(arguments), std::make_unique<TransformerLastWord>()) {}
};

}  // namespace weft
