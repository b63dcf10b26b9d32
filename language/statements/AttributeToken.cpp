/*
 * Splits the written target of an assignment into name, designator and facet, and finds the notes
 * it means. The constructor does all the splitting; the target methods look only at the designator
 * and return the given note when it is empty.
 */
#include "language/statements/AttributeToken.h"

#include "model/reading/HTPath.h"

namespace weft {

// "$Color(/a.b).red" loses its "$"; the last "." at 11 lies after the ")" at 10, so the facet is
// "red", the path "/a.b" and the name "Color".
AttributeToken::AttributeToken(std::string const& text) {
    std::string rest = !text.empty() && text.front() == '$' ? text.substr(1) : text;
    std::size_t const open = rest.find('(');
    std::size_t const close = rest.rfind(')');
    std::size_t const dot = rest.rfind('.');
    // A "." inside the parentheses belongs to the designator.
    if (dot != std::string::npos && (close == std::string::npos || dot > close)) {
        facet_ = rest.substr(dot + 1);
        rest.erase(dot);
    }
    if (open == std::string::npos || close == std::string::npos || open >= close) {
        name_ = rest;
        return;
    }
    path_ = rest.substr(open + 1, close - open - 1);
    name_ = rest.substr(0, open);
}

Node* AttributeToken::TargetFor(Node const* note) const {
    // The cast is needed because callers write to the note they get back.
    if (path_.empty() || path_ == "find") return const_cast<Node*>(note);
    return HTPath::All(note, path_).First();
}

Node* AttributeToken::TargetFor(Node* note) const {
    if (path_.empty()) return note;
    return HTPath::All(note, path_).First();
}

NodeVector AttributeToken::TargetsFor(Node const* note) const {
    MatchList matches;
    return TargetsFor(note, matches);
}

NodeVector AttributeToken::TargetsFor(Node const* note, MatchList& matches) const {
    if (path_.empty()) {
        NodeVector only;
        only.push_back(const_cast<Node*>(note));
        return only;
    }
    return HTPath::AllWithMatchList(note, path_, matches);
}

}  // namespace weft
