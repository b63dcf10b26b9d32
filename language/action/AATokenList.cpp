/*
 * Turns an action's text into a list of statements and runs them in order. The statement parser is
 * installed from outside and kept in one lock-guarded global that the lists share; without it
 * Parse() adds nothing.
 */
#include "language/action/AATokenList.h"

#include <mutex>

#include "model/expressions/ActionList.h"

namespace weft {

namespace {

std::mutex gParserLock;
AATokenList::StatementParser gParser;

AATokenList::StatementParser StatementParser() {
    // The caller gets a copy, so the lock is not held while the parser runs.
    std::lock_guard guard(gParserLock);
    return gParser;
}

}  // namespace

void AATokenList::InstallStatementParser(StatementParser parser) {
    std::lock_guard guard(gParserLock);
    gParser = std::move(parser);
}

void AATokenList::DeleteTokens() {
    for (auto& statement : statements_) statement.reset();
    statements_.clear();
}

bool AATokenList::IsValid(Node const* note) const {
    if (statements_.empty()) return false;
    for (auto const& statement : statements_)
        if (!statement || !statement->IsValid(note)) return false;
    return true;
}

void AATokenList::Apply(Node* note, MatchList& matches, std::atomic<bool> const& deleted) {
    try {
        for (auto const& statement : statements_) {
            statement->Apply(note, matches);
            // A mark set before the run does not stop the first statement, as the test comes after
            // it.
            if (deleted.load()) return;
        }
    } catch (ActionDeletedException const&) {
    }
}

void AATokenList::Parse(std::string const& text) {
    // Qualified, because inside the class the bare name means the type alias.
    StatementParser parse = weft::StatementParser();
    if (!parse) return;
    ActionList items(text, ';');
    for (std::string const& item : items) {
        if (std::unique_ptr<AAToken> statement = parse(item)) statements_.push_back(std::move(statement));
    }
}

}  // namespace weft
