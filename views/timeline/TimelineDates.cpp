/*
 * Pairs each note with its start and end dates, in the order of the collection.
 */
#include "views/timeline/TimelineDates.h"

#include "views/framework/PassAttribute.h"

namespace weft {

DatedNotes ReadDates(NodeVector const& notes, std::string const& start, std::string const& end) {
    DatedNotes dated;
    // Both attribute readers are set up from the first note, so there must be one.
    if (notes.empty()) return dated;
    dated.reserve(static_cast<std::size_t>(notes.size()));
    PassAttribute const starts(notes.First(), start);
    PassAttribute const ends(notes.First(), end);
    for (Node* note : notes) dated.push_back({note, starts.Date(note), ends.Date(note)});
    return dated;
}

}  // namespace weft
