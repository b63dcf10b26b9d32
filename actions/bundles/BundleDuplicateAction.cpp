#include "actions/bundles/BundleDuplicateAction.h"

#include "foundation/graphics/SPoint.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"

namespace weft {

namespace {

constexpr double kGap = 0.5;

bool Refuses(Node const* parent, Node const* note) {
    return parent->IsAgent() && !note->IsAdornment();
}

}  // namespace

BundleDuplicateAction::BundleDuplicateAction(Node* dragged, NodeVector const& notes, Node* parent,
                                             Node* elder)
    : BundleCopyAction(dragged, notes, false) {
    Init(parent, elder);
}

BundleDuplicateAction::BundleDuplicateAction(Node* dragged, NodeVector const& notes, Node* parent, double x,
                                             double y)
    : BundleCopyAction(dragged, notes, false) {
    InitDragDuplicate(parent, x, y);
}

BundleDuplicateAction::BundleDuplicateAction(NodeVector const& notes)
    : BundleCopyAction(nullptr, notes, false) {
    Init(nullptr, nullptr);
}

std::unique_ptr<LAction> BundleDuplicateAction::Clone() const {
    return std::unique_ptr<LAction>(new BundleDuplicateAction(*this));
}

Node* BundleDuplicateAction::Duplicate(Node* note) {
    Node* copy = note->Clone(true);
    if (Node* prototype = note->GetPrototype()) copy->SetPrototype(prototype);
    return copy;
}

// Without a parent each duplicate follows its own note; with one, the duplicates follow one
// another. Duplicates of notes from another container than the dragged note's get a free place
// near their elder instead of their note's place.
void BundleDuplicateAction::Init(Node* parent, Node* elder) {
    Node* dragged = DraggedNode();
    Node* running = elder;
    for (Node* note : Moving()) {
        Node* target = parent;
        if (target == nullptr) {
            target = note->Father();
            running = note;
        }
        if (target == nullptr || Refuses(target, note)) continue;
        Node* copy = Duplicate(note);
        if (copy->GetHypertext() != target->GetHypertext()) copy->SetHypertext(target->GetHypertext());
        SPoint point;
        if (dragged != nullptr && note->Father() != dragged->Father()) {
            Node* younger = running != nullptr ? running->Brother() : target->Son();
            NodePosition(copy).CalculateMapPosition(target, running, younger, point);
        } else {
            point = NodePosition(note).GetPosition();
            point.x += NodePosition(note).GetWidth() + kGap;
        }
        Node* after = note == dragged ? elder : running;
        Put(copy, {NoteHandle(target), NoteHandle(after), point.x, point.y});
        if (parent != nullptr) running = copy;
    }
    MarkFresh();
}

void BundleDuplicateAction::InitDragDuplicate(Node* parent, double x, double y) {
    if (parent == nullptr || parent->Invalid()) return;
    SPoint origin = NodePosition(DraggedNode()).GetPosition();
    Node* running = NodePosition(parent).PreceedsInMap(nullptr, x, y);
    for (Node* note : Moving()) {
        if (Refuses(parent, note)) continue;
        Node* copy = Duplicate(note);
        SPoint point = NodePosition(note).GetPosition();
        Put(copy, {NoteHandle(parent), NoteHandle(running), point.x + x - origin.x, point.y + y - origin.y});
        running = copy;
    }
    SetDone(true);
}

}  // namespace weft
