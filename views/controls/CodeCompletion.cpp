/*
 * Cuts the word out of the field's text and picks one source of completions from the character
 * before it and any period in it.
 */
#include "views/controls/CodeCompletion.h"

#include "language/statements/AgentActionParser.h"
#include "model/attributes/AttributeInfo.h"
#include "model/document/HypertextFacade.h"

namespace weft {

std::vector<std::string> CodeCompletions(Hypertext* hypertext, std::string const& text, std::size_t wordStart,
                                         std::size_t wordLength) {
    // A start equal to the size is allowed and gives an empty word; beyond it, substr would throw.
    if (wordStart > text.size()) return {};
    std::string const word = text.substr(wordStart, wordLength);
    char const before = wordStart == 0 ? ' ' : text[wordStart - 1];
    if (before == '"' || before == '\'') return {};
    // A period outweighs the "$": "$Name.si" with the word starting at 1 gets dot operators.
    char const key = word.find('.') != std::string::npos ? '.' : before;
    if (key == '$' && HypertextFacade(hypertext).Valid()) return AttributeInfo(hypertext).AttributesStartingWith(word);
    if (key == '.') return AgentActionParser::DotOperatorsStartingWith(word);
    return AgentActionParser::OperatorsStartingWith(word);
}

}  // namespace weft
