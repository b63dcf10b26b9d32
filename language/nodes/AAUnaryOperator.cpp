/*
 * Passes evaluation through to the single argument unless a subclass overrides it, and finds
 * target notes by path.
 */
#include "language/nodes/AAUnaryOperator.h"

#include "model/reading/HTPath.h"

namespace weft {

AAUnaryOperator::AAUnaryOperator(std::string keyword, AAValue* argument)
    : AAValue(std::move(keyword)), argument_(argument) {}

std::string AAUnaryOperator::Value(Node const* note, MatchList& matches) {
    if (!argument_) return {};
    return argument_->Value(note, matches);
}

Node* AAUnaryOperator::TargetNode(std::string const& path, Node const* note) const {
    // The const is dropped because callers receive a writable note.
    if (path.empty()) return const_cast<Node*>(note);
    return HTPath::Get(note, path);
}

}  // namespace weft
