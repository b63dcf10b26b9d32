#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"
#include "language/text/AADotOperator.h"

namespace weft {

// Tests and pieces of the text written before the dot. Positions and lengths count bytes.

// .beginsWith(t): true when the value starts with t (always for an empty t).
class AADotBeginsWith : public AADotOperator {
public:
    AADotBeginsWith(AAValue* value, AAValue* argument) : AADotOperator("beginsWith", value, argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// .endsWith(t): true when the value ends with t (always for an empty t).
class AADotEndsWith : public AADotOperator {
public:
    AADotEndsWith(AAValue* value, AAValue* argument) : AADotOperator("endsWith", value, argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// .substr(start, length): as the substr function.
class AADotSubstring : public AADotOperator {
public:
    AADotSubstring(AAValue* value, AAValue* arguments) : AADotOperator("substr", value, arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// .precision(d): a number value in fixed notation with d digits after the point (2 without
// an argument); "0" for any other type.
class AAPrecision : public AADotOperator {
public:
    AAPrecision(AAValue* value, AAValue* argument) : AADotOperator("precision", value, argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// .paragraphs(n): the first n paragraphs with the line breaks after the last of them.
class AAParagraphs : public AADotOperator {
public:
    AAParagraphs(AAValue* value, AAValue* argument) : AADotOperator("paragraphs", value, argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// .words(n): the first n words with the white space between them; a negative n takes the
// last words instead.
class AAWords : public AADotOperator {
public:
    AAWords(AAValue* value, AAValue* argument) : AADotOperator("words", value, argument) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
};

// .size: bytes of a text, file or URL value, items of a list or set; "0" for other types.
class AASize : public AAUnaryOperator {
public:
    explicit AASize(AAValue* value) : AAUnaryOperator("size", value) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 5; }
    bool IsValid(Node const* note) const override;
    std::string Error() const override;
};

// .empty: a text value without bytes, or a list or set value without items.
class AAEmpty : public AAUnaryOperator {
public:
    explicit AAEmpty(AAValue* value) : AAUnaryOperator("empty", value) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 5; }
};

// .toNumber: the value unchanged, typed as a number for the operators around it.
class AAToNumber : public AAUnaryOperator {
public:
    explicit AAToNumber(AAValue* value) : AAUnaryOperator("toNumber", value) {}
    std::string Value(Node const* note, MatchList& matches) override;
    int ResultType(Node const* note, MatchList& matches) const override;
    int Priority() const override { return 5; }
};

}  // namespace weft
