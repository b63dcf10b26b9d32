#include "actions/undo/UndoableCreate.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeDeleter.h"
#include "model/nodes/NodePosition.h"

namespace weft {

UndoableCreate::UndoableCreate(NodeVector const& notes, std::weak_ptr<platform::UndoManager> manager)
    : KlxUndoable(notes, std::move(manager)) {
    for (auto const& handle : Handles()) {
        Place place;
        if (Node* note = handle.Get()) {
            NodeFacade facade(note);
            place = {NoteHandle(facade.Father()), NoteHandle(facade.ElderBrother()), facade.GetDouble("Xpos"),
                     facade.GetDouble("Ypos")};
        }
        places_.push_back(place);
    }
}

std::shared_ptr<UndoableCreate> UndoableCreate::UndoFor(NodeVector const& notes,
                                                        std::shared_ptr<platform::UndoManager> const& manager,
                                                        std::string const& menuName) {
    auto record = std::make_shared<UndoableCreate>(notes, manager);
    record->Register(menuName);
    return record;
}

void UndoableCreate::Restore() {
    Register();
    Perform();
}

void UndoableCreate::Perform() {
    for (std::size_t i = 0; i < Handles().size(); ++i) {
        Node* note = Handles()[i].Get();
        if (note == nullptr) continue;
        Place const& place = places_[i];
        if (!note->IsHidden()) {
            NodeDeleter(note).Hide(true);
            continue;
        }
        Node* parent = place.parent.Get();
        if (parent == nullptr) continue;  // nowhere to come back to
        NodeDeleter(note).Hide(false);
        NodePosition(note).DoMoveToInternal(parent, place.elder.Get(), place.x, place.y);
    }
}

}  // namespace weft
