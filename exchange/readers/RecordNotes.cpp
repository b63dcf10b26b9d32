#include "exchange/readers/RecordNotes.h"

#include "foundation/graphics/SPoint.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"

namespace weft {

Node* NoteBeside(Node* previous, Node const* first) {
    if (previous == nullptr || previous->Father() == nullptr) return nullptr;
    NodePosition const place(previous);
    SPoint const at = place.GetPosition();
    Node* note =
        NodeMaker(previous).Make("", previous->Father(), previous, at.x + place.GetWidth() + 0.5, at.y);
    if (note != nullptr && first != nullptr && first->GetPrototype() != nullptr)
        note->SetPrototype(first->GetPrototype());
    return note;
}

}  // namespace weft
