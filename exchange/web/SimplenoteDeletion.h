#pragma once

#include <string>

#include "model/web/NoteService.h"

namespace weft {

// The note service as a document sees it when a note is deleted for good: a synced note of
// the container loses its service copy, through a login of its own on the network queue.
class SimplenoteDeletion : public NoteService {
public:
    explicit SimplenoteDeletion(Hypertext* document) : document_(document) {}

    bool Imports(Node const* note) const override;
    void Delete(std::string const& key) override;

    // Makes every new document delete through this service.
    static void Install();

private:
    Hypertext* document_;
};

}  // namespace weft
