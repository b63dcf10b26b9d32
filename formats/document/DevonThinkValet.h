#pragma once

#include <optional>
#include <string>

#include "model/collections/NodeVector.h"

namespace weft {

class Node;

// Describes copied notes for document managers: a property list of each note's plain metadata
// (name, tags, creation date, text, rich text, a link back to the note), written beside the
// program's own clipping.
class DevonThinkValet {
public:
    explicit DevonThinkValet(NodeVector notes) : notes_(std::move(notes)) {}
    virtual ~DevonThinkValet() = default;
    DevonThinkValet(DevonThinkValet const&) = delete;
    DevonThinkValet& operator=(DevonThinkValet const&) = delete;

    // The pasteboard kind of note metadata.
    static std::string Flavor();
    // An XML property list: an array with one dictionary per note, in the notes' order; none,
    // after a line in the log, when it cannot be written.
    std::optional<std::string> PropertyList() const;
    // One note's dictionary.
    std::string PropertiesOf(Node const* note) const;

private:
    NodeVector notes_;
};

}  // namespace weft
