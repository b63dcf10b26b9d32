#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"

namespace weft {

// A function that turns the text of its one argument into another text; the empty text
// without an argument.
class AATextFunction : public AAUnaryOperator {
public:
    using AAUnaryOperator::AAUnaryOperator;

    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;

    virtual std::string Transform(std::string const& text) const = 0;
};

// Letters, digits and "*+-./:?@_" are kept; every other byte becomes "%" and two lower-case
// hexadecimal digits.
class AAURLEncode : public AATextFunction {
public:
    explicit AAURLEncode(AAValue* argument) : AATextFunction("urlEncode", argument) {}
    std::string Transform(std::string const& text) const override;
};

// For a double-quoted XML attribute; both line breaks become "&#10;".
class AAAttributeEncode : public AATextFunction {
public:
    explicit AAAttributeEncode(AAValue* argument) : AATextFunction("attributeEncode", argument) {}
    std::string Transform(std::string const& text) const override;
};

// For the inside of a JSON string, without the quotes.
class AAJSONEncode : public AATextFunction {
public:
    explicit AAJSONEncode(AAValue* argument) : AATextFunction("jsonEncode", argument) {}
    std::string Transform(std::string const& text) const override;
};

// For HTML text: markup characters and every character beyond ASCII become references; an
// ampersand that already starts an entity is left alone.
class AAEscapeHTML : public AATextFunction {
public:
    explicit AAEscapeHTML(AAValue* argument) : AATextFunction("escapeHTML", argument) {}
    std::string Transform(std::string const& text) const override;
};

class AAUTF8 : public AATextFunction {
public:
    explicit AAUTF8(AAValue* argument) : AATextFunction("utf8", argument) {}
    std::string Transform(std::string const& text) const override { return text; }
};

// An identifier: a leading digit gets a "_" before it, and each run of other bytes (those of
// multi-byte characters included) becomes one "_".
class AAIDEncode : public AATextFunction {
public:
    explicit AAIDEncode(AAValue* argument) : AATextFunction("idEncode", argument) {}
    std::string Transform(std::string const& text) const override;
};

// Answers the date region in force (the locale's identifier when none is set) and then sets
// the argument as the region for every later date, in every document; "" or "0" clears it.
class AALocale : public AATextFunction {
public:
    explicit AALocale(AAValue* argument) : AATextFunction("locale", argument) {}
    std::string Transform(std::string const& text) const override;
};

// The word and case functions, also written as dot operators.
class AAWordOrCaseFunction : public AATextFunction {
public:
    using AATextFunction::AATextFunction;
    int Priority() const override { return 5; }
};

class AAFirstWord : public AAWordOrCaseFunction {
public:
    explicit AAFirstWord(AAValue* argument) : AAWordOrCaseFunction("firstWord", argument) {}
    std::string Transform(std::string const& text) const override;
};

class AALastWord : public AAWordOrCaseFunction {
public:
    explicit AALastWord(AAValue* argument) : AAWordOrCaseFunction("lastWord", argument) {}
    std::string Transform(std::string const& text) const override;
};

class AAUppercase : public AAWordOrCaseFunction {
public:
    explicit AAUppercase(AAValue* argument) : AAWordOrCaseFunction("uppercase", argument) {}
    std::string Transform(std::string const& text) const override;
};

class AALowercase : public AAWordOrCaseFunction {
public:
    explicit AALowercase(AAValue* argument) : AAWordOrCaseFunction("lowercase", argument) {}
    std::string Transform(std::string const& text) const override;
};

// Each word's first ASCII letter in capitals; the words joined by single spaces.
class AACapitalize : public AAWordOrCaseFunction {
public:
    explicit AACapitalize(AAValue* argument) : AAWordOrCaseFunction("capitalize", argument) {}
    std::string Transform(std::string const& text) const override;
};

// substr(text, start, length), in bytes: a negative start counts from the end, positions are
// clamped to the text, and a cut inside a multi-byte character moves back to its start.
class AASubstring : public AAUnaryOperator {
public:
    explicit AASubstring(AAValue* arguments) : AAUnaryOperator("substr", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

}  // namespace weft
