#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "language/action/AAToken.h"

namespace weft {

// The statements of an action, in the order they stand in its text.
class AATokenList {
public:
    // Turns one statement's text into a statement, or null when it cannot be read.
    using StatementParser = std::function<std::unique_ptr<AAToken>(std::string const& text)>;

    AATokenList() = default;
    virtual ~AATokenList() { DeleteTokens(); }
    AATokenList(AATokenList const&) = delete;
    AATokenList& operator=(AATokenList const&) = delete;

    virtual void DeleteTokens();
    // False for an empty list; otherwise whether every statement can run on the note.
    virtual bool IsValid(Node const* note) const;
    // Runs the statements in order with shared bindings; stops when the deleted mark is set
    // after a statement or a statement finds itself deleted.
    virtual void Apply(Node* note, MatchList& matches, std::atomic<bool> const& deleted);
    // Splits the text at ";" (not inside quotes, parentheses or braces) and appends each
    // statement that can be read; the others are dropped.
    virtual void Parse(std::string const& text);

    // The statement language installs its parser; until then no text gives a statement.
    static void InstallStatementParser(StatementParser parser);

private:
    std::vector<std::unique_ptr<AAToken>> statements_;
};

}  // namespace weft
