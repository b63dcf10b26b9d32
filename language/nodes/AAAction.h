#pragma once

#include "language/nodes/AAEval.h"

namespace weft {

// action(text) or action(path, text): runs the text as an action on the note; answers the
// empty text.
class AAAction : public AAEval {
public:
    explicit AAAction(AAValue* argument) : AAEval("action", argument) {}

protected:
    std::string Run(Node* target, std::string const& text, MatchList& matches) override;
};

}  // namespace weft
