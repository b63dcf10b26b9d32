/*
 * Copies where each note sits and how large it is, then puts it back there on Perform. UndoFor
 * must come before the move, since the constructor reads the live positions. Fresh reads them
 * again just before a step is reversed, so the opposite record knows the places being left.
 */
#include "actions/undo/UndoableMove.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodePosition.h"
#include "model/changes/StChanges.h"

namespace weft {

UndoableMove::UndoableMove(NodeVector const& notes, std::weak_ptr<platform::UndoManager> manager)
    : KlxUndoable(notes, std::move(manager)) {
    for (auto const& handle : Handles()) {
        // A missing note keeps this default place, so places_[i] still belongs to Handles()[i].
        Place place;
        if (Node* note = handle.Get()) {
            NodePosition position(note);
            // Container and elder are held by handle because either may be gone by the time of the
            // undo.
            place = {NoteHandle(position.Father()), NoteHandle(position.ElderBrother()),
                     position.GetPosition(), SPoint(position.GetWidth(), position.GetHeight())};
        }
        places_.push_back(place);
    }
}

std::shared_ptr<UndoableMove> UndoableMove::UndoFor(NodeVector const& notes,
                                                    std::shared_ptr<platform::UndoManager> const& manager,
                                                    std::string const& menuName) {
    auto record = std::make_shared<UndoableMove>(notes, manager);
    record->Register(menuName);
    return record;
}

std::shared_ptr<KlxUndoable> UndoableMove::Fresh() const {
    return std::make_shared<UndoableMove>(Nodes(), Manager());
}

// Each note goes back into its container at its point, then after its recorded elder, through
// the same undoable moves a drag makes.
void UndoableMove::Perform() {
    NodeVector alive = Nodes();
    if (alive.empty()) return;
    StChanges batch(alive.at(0));
    for (std::size_t i = 0; i < Handles().size(); ++i) {
        Node* note = Handles()[i].Get();
        Place const& place = places_[i];
        Node* parent = place.parent.Get();
        if (note == nullptr) continue;
        NodePosition position(note);
        // Without its container the note stays where it is, and only its width and height are
        // restored.
        if (parent != nullptr) {
            position.MoveTo(parent, place.position.x, place.position.y, false, false, {});
            Node* elder = place.elder.Get();
            // The second move is made only if the first left the wrong order: a note recorded
            // after A that landed after B is moved again behind A. A null elder, from a first
            // child or a lost sibling, is passed on as it is.
            if (position.ElderBrother() != elder) position.MoveTo(parent, elder, false, false, {});
        }
        position.SetDouble("Width", place.dimensions.x);
        position.SetDouble("Height", place.dimensions.y);
    }
}

}  // namespace weft
