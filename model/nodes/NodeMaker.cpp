/*
 * Passes each request to make something on to the class that builds it, and keeps only the
 * document it works for. Plain notes, attributes and the re-sort go through that document, which
 * may be null: then no note is made and the sort does nothing. Aliases, adornments and agents are
 * built from the original or the parent handed in, so those paths never consult the stored
 * document.
 */
#include "model/nodes/NodeMaker.h"

#include "model/agents/Agent.h"

#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Props.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/AliasNode.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

NodeMaker::NodeMaker(Node const* note) : document_(note != nullptr ? note->GetHypertext() : nullptr) {}

Node* NodeMaker::Make(std::string const& name, Node* parent, Node* neighbour, double x, double y) {
    return document_ != nullptr ? document_->MakeNode(name, parent, neighbour, x, y) : nullptr;
}

Node* NodeMaker::Make(std::string const& name, Node* parent, Node* neighbour) {
    // Spreads new children along a row: a parent with four children gives x = 12, and a null
    // parent gives 0.
    double x = parent != nullptr ? 3.0 * parent->ChildCount() : 0.0;
    return Make(name, parent, neighbour, x, 0);
}

Node* NodeMaker::MakeAlias(Node* original) {
    return AliasNode::CreateFor(original);
}

Node* NodeMaker::MakeAlias(Node* original, Node* parent, Node* neighbour, double x, double y) {
    return AliasNode::CreateFor(original, parent, neighbour, x, y, true);
}

Node* NodeMaker::MakeAdornment(std::string const& name, Node* parent, Node* neighbour, double x, double y,
                               bool initialize) {
    Node* adornment = Adornment::Create(parent, neighbour, x, y, initialize);
    // An empty name leaves the adornment with whatever name Create gave it.
    if (adornment != nullptr && !name.empty()) adornment->SetName(name);
    return adornment;
}

Node* NodeMaker::MakeAgent(std::string const& name, Node* parent, Node* neighbour, double x, double y,
                            bool initialize) {
    return Agent::Create(name, parent, neighbour, x, y, initialize);
}

Attribute* NodeMaker::MakeAttribute(std::string const& name, std::string const& category, bool editable,
                                    AttributeType::Type type) {
    return AttributeInfo(document_).CreateBasicAttribute(name, category, editable, type);
}

void NodeMaker::SortAttributes() {
    if (document_ != nullptr) document_->AttributeStorage()->Sort();
}

}  // namespace weft
