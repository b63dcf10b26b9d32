/*
 * Makes a note while the action is being built; redo and undo then only place, show and hide it.
 * The constructors differ in how they find the elder and the point, and each ends in Make. Redo
 * and undo work on a list of handles, which a caller can replace with other notes, and handles
 * that find nothing are passed over. A missing container stops both the making and the redo.
 */
#include "actions/notes/NodeCreateAction.h"

#include "actions/notes/OnAdd.h"
#include "foundation/graphics/SPoint.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "model/nodes/NodeSelection.h"
#include "model/changes/StChanges.h"

namespace weft {

NodeCreateAction::NodeCreateAction(std::string const& name, Node* parent, Node* elder,
                                   std::shared_ptr<KlxActor> actor)
    : NodeAction(nullptr, false), parent_(parent), elder_(elder), name_(name), actor_(std::move(actor)) {
    Make();
}

NodeCreateAction::NodeCreateAction(std::string const& name, Node* parent, double x, double y,
                                   std::shared_ptr<KlxActor> actor)
    : NodeAction(nullptr, false),
      parent_(parent),
      elder_(FindNodeNear(parent, x, y)),
      placed_(true),
      x_(x),
      y_(y),
      name_(name),
      actor_(std::move(actor)) {
    Make();
}

NodeCreateAction::NodeCreateAction(std::string const& name, Node* parent, Node* elder, double x, double y,
                                   std::shared_ptr<KlxActor> actor)
    : NodeAction(nullptr, false),
      parent_(parent),
      elder_(elder),
      placed_(true),
      name_(name),
      actor_(std::move(actor)) {
    SPoint point(x, y);
    // The point is adjusted first and stored afterwards, and Make comes last because it creates
    // the note at the stored coordinates.
    NodePosition(parent != nullptr ? parent->Son() : nullptr).AvoidCollision(parent, point);
    x_ = point.x;
    y_ = point.y;
    Make();
}

void NodeCreateAction::Make() {
    Node* parent = parent_.Get();
    if (parent == nullptr) return;
    Node* note = NodeMaker(parent).Make(name_, parent, elder_.Get(), x_, y_);
    if (note == nullptr) return;
    SetNode(note);
    RunOnAdd(note, parent);
    // OnAdd has run by now and is not run again by a redo, which only places and shows the note.
    note->Hide(true);
    created_ = {NoteHandle(note)};
}

std::unique_ptr<LAction> NodeCreateAction::Clone() const {
    return std::unique_ptr<LAction>(new NodeCreateAction(*this));
}

void NodeCreateAction::CreatedNode(Node* note) {
    SetNode(note);
    created_ = {NoteHandle(note)};
}

void NodeCreateAction::CreatedNodes(NodeVector const& notes) {
    // Only the list is replaced; CreatedNode still returns the node set before.
    created_.clear();
    for (Node* note : notes) created_.emplace_back(note);
}

Node* NodeCreateAction::FindNodeNear(Node const* container, double x, double y) const {
    if (container == nullptr) return nullptr;
    auto hold = container->ReadStructure();
    Node* best = nullptr;
    double nearest = 1e30;
    for (Node* child = container->Son(); child != nullptr; child = child->Brother()) {
        if (child->IsAdornment() || child->IsSeparator()) continue;
        // Distances are measured from the child's centre and left squared, which is enough to
        // compare them. A child at Xpos 2 with Width 4 has its centre at 4, so a point at 7 gives
        // a dx of 3. Of two equally near children the first one met wins.
        double dx = x - (child->GetDouble("Xpos") + child->GetDouble("Width") / 2);
        double dy = y - (child->GetDouble("Ypos") + child->GetDouble("Height") / 2);
        double distance = dx * dx + dy * dy;
        if (distance < nearest) {
            nearest = distance;
            best = child;
        }
    }
    return best;
}

std::vector<Node*> NodeCreateAction::Created() {
    // An empty list falls back to the base action's node. The result can be shorter than the list,
    // since handles that find no note are skipped.
    if (created_.empty()) created_ = {NoteHandle(GetNode())};
    std::vector<Node*> notes;
    for (auto const& handle : created_)
        if (Node* note = handle.Get()) notes.push_back(note);
    return notes;
}

void NodeCreateAction::RedoSelf() {
    std::vector<Node*> notes = Created();
    Node* parent = parent_.Get();
    if (parent == nullptr) return;
    Node* elder = elder_.Get();
    StChanges batch(parent);
    double offset = 0;
    for (Node* note : notes) {
        NodePosition position(note);
        // Worked out for the first note only and then remembered, so that later notes and later
        // redos start from the same point.
        if (!placed_) {
            SPoint point(x_, y_);
            Node* younger = elder != nullptr ? elder->Brother() : parent->Son();
            position.CalculateMapPosition(parent, elder, younger, point);
            x_ = point.x;
            y_ = point.y;
            placed_ = true;
        }
        double width = note->GetDouble("Width");
        position.DoMoveToInternal(parent, elder, x_ + offset, y_);
        // Leaves a gap of 0.5 between neighbours: notes of widths 3 and 2 start at offsets 0 and
        // 3.5, and a third would start at 6.
        offset += width + 0.5;
        note->Hide(false);
        if (actor_) actor_->DidCreate(note, editName_);
        // Only the first note shown by the first redo is offered for a name edit, even when
        // several are placed together.
        editName_ = false;
    }
}

void NodeCreateAction::UndoSelf() {
    for (Node* note : Created()) note->Hide(true);
    if (Node* elder = elder_.Get()) NodeSelection(elder).Select();
}

}  // namespace weft
