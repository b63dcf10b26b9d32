#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace weft {

class Hypertext;
class Node;

// Names a note by its identity in its document and finds it again when read: none once the
// note has been destroyed or hidden, or its document has gone. Main thread only.
class NoteHandle {
public:
    NoteHandle() = default;
    explicit NoteHandle(Node const* note);

    Node* Get() const;
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::weak_ptr<Hypertext*> document_;
    std::uint32_t number_ = 0;
    std::string creator_;
};

}  // namespace weft
