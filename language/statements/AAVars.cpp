/*
 * Splits the declarations and parses their expressions once, when built, then evaluates and binds
 * them afresh on each run.
 */
#include "language/statements/AAVars.h"

#include "model/expressions/Action.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/MatchList.h"

namespace weft {

AAVars::AAVars(std::string const& declarations) {
    for (std::string const& item : ArgList(declarations, ',')) {
        // The first parenthesis ends the name: "x(f(2))" gives the name "x" and the rest "f(2))",
        // which loses its last character and becomes "f(2)".
        std::size_t const open = item.find('(');
        std::string name = item;
        std::string initial;
        if (open != std::string::npos) {
            name = item.substr(0, open);
            initial = item.substr(open + 1);
            if (!initial.empty()) initial.pop_back();  // the closing parenthesis
        }
        declarations_.push_back({name, Action::ParseExpression(initial, false)});
    }
}

void AAVars::Apply(Node* note, MatchList& matches) {
    for (Declaration const& declaration : declarations_) {
        int type = AAValue::kAnyType;
        std::string value;
        if (declaration.initial) {
            type = declaration.initial->ResultType(note, matches);
            value = declaration.initial->Value(note, matches);
        }
        // Binding before the next turn lets a later expression see the names declared ahead of it.
        matches.Bind(declaration.name, value, type);
    }
}

}  // namespace weft
