#pragma once

#include <string>
#include <vector>

#include "foundation/time/STime.h"
#include "model/collections/NodeVector.h"

namespace weft {

class Node;

// A note of a timeline pass with its start and end dates, read once for the pass: choosing the
// range, the areas for undated and out-of-range notes and the bands each look at every note.
struct DatedNote {
    Node* note;
    STime start;
    STime end;
};

using DatedNotes = std::vector<DatedNote>;

DatedNotes ReadDates(NodeVector const& notes, std::string const& start, std::string const& end);

}  // namespace weft
