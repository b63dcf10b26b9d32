#pragma once

#include <functional>
#include <memory>
#include <string>

namespace weft {

class Hypertext;
class Node;

// The web note service a document's notes may be synchronised with, as the document sees it
// when a note is deleted for good. This one does nothing; the exchange layer installs the
// real one.
class NoteService {
public:
    using Maker = std::function<std::shared_ptr<NoteService>(Hypertext*)>;

    virtual ~NoteService() = default;
    // Whether deleting the note must delete its copy on the service; asked on the deleting
    // thread while the note is still whole.
    virtual bool Imports(Node const*) const { return false; }
    // Deletes the service's copy of the note with the given key; runs on the document's
    // network queue and may block it.
    virtual void Delete(std::string const&) {}

    // The service of a new document: the installed maker's, else one that does nothing.
    static std::shared_ptr<NoteService> Make(Hypertext* document);
    // Installed once at start-up; none restores the inert service.
    static void Install(Maker maker);
};

}  // namespace weft
