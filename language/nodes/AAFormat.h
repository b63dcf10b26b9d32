#pragma once

#include <string>

#include "language/nodes/AAUnaryOperator.h"
#include "language/text/NumberStyles.h"

namespace weft {

// format(value, ...): a number, date, list or colour as display text (see FormatByType); the
// kind of a value whose type is not fixed is guessed from its text. What has no formatter gives
// the empty text.
class AAFormat : public AAUnaryOperator {
public:
    // The most digits or columns a format from a document may ask for.
    static constexpr int kLargestField = NumberStyles::kLargestCount;

    explicit AAFormat(AAValue* arguments) : AAUnaryOperator("format", arguments) {}
    std::string Value(Node const* note, MatchList& matches) override;

    // A list when the text holds ";", a colour when it reads as one, a date when it has letters
    // (beyond one "e" of an exponent), a number otherwise; -1 for a second "." or a misplaced
    // "-".
    virtual int WhatKind(Node const* note, std::string const& text, MatchList& matches) const;
};

}  // namespace weft
