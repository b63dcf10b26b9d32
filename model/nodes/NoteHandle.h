#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

namespace weft {

class Node;

// Holds a note for work that may run after the note is destroyed (undo records, actions,
// views): it answers the note until the note is destroyed, and none from then on. A hidden
// note is not destroyed and still answers.
class NoteHandle {
public:
    NoteHandle() = default;
    // None for a null note or a note without a document.
    explicit NoteHandle(Node* note);

    Node* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(NoteHandle const& other) const { return Get() == other.Get(); }

private:
    std::weak_ptr<Node*> note_;
};

// A document's living notes as handles know them: each note that has a handle has one token,
// dropped when the note is destroyed or the document goes.
class NoteLives {
public:
    std::weak_ptr<Node*> TokenFor(Node* note);
    void Forget(Node const* note);

private:
    std::mutex lock_;
    std::unordered_map<Node const*, std::shared_ptr<Node*>> tokens_;
};

}  // namespace weft
