/*
 * Guards the current notes, link ends, word and dragged notes of the action language with one
 * mutex. Getters return copies made under the lock and setters replace the value under it, through
 * the Get and Put helpers; the two ends of a link are set together instead.
 */
#include "model/nodes/ActionContext.h"

#include "model/links/Link.h"

namespace weft {

namespace {

// Returns by value: the copy is finished before the guard releases the mutex, so the caller never
// holds a reference into guarded state.
template <typename T>
T Get(std::mutex& lock, T const& field) {
    std::lock_guard guard(lock);
    return field;
}

template <typename T>
void Put(std::mutex& lock, T& field, T const& value) {
    std::lock_guard guard(lock);
    field = value;
}

}  // namespace

bool ActionContext::Inhibited() const {
    return Get(lock_, inhibited_);
}

void ActionContext::Inhibited(bool flag) {
    Put(lock_, inhibited_, flag);
}

Node* ActionContext::CurrentAgent() const {
    return Get(lock_, agent_);
}

void ActionContext::CurrentAgent(Node* agent) {
    Put(lock_, agent_, agent);
}

Node* ActionContext::CurrentExport() const {
    return Get(lock_, export_);
}

void ActionContext::CurrentExport(Node* note) {
    Put(lock_, export_, note);
}

Node* ActionContext::CurrentThat() const {
    return Get(lock_, that_);
}

void ActionContext::CurrentThat(Node* note) {
    Put(lock_, that_, note);
}

Node* ActionContext::CurrentAdornment() const {
    return Get(lock_, adornment_);
}

void ActionContext::CurrentAdornment(Node* adornment) {
    Put(lock_, adornment_, adornment);
}

// Only the source decides; a link with a null source does not count as current, whatever its
// destination.
bool ActionContext::HasCurrentLink() const {
    return Get(lock_, source_) != nullptr;
}

Node* ActionContext::CurrentSource() const {
    return Get(lock_, source_);
}

Node* ActionContext::CurrentDestination() const {
    return Get(lock_, destination_);
}

// Takes no lock itself, since the overload it calls locks the same non-recursive mutex.
void ActionContext::CurrentLink(Link const* link) {
    if (link == nullptr) {
        CurrentLink(nullptr, nullptr);
    } else {
        CurrentLink(link->SourceNode(), link->DestNode());
    }
}

void ActionContext::CurrentLink(Node* source, Node* destination) {
    // One hold covers both writes, so no getter runs between them and finds a new source beside an
    // old destination.
    std::lock_guard guard(lock_);
    source_ = source;
    destination_ = destination;
}

std::string ActionContext::CurrentWord() const {
    return Get(lock_, word_);
}

void ActionContext::CurrentWord(std::string const& word) {
    Put(lock_, word_, word);
}

// Hands out a copy, so a later change to the dragged notes does not disturb a caller walking the
// list.
NodeVector ActionContext::IsDragging() const {
    return Get(lock_, dragging_);
}

void ActionContext::IsDragging(NodeVector const& notes) {
    Put(lock_, dragging_, notes);
}

}  // namespace weft
