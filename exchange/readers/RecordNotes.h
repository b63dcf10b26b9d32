#pragma once

#include <string>
#include <vector>

#include "model/collections/NodeVector.h"

namespace weft {

class Node;

// A file of several records (contacts, references) makes one note per record: the first record
// fills the note the import aims at, and each further one a new note made here, after the note
// of the record before and beside it, with the same prototype as the first. Null when none
// can be made.
Node* NoteBeside(Node* previous, Node const* first);

// Reads each text as a Record and fills a note, as above, from each that is valid: fill(record,
// note). Answers the notes filled, none when no record is valid.
template <typename Record, typename Fill>
NodeVector NotePerRecord(std::vector<std::string> const& texts, Node* note, Fill fill) {
    NodeVector filled;
    if (note == nullptr) return filled;
    for (std::string const& text : texts) {
        Record const record(text);
        if (!record.IsValid()) continue;
        Node* into = filled.empty() ? note : NoteBeside(filled.Last(), note);
        if (into == nullptr) break;
        fill(record, into);
        filled.push_back(into);
    }
    return filled;
}

}  // namespace weft
