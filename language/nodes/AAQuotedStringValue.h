#pragma once

#include "language/nodes/AAStringValue.h"

namespace weft {

// A text written between double quotes or apostrophes: always the text itself.
class AAQuotedStringValue : public AAStringValue {
public:
    // The text without its quotes.
    AAQuotedStringValue(std::string text, char quote) : AAStringValue(std::move(text)), quote_(quote) {}

    std::string Value(Node const* note, MatchList& matches) override { return Token(); }
    int ResultType(Node const* note, MatchList& matches) const override;
    bool SettlesType() const override { return true; }
    STime GetDate(Node const* note, MatchList& matches) override { return CachedDate(note, matches); }
    char GetQuote() const override { return quote_; }

private:
    char const quote_;
};

}  // namespace weft
