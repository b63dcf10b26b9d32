#include "actions/undo/UndoableSelection.h"

#include <set>

#include "model/document/HypertextSelection.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "model/changes/StChanges.h"

namespace weft {
namespace {

std::set<Node*> AsSet(NodeVector const& notes) {
    return {notes.begin(), notes.end()};
}

}  // namespace

UndoableSelection::UndoableSelection(NodeVector const& restored, NodeVector const& other,
                                     std::weak_ptr<platform::UndoManager> manager)
    : KlxUndoable(restored, std::move(manager)) {
    for (Node* note : other) other_.emplace_back(note);
    if (restored.First() != nullptr)
        document_ = NodeFacade(restored.First()).GetHypertext();
    else if (other.First() != nullptr)
        document_ = NodeFacade(other.First()).GetHypertext();
}

std::shared_ptr<UndoableSelection> UndoableSelection::UndoFor(NodeVector const& before,
                                                              NodeVector const& after,
                                                              std::weak_ptr<platform::UndoManager> manager,
                                                              std::string const& menuName) {
    if (AsSet(before) == AsSet(after)) return nullptr;
    auto record = std::make_shared<UndoableSelection>(before, after, std::move(manager));
    record->Register(menuName);
    return record;
}

std::shared_ptr<KlxUndoable> UndoableSelection::Fresh() const {
    NodeVector other;
    for (auto const& handle : other_)
        if (Node* note = handle.Get()) other.push_back(note);
    return std::make_shared<UndoableSelection>(other, Nodes(), Manager());
}

void UndoableSelection::Perform() {
    NodeVector const notes = Nodes();
    if (notes.empty()) {
        if (document_ != nullptr) HypertextSelection(document_).Clear();
        return;
    }
    StChanges const batch(notes.First());
    bool extend = false;
    for (Node* note : notes) {
        NodeSelection(note).Select(extend);
        extend = true;
    }
}

}  // namespace weft
