#pragma once

#include <string>

namespace weft {

class Node;

// The web note service a note may be synchronised with.
class SimplenoteImporter {
public:
    virtual ~SimplenoteImporter() = default;
    virtual bool Imports(Node const*) const { return false; }
    virtual bool Authorize() { return false; }
    // Deletes the service's copy of the note with the given key.
    virtual void Delete(std::string const&) {}
};

}  // namespace weft
