#include "views/timeline/TimelineDates.h"

#include "model/nodes/NodeFacade.h"

namespace weft {

DatedNotes ReadDates(NodeVector const& notes, std::string const& start, std::string const& end) {
    DatedNotes dated;
    dated.reserve(static_cast<std::size_t>(notes.size()));
    for (Node* note : notes) {
        NodeFacade const facade(note);
        dated.push_back({note, facade.GetDate(start), facade.GetDate(end)});
    }
    return dated;
}

}  // namespace weft
