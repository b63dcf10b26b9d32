/*
 * Fills the list through an ActionListParser, so that with ';' the text "a;{b;c}" gives the two
 * items "a" and "{b;c}".
 */
#include "model/expressions/ActionList.h"

#include "model/expressions/ActionListParser.h"

namespace weft {

ActionList::ActionList(std::string const& text, char separator, bool keepEmpty) : ArgList(keepEmpty) {
    if (!text.empty()) Set(text, separator);
}

void ActionList::Set(std::string const& text, char separator) {
    Clear();
    Add(text, separator);
}

// Hides ArgList::Add, which is not virtual, so the static type of the list decides which parser
// splits the text.
void ActionList::Add(std::string const& text, char separator) {
    ActionListParser parser(text, separator);
    AddFrom(parser);
}

}  // namespace weft
