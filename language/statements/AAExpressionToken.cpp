/*
 * Evaluates its expression on each run; a null expression does nothing.
 */
#include "language/statements/AAExpressionToken.h"

namespace weft {

void AAExpressionToken::Apply(Node* note, MatchList& matches) {
    if (expression_) expression_->Value(note, matches);
}

}  // namespace weft
