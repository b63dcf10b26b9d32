/*
 * Snapshots the named attributes of a set of notes when the record is built and writes them back
 * when it is performed. UndoFor has to run before the edit, because the constructor reads the
 * values as they stand at that moment. Fresh repeats the copying with the values then in force,
 * which gives the record for the opposite step. The small structs at the end add no behaviour and
 * only choose which attribute names go into a bundle.
 */
#include "actions/undo/UndoableAttributeBundle.h"

#include "actions/attributes/OwnValue.h"
#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/changes/StChanges.h"

namespace weft {

UndoableAttributeBundle::UndoableAttributeBundle(NodeVector const& notes,
                                                 std::weak_ptr<platform::UndoManager> manager,
                                                 std::vector<std::string> attributes)
    : KlxUndoable(notes, std::move(manager)), attributes_(std::move(attributes)) {
    for (auto const& handle : Handles()) {
        // A note already gone still gets an entry, an empty one, so that values_[n] keeps matching
        // Handles()[n].
        std::vector<Copy> copies;
        if (Node* note = handle.Get())
            for (auto const& name : attributes_)
                copies.push_back({NodeFacade(note).GetString(name), HasOwnValue(note, name)});
        values_.push_back(std::move(copies));
    }
}

std::shared_ptr<UndoableAttributeBundle> UndoableAttributeBundle::UndoFor(
    NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& manager,
    std::vector<std::string> const& attributes, std::string const& menuName) {
    auto record = std::make_shared<UndoableAttributeBundle>(notes, manager, attributes);
    record->Register(menuName);
    return record;
}

std::shared_ptr<KlxUndoable> UndoableAttributeBundle::Fresh() const {
    // The new record fills values_ from its own handles, so its indexes need not match the ones
    // here.
    return std::make_shared<UndoableAttributeBundle>(Nodes(), Manager(), attributes_);
}

void UndoableAttributeBundle::Perform() {
    NodeVector alive = Nodes();
    if (alive.empty()) return;
    // The batch is built on a living note, so the empty case has to return first.
    StChanges batch(alive.at(0));
    for (std::size_t n = 0; n < Handles().size(); ++n) {
        Node* note = Handles()[n].Get();
        // The size test passes over a note that had no copies taken and keeps values_[n][i] in
        // range below.
        if (note == nullptr || values_[n].size() != attributes_.size()) continue;
        NodeFacade facade(note);
        for (std::size_t i = 0; i < attributes_.size(); ++i) {
            std::string const& name = attributes_[i];
            if (!CanRestore(note, name)) continue;
            // A note that merely inherited "red" was copied as {"red", false}, so it goes to
            // Remove. Writing the text back would turn the inherited value into one of its own,
            // which would no longer follow its source.
            if (values_[n][i].own)
                facade.Set(name, values_[n][i].text);
            else
                facade.Remove(name);
            facade.Changed(ChangedNode);
        }
    }
}

std::shared_ptr<UndoableAttributeBundle> UndoableAttribute::UndoFor(
    NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& manager,
    std::string const& attribute, std::string const& menuName) {
    return UndoableAttributeBundle::UndoFor(notes, manager, {attribute}, menuName);
}

std::shared_ptr<UndoableAttributeBundle> UndoableFontChange::UndoFor(
    NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& manager,
    std::string const& attribute, std::string const& menuName) {
    // If the attribute is itself one of the first two, it is copied and restored twice with the
    // same value.
    return UndoableAttributeBundle::UndoFor(notes, manager, {"NameFont", "NameBold", attribute}, menuName);
}

std::shared_ptr<UndoableAttributeBundle> UndoableLeafShape::UndoFor(
    NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& manager,
    std::string const& menuName) {
    return UndoableAttributeBundle::UndoFor(notes, manager, {"Base", "Tip"}, menuName);
}

std::shared_ptr<UndoableAttributeBundle> UndoableSummaryTable::UndoFor(
    NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& manager,
    std::string const& menuName) {
    return UndoableAttributeBundle::UndoFor(notes, manager, {"TableHeading", "TableExpression"}, menuName);
}

}  // namespace weft
