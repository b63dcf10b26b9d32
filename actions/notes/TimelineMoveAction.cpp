/*
 * The anchor's drag is reduced to two shifts in seconds, one for the start and one for the end,
 * while each living note's dates, band and ownership of them are recorded at construction. DoOne
 * adds the shifts to the recorded dates, not the current ones, so repeating it does not move a
 * note further. UndoOne writes the recorded values back or removes them.
 */
#include "actions/notes/TimelineMoveAction.h"

#include "model/nodes/Node.h"

namespace weft {

namespace {

constexpr char kStart[] = "StartDate";
constexpr char kEnd[] = "EndDate";
constexpr char kBand[] = "TimelineBand";

}  // namespace

TimelineMoveAction::Descriptor::Descriptor(Node const* note)
    : start(note->GetDate(kStart)),
      end(note->GetDate(kEnd)),
      band(static_cast<std::int32_t>(note->GetLong(kBand))) {}

// An anchor start going from 1000 to 4600 gives a shift of 3600, which takes another note's start
// from 500 to 4100. The end has its own shift, so dragging one edge alone changes the length of
// every recorded note by the same amount.
TimelineMoveAction::TimelineMoveAction(NodeVector const& notes, Node* anchor, Descriptor const& before,
                                       Descriptor const& after)
    : NodeBundleAction(notes, false, Aliases::kKeep),
      anchor_(anchor),
      startShift_(after.start.SecondsSince1970() - before.start.SecondsSince1970()),
      endShift_(after.end.SecondsSince1970() - before.end.SecondsSince1970()),
      before_(before),
      after_(after) {
    for (auto const& handle : Notes()) {
        Node* note = handle.Get();
        if (note == nullptr) continue;
        Old old{note->GetDate(kStart),
                note->GetDate(kEnd),
                static_cast<std::int32_t>(note->GetLong(kBand)),
                HasOwnValue(note, kStart),
                HasOwnValue(note, kEnd),
                HasOwnValue(note, kBand)};
        // The anchor has usually moved already while it was dragged.
        if (note == anchor) {
            // The values from before the drag replace those just read. Otherwise an anchor already
            // moved from 1000 to 4600 would be shifted again, to 8200.
            old.start = before.start;
            old.end = before.end;
            old.band = before.band;
            old.ownStart = old.ownEnd = old.ownBand = true;
        }
        old_[note] = old;
    }
}

void TimelineMoveAction::DoOne(Node* note) {
    auto old = old_.find(note);
    // A note that was gone when the records were taken has no entry and is passed over.
    if (old == old_.end()) return;
    note->SetTime(kStart, STime(old->second.start.SecondsSince1970() + startShift_));
    note->SetTime(kEnd, STime(old->second.end.SecondsSince1970() + endShift_));
    // The band is not shifted like the dates: each note takes the anchor's new band itself.
    if (before_.band != after_.band) note->SetLong(kBand, after_.band);
}

void TimelineMoveAction::UndoOne(Node* note) {
    auto old = old_.find(note);
    if (old == old_.end()) return;
    Old const& was = old->second;
    // A value the note held itself is written back; one it did not hold is removed, so that it is
    // inherited again. Nothing is touched where CanRestore refuses.
    auto restore = [&](char const* name, bool own, auto const& write) {
        if (!CanRestore(note, name)) return;
        if (own)
            write();
        else
            note->Remove(name);
    };
    restore(kStart, was.ownStart, [&] { note->SetTime(kStart, was.start); });
    restore(kEnd, was.ownEnd, [&] { note->SetTime(kEnd, was.end); });
    // The same condition as in DoOne, so a band the move did not set is left as it is.
    if (before_.band != after_.band) restore(kBand, was.ownBand, [&] { note->SetLong(kBand, was.band); });
}

}  // namespace weft
