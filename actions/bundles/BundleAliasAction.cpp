#include "actions/bundles/BundleAliasAction.h"

#include "foundation/graphics/SPoint.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"

namespace weft {

namespace {

constexpr double kOffset = 0.5;

}  // namespace

BundleAliasAction::BundleAliasAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder)
    : BundleCopyAction(dragged, notes, false) {
    Init(parent, elder);
}

BundleAliasAction::BundleAliasAction(Node* dragged, NodeVector const& notes, Node* parent, double x, double y)
    : BundleCopyAction(dragged, notes, false) {
    InitDragDuplicate(parent, x, y);
}

BundleAliasAction::BundleAliasAction(NodeVector const& notes) : BundleCopyAction(nullptr, notes, false) {
    Init(nullptr, nullptr);
}

std::unique_ptr<LAction> BundleAliasAction::Clone() const {
    return std::unique_ptr<LAction>(new BundleAliasAction(*this));
}

void BundleAliasAction::Init(Node* parent, Node* elder) {
    Node* dragged = DraggedNode();
    Node* running = elder;
    for (Node* note : Moving()) {
        Node* target = parent;
        if (target == nullptr) {
            target = note->Father();
            running = note;
        }
        if (target == nullptr || note->IsHidden()) continue;
        Node* alias = NodeMaker(note).MakeAlias(note);
        if (alias == nullptr) continue;
        if (alias->GetHypertext() != target->GetHypertext()) alias->SetHypertext(target->GetHypertext());
        SPoint point;
        if (dragged != nullptr && note->Father() != dragged->Father()) {
            Node* younger = running != nullptr ? running->Brother() : target->Son();
            NodePosition(alias).CalculateMapPosition(target, running, younger, point);
        } else {
            point = NodePosition(note).GetPosition();
        }
        Put(alias, {NoteHandle(target), NoteHandle(running), point.x + kOffset, point.y + kOffset});
        running = alias;
    }
    MarkFresh();
}

void BundleAliasAction::InitDragDuplicate(Node* parent, double x, double y) {
    if (parent == nullptr) return;
    SPoint origin = NodePosition(DraggedNode()).GetPosition();
    Node* running = NodePosition(parent).PreceedsInMap(nullptr, x, y);
    for (Node* note : Moving()) {
        if (note->IsHidden()) continue;
        Node* alias = NodeMaker(note).MakeAlias(note);
        if (alias == nullptr) continue;
        SPoint point = NodePosition(note).GetPosition();
        Put(alias, {NoteHandle(parent), NoteHandle(running), point.x + x - origin.x, point.y + y - origin.y});
        running = alias;
    }
    SetDone(true);
}

}  // namespace weft
