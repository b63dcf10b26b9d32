#pragma once

#include <string>

#include "model/expressions/AAValue.h"

namespace weft {

// A bare word: a variable, an attribute name or plain text, looked up in that order.
class AAStringValue : public AAValue {
public:
    explicit AAStringValue(std::string text) : AAValue(std::move(text)) {}

    // The bound text, else the note's value of the attribute so named, else the word.
    std::string Value(Node const* note, MatchList& matches) override;
    // The attribute's type before the binding's; string for plain text.
    int ResultType(Node const* note, MatchList& matches) const override;
    // The note's date for an attribute so named; otherwise the value read as a date, kept a
    // few minutes.
    STime GetDate(Node const* note, MatchList& matches) override;
    // The quote character the text was written in; 0 for a bare word.
    virtual char GetQuote() const { return 0; }

protected:
    // The value read as a date, through the date cache.
    STime CachedDate(Node const* note, MatchList& matches);

private:
    DateCache dates_;
};

}  // namespace weft
