/*
 * Answers lookups through the document's index and forwards a few other requests to the document.
 * Both bases offer the same names, so calls say which one they mean: HypertextFacade for the
 * document, NodeFacade for the note. A finder made from a document takes its root as the note.
 */
#include "model/collections/NodeFinder.h"

#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/document/NodeIndex.h"

namespace weft {

NodeFinder::NodeFinder(Hypertext* document)
    : HypertextFacade(document), NodeFacade(document != nullptr ? document->Root() : nullptr) {}

NodeFinder::NodeFinder(Node const* note) : HypertextFacade(note), NodeFacade(note) {}

Node* NodeFinder::Find(std::uint32_t id) const {
    return Index()->Find(id);
}

Node* NodeFinder::Find(std::uint32_t id, std::string const& creator) const {
    return Index()->Find(id, creator);
}

Node* NodeFinder::FindNodeNamed(std::string const& name) const {
    // The test is on the note, so a finder whose note is invalid finds nothing by name.
    return NodeFacade::Valid() ? HypertextFacade::GetHypertext()->Index().Find(name) : nullptr;
}

Node* NodeFinder::FindPrototypeNamed(std::string const& name) const {
    return NodeFacade::Valid() ? HypertextFacade::GetHypertext()->Index().FindPrototype(name) : nullptr;
}

Node* NodeFinder::FromScrap(std::string const& clip, Node* parent, Node* elder, NodeVector& made) const {
    // Emptied before the checks, so a failed call leaves no notes from an earlier one. The
    // parent's document does the work, not the finder's.
    made.clear();
    if (parent == nullptr || parent->GetHypertext() == nullptr) return nullptr;
    return parent->GetHypertext()->FromScrap(clip, parent, elder, made);
}

bool NodeFinder::HasNode(Node const* note) const {
    // The order matters: null is ruled out before the note is asked, and an invalid document
    // before Index() uses it.
    if (note == nullptr || !note->IsValid() || HypertextFacade::Invalid()) return false;
    return Index()->Has(note);
}

std::string NodeFinder::DefaultPathname() const {
    return HypertextFacade::Valid() ? HypertextFacade::GetHypertext()->GetDefaultPathname() : std::string();
}

void NodeFinder::NewlyCreated(Node* note) const {
    HypertextFacade::GetHypertext()->NewlyCreated(note);
}

// Needs a document, since it is used unchecked. The returned pointer keeps the index alive for the
// length of the caller's expression.
std::shared_ptr<NodeIndex> NodeFinder::Index() const {
    return HypertextFacade::GetHypertext()->GetIndex();
}

}  // namespace weft
