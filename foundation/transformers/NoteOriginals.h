#pragma once

#include <memory>

namespace weft {

class Node;

// How a transformer finds the note an alias stands for: the model installs this once; until
// then every note is its own original.
class NoteOriginals {
public:
    virtual ~NoteOriginals() = default;
    virtual Node* GetOriginal(Node* note) const = 0;

    static void Install(std::shared_ptr<NoteOriginals const> originals);
    static std::shared_ptr<NoteOriginals const> Installed();
};

}  // namespace weft
