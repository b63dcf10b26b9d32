/*
 * Keeps two date attributes, named by the caller, and the band of each note, together with whether
 * each value was the note's own. The constructor takes the copy, so UndoFor belongs before the
 * drag. Perform writes or removes the three values note by note, and Fresh copies the current ones
 * under the same attribute names for the way back.
 */
#include "actions/undo/UndoableTimeline.h"

#include "actions/attributes/OwnValue.h"
#include "model/changes/ChangeBits.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/changes/StChanges.h"

namespace weft {

namespace {

constexpr char kBand[] = "TimelineBand";

}  // namespace

UndoableTimeline::UndoableTimeline(NodeVector const& notes, std::weak_ptr<platform::UndoManager> manager,
                                   std::string start, std::string end)
    : KlxUndoable(notes, std::move(manager)),
      startAttribute_(std::move(start)),
      endAttribute_(std::move(end)) {
    for (auto const& handle : Handles()) {
        // For a missing note the defaults are stored, which keeps dates_ aligned with the handles.
        Dates dates;
        if (Node* note = handle.Get()) {
            NodeFacade facade(note);
            // The order must follow the fields of Dates: three values, then their three flags.
            // Exchanging two flags would still compile and restore the wrong attribute.
            dates = {facade.GetDate(startAttribute_),
                     facade.GetDate(endAttribute_),
                     facade.GetLong(kBand),
                     HasOwnValue(note, startAttribute_),
                     HasOwnValue(note, endAttribute_),
                     HasOwnValue(note, kBand)};
        }
        dates_.push_back(dates);
    }
}

std::shared_ptr<UndoableTimeline> UndoableTimeline::UndoFor(
    NodeVector const& notes, std::shared_ptr<platform::UndoManager> const& manager, std::string const& start,
    std::string const& end, std::string const& menuName) {
    auto record = std::make_shared<UndoableTimeline>(notes, manager, start, end);
    record->Register(menuName);
    return record;
}

std::shared_ptr<KlxUndoable> UndoableTimeline::Fresh() const {
    return std::make_shared<UndoableTimeline>(Nodes(), Manager(), startAttribute_, endAttribute_);
}

void UndoableTimeline::Perform() {
    NodeVector alive = Nodes();
    if (alive.empty()) return;
    StChanges batch(alive.at(0));
    for (std::size_t i = 0; i < Handles().size(); ++i) {
        Node* note = Handles()[i].Get();
        if (note == nullptr) continue;
        NodeFacade facade(note);
        Dates const& dates = dates_[i];
        // The writer comes in as a callable because dates go through SetTime and the band through
        // SetLong. The early return skips one attribute, not the note: with an own start and an
        // inherited end, the start is written and the end removed.
        auto restore = [&](std::string const& name, bool own, auto const& write) {
            if (!CanRestore(note, name)) return;
            if (own)
                write();
            else
                facade.Remove(name);
        };
        restore(startAttribute_, dates.ownStart, [&] { facade.SetTime(startAttribute_, dates.start); });
        restore(endAttribute_, dates.ownEnd, [&] { facade.SetTime(endAttribute_, dates.end); });
        restore(kBand, dates.ownBand, [&] { facade.SetLong(kBand, dates.band); });
        // Reported once for the note, after all three values are settled.
        facade.Changed(ChangedTime);
    }
}

}  // namespace weft
