#pragma once

#include <mutex>
#include <unordered_map>

#include "model/collections/NodeVector.h"
#include "model/nodes/NoteHandle.h"

namespace weft {

class Hypertext;
class Node;

// The notes of a document that a pass on another thread is running on (an agent gathering its
// aliases, a note's update step), which the pass reaches as itself throughout. While a pass
// holds a note, destroying it only takes it out of reach; the last pass to let go has it freed
// on the main thread.
class NotePasses {
public:
    // The caller holds the structure lock, so the note is not being destroyed.
    void Hold(Node const* note);
    // True when the note was destroyed while held and no pass holds it any more: the caller
    // frees it.
    bool Release(Node const* note);
    // True when a pass holds the note: it is then freed when the pass lets go. The caller
    // holds the structure lock exclusively and has taken the note out of reach.
    bool DeferDestruction(Node const* note);

private:
    struct Holds {
        int passes = 0;
        bool destroyed = false;
    };
    static constexpr std::size_t kBucketsKept = 1024;
    std::mutex lock_;
    std::unordered_map<Node const*, Holds> held_;
};

// A pass's hold on the notes it runs on, for as long as it lasts.
class NotePass {
public:
    // The caller holds the structure lock.
    NotePass(Hypertext* document, NodeVector notes);
    // Holds the note the handle names while it is still in the document and shown; holds none
    // otherwise. Takes the structure lock shared for the look-up.
    NotePass(Hypertext* document, NoteHandle const& note);
    ~NotePass();
    NotePass(NotePass const&) = delete;
    NotePass& operator=(NotePass const&) = delete;

    NodeVector const& Notes() const { return notes_; }

private:
    Hypertext* document_;
    NodeVector notes_;
};

}  // namespace weft
