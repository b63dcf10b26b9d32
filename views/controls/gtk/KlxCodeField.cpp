/*
 * Widens or narrows the word the completer cut to the range CodeCompletions is asked about, then
 * trims or extends the answers to fit the text that insert will replace.
 */
#include "views/controls/gtk/KlxCodeField.h"

#include <cctype>

#include "views/controls/CodeCompletion.h"

namespace weft {

namespace {

// Bytes with the high bit set count as word bytes, so a UTF-8 letter outside ASCII does not end
// the word.
bool InWord(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || (static_cast<unsigned char>(c) & 0x80) != 0;
}

}  // namespace

KlxCodeField::KlxCodeField() {
    completer().setDelegate([this](std::string const& partial) { return completionsFor(partial); });
}

std::vector<std::string> KlxCodeField::completionsFor(std::string const& partial) {
    std::string const before = completer().textBeforeWord();
    if (!partial.empty() && partial.front() == '$') {
        // The completer replaces the "$" too.
        std::vector<std::string> names = CodeCompletions(hypertext_, before + partial, before.size() + 1,
                                                         partial.size() - 1);
        for (std::string& name : names) name.insert(0, "$");
        return names;
    }
    if (!before.empty() && before.back() == '.') {
        // A dotted word: the operator after its period is what the completer replaces.
        std::size_t head = before.size() - 1;
        while (head > 0 && InWord(before[head - 1])) --head;
        // For "x = $Name." and the partial "co", head is 5 and dot is 5, the length of "Name.";
        // the request covers "Name.co" and each answer loses its first 5 bytes.
        std::size_t const dot = before.size() - head;
        std::vector<std::string> operators =
            CodeCompletions(hypertext_, before + partial, head, dot + partial.size());
        for (std::string& name : operators) name.erase(0, dot);
        return operators;
    }
    return CodeCompletions(hypertext_, before + partial, before.size(), partial.size());
}

}  // namespace weft
