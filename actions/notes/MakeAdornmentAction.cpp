/*
 * Makes an adornment on the first redo and keeps it, so that undo only hides it and later redos
 * put the same one back. The base action's node tells the two cases apart, as it is empty until an
 * adornment has been made. The elder is chosen at construction, from the container's children as
 * they stand then.
 */
#include "actions/notes/MakeAdornmentAction.h"

#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodePosition.h"
#include "model/changes/StChanges.h"

namespace weft {

namespace {

// The size of an adornment whose settings were not read from one.
constexpr double kDefaultSide = 5;

}  // namespace

// The elder passed in is not used; ElderIn picks one instead. The size is copied as numbers here,
// so a later resize of the spec's note does not reach the adornment.
MakeAdornmentAction::MakeAdornmentAction(AdornmentSpec const& spec, Node* parent, Node*, double x, double y,
                                         std::shared_ptr<KlxActor> actor)
    : NodeAction(nullptr, false),
      spec_(spec),
      place_(parent, ElderIn(parent), x, y),
      width_(spec.note != nullptr ? NodePosition(spec.note).GetWidth() : kDefaultSide),
      height_(spec.note != nullptr ? NodePosition(spec.note).GetHeight() : kDefaultSide),
      actor_(std::move(actor)) {}

std::unique_ptr<LAction> MakeAdornmentAction::Clone() const {
    return std::unique_ptr<LAction>(new MakeAdornmentAction(*this));
}

Node* MakeAdornmentAction::FirstAdornmentIn(Node const* parent) {
    for (Node* child = parent->Son(); child != nullptr; child = child->Brother())
        if (child->IsAdornment()) return child;
    return nullptr;
}

Node* MakeAdornmentAction::ElderIn(Node* parent) {
    if (parent == nullptr) return nullptr;
    // With children A, B and then adornment C, the elder is B, so the new adornment lands between
    // B and C.
    if (Node* first = FirstAdornmentIn(parent)) return first->ElderBrother();
    return parent->YoungestSon();
}

void MakeAdornmentAction::RedoSelf() {
    Node* parent = place_.parent.Get();
    if (parent == nullptr) return;
    StChanges batch(parent);
    Node* adornment = GetNode();
    if (adornment != nullptr) {
        place_.PutBack(adornment);
    } else {
        adornment =
            NodeMaker(parent).MakeAdornment(spec_.name, parent, place_.elder.Get(), place_.x, place_.y, true);
        if (adornment == nullptr) return;
        SetNode(adornment);
        adornment->SetDouble("Width", width_);
        adornment->SetDouble("Height", height_);
        adornment->Changed(ChangedShape);
    }
    if (actor_) actor_->DidCreate(adornment, editName_);
    // Cleared only once an adornment has been made or shown, so a redo that fails to make one
    // leaves the name edit for the next.
    editName_ = false;
}

void MakeAdornmentAction::UndoSelf() {
    if (Node* adornment = GetNode()) place_.TakeBack(adornment);
}

}  // namespace weft
