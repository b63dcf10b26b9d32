#pragma once

#include <memory>
#include <string>

namespace weft {

class Node;

// How date text reads a note's attribute ("$StartDate + 1 week"): the model installs a reader
// once; until then a reference reads nothing and counts from now.
class NoteAttributeReader {
public:
    virtual ~NoteAttributeReader() = default;
    // The note's value of the attribute (its own, inherited or default) as text.
    virtual std::string GetString(Node* note, std::string const& attribute) const = 0;

    static void Install(std::shared_ptr<NoteAttributeReader const> reader);
    static std::shared_ptr<NoteAttributeReader const> Installed();
};

}  // namespace weft
