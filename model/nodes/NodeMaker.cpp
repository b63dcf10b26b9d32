#include "model/nodes/NodeMaker.h"

#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Props.h"
#include "model/nodes/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft {

NodeMaker::NodeMaker(Node const* note) : document_(note != nullptr ? note->GetHypertext() : nullptr) {}

Node* NodeMaker::Make(std::string const& name, Node* parent, Node* neighbour, double x, double y) {
    return document_ != nullptr ? document_->MakeNode(name, parent, neighbour, x, y) : nullptr;
}

Node* NodeMaker::Make(std::string const& name, Node* parent, Node* neighbour) {
    double x = parent != nullptr ? 3.0 * parent->ChildCount() : 0.0;
    return Make(name, parent, neighbour, x, 0);
}

Attribute* NodeMaker::MakeAttribute(std::string const& name, std::string const& category, bool editable,
                                    AttributeType::Type type) {
    return AttributeInfo(document_).CreateBasicAttribute(name, category, editable, type);
}

void NodeMaker::SortAttributes() {
    if (document_ != nullptr) document_->AttributeStorage()->Sort();
}

}  // namespace weft
