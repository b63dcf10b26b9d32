/*
 * Works out whole-number facts about a note, such as its number of children or its depth, by
 * walking the tree or asking the note's text on each read. ValueFor runs the subclass's DoGetValue
 * under the tree's shared lock, releases that lock, and then compares the number with the held
 * value under a second lock. An equal number hands out the held value again; a different one
 * replaces it.
 */
#include "model/attributes/CachedAttribute.h"

#include "model/nodes/Node.h"
#include "model/nodes/NodeText.h"

namespace weft {

namespace {

long CountChildren(Node const* note, bool adornments) {
    long count = 0;
    for (Node* son = note->Son(); son != nullptr; son = son->Brother())
        if (son->IsAdornment() == adornments) ++count;
    return count;
}

}  // namespace

ValueRef CachedAttribute::ValueFor(Node const* note) const {
    if (note == nullptr) return nullptr;
    long n = 0;
    {
        // The counts walk the tree.
        std::shared_lock structure = note->ReadStructure();
        n = DoGetValue(note);
    }
    std::lock_guard guard(heldLock_);
    // The held value serves all notes: reading notes with 3 and 5 children in turn makes a new
    // value each time, while two notes with 3 share one.
    if (held_ && held_->AsLong() == n) return held_;
    ValueRef previous = std::move(held_);
    held_ = Value::ForInt(n);
    if (previous) note->DeleteValue(std::move(previous));
    return held_;
}

long TextLengthAttribute::DoGetValue(Node const* note) const {
    return static_cast<long>(NodeText(note).TextSize());
}

long WordCountAttribute::DoGetValue(Node const* note) const {
    return NodeText(note).WordCount();
}

long ImageCountAttribute::DoGetValue(Node const* note) const {
    return NodeText(note).ImageCount();
}

long ChildCountAttribute::DoGetValue(Node const* note) const {
    // The original is asked, so an alias reports the children of the note it stands for.
    return CountChildren(note->GetOriginal(), false);
}

long OutlineOrderAttribute::DoGetValue(Node const* note) const {
    return static_cast<long>(note->GetOutlineOrder());
}

long AdornmentCountAttribute::DoGetValue(Node const* note) const {
    return CountChildren(note->GetOriginal(), true);
}

long DescendantCountAttribute::DoGetValue(Node const* note) const {
    Node const* source = note->GetOriginal();
    long count = 0;
    // The sentinel marks where the source's own subtree ends; without it the walk would run on
    // into later notes.
    for (Node *below = source->Next(), *end = source->Sentinel(); below != nullptr && below != end;
         below = below->Next())
        if (!below->IsAdornment()) ++count;
    return count;
}

long OutlineDepthAttribute::DoGetValue(Node const* note) const {
    long depth = 0;
    // A child of the root takes one step and gets 1.
    for (Node const* up = note; !up->IsRoot() && up->Father() != nullptr; up = up->Father()) ++depth;
    return depth;
}

long SiblingOrderAttribute::DoGetValue(Node const* note) const {
    return note->CountElderSiblings() + 1;
}

}  // namespace weft
