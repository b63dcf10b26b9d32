/*
 * Works out where a new note goes and builds the action that creates it. The view type, selection,
 * shown container and keys must be set first; action() then lets prepare() pick a placement rule,
 * while actionForPoint() takes the map rule and a given position. The rules fill in the container,
 * the elder sibling and the position, from which make() builds the action. registerCreation() is a
 * separate last step that performs it.
 */
#include "controllers/KlxMapViewNoteCreator.h"

#include "actions/notes/NodeCreateAction.h"
#include "actions/undo/MenuNames.h"
#include "actions/undo/UndoableLAction.h"
#include "model/changes/StChanges.h"
#include "model/changes/StIgnoreChanges.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeDefaults.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NoteHandle.h"
#include "views/map/MapParts.h"

namespace weft {

namespace {
// The gap between a new note and the note it is placed beside.
constexpr double kGap = 0.5;
}  // namespace

void KlxMapViewNoteCreator::forEvent(Modifiers const& held) {
    shift_ = held.shift;
    option_ = held.option;
    control_ = held.control;
}

void KlxMapViewNoteCreator::prepare() {
    // A map heeds only Control; Shift and Option count in the other views, and only when something
    // is selected.
    if (isMap_)
        createNoteInMap();
    else if (selected_ != nullptr)
        createNoteWithSelection();
    else
        createNoteWithoutSelection();
}

std::unique_ptr<NodeCreateAction> KlxMapViewNoteCreator::action() {
    prepare();
    return make(pos_);
}

std::unique_ptr<NodeCreateAction> KlxMapViewNoteCreator::actionForPoint(SPoint const& point) {
    if (point.x == 0 && point.y == 0) return action();
    createNoteInMap();
    // Replaces the position createNoteInMap() worked out; the container and elder it chose still
    // hold.
    pos_ = point;
    // Made at a point, a note goes after the ordinary notes and before the adornments.
    if (selected_ != viewParent_ && elder_ == nullptr)
        elder_ = NodeFacade(viewParent_).YoungestSonNotAdornment();
    return make(point);
}

std::unique_ptr<NodeCreateAction> KlxMapViewNoteCreator::make(SPoint const& point) const {
    // The null passes through action() to the caller, and registerCreation() accepts it.
    if (!NodeFacade(container_).CanReceiveChildren()) return nullptr;
    return std::make_unique<NodeCreateAction>(kUntitled, container_, elder_, point.x, point.y, actor_);
}

void KlxMapViewNoteCreator::registerCreation(std::unique_ptr<NodeCreateAction> action, Node const* ignoring,
                                             std::shared_ptr<platform::UndoManager> const& undo) {
    if (!action) return;
    // Taken now because the action is moved away below and its pointer is null from then on.
    NoteHandle const made(action->CreatedNode());
    {
        // Ends with this block, so that the reports further down are not ignored as well.
        StIgnoreChanges const ignore(ignoring);
        UndoableLAction::UndoFor(std::move(action), undo, menu::CreateNote());
    }
    Node* note = made.Get();
    if (note == nullptr || note->IsHidden()) return;
    StChanges const batch(note);
    note->Changed(Node::ChangedNode);
    if (Node* container = note->Father()) container->Changed(Node::ChangedChildren);
}

void KlxMapViewNoteCreator::createNoteInMap() {
    NodeFacade const selected(selected_);
    container_ = viewParent_;
    // The shown container is no sibling of its own children, so selecting it leaves the new note
    // without an elder.
    elder_ = selected_ == viewParent_ ? nullptr : selected_;
    double x = selected.GetDouble("Xpos");
    double width = selected.GetDouble("Width");
    // Control puts the note to the left, before the selected one. With the selection at x = 10 and
    // 4 wide, and a default width of 3, it lands at 10 - 3.5 = 6.5; without Control it lands at 10
    // + 4.5 = 14.5.
    if (control_) {
        elder_ = elder_ != nullptr ? NodeFacade(elder_).ElderBrother() : nullptr;
        width = defaultWidth();
        x -= width + kGap;
    } else {
        x += width + kGap;
    }
    // Without a selection pos_ keeps the value it had.
    if (selected.Valid()) pos_ = SPoint(x, selected.GetDouble("Ypos"));
}

void KlxMapViewNoteCreator::createNoteWithSelection() {
    // Shift wins over Control when both are held.
    if (shift_)
        createChildNote();
    else if (control_)
        createElderSiblingNote();
    else
        createSiblingNote();
}

void KlxMapViewNoteCreator::createNoteWithoutSelection() {
    container_ = viewParent_;
    elder_ = selected_;
}

void KlxMapViewNoteCreator::createSiblingNote() {
    // A sibling of the shown container would fall outside the view, so the note goes inside it.
    if (selected_ == viewParent_) {
        createFirstChildNote();
        return;
    }
    NodeFacade const selected(selected_);
    container_ = selected.Father();
    elder_ = selected_;
    pos_ =
        SPoint(selected.GetDouble("Xpos") + selected.GetDouble("Width") + kGap, selected.GetDouble("Ypos"));
}

void KlxMapViewNoteCreator::createElderSiblingNote() {
    NodeFacade const selected(selected_);
    container_ = selected.Father();
    elder_ = selected.ElderBrother();
    pos_ = SPoint(selected.GetDouble("Xpos") - defaultWidth() - kGap, selected.GetDouble("Ypos"));
}

void KlxMapViewNoteCreator::createChildNote() {
    container_ = selected_;
    // Following the youngest son puts the note last; with Option it has no elder and comes first.
    elder_ = option_ ? nullptr : NodeFacade(selected_).YoungestSon();
    pos_ = SPoint();
}

void KlxMapViewNoteCreator::createFirstChildNote() {
    container_ = selected_;
    elder_ = nullptr;
    pos_ = SPoint();
}

double KlxMapViewNoteCreator::defaultWidth() const {
    return NodeDefaults(viewParent_ != nullptr ? viewParent_ : selected_).GetDefaultAsDouble("Width");
}

}  // namespace weft
