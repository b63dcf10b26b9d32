/*
 * Keeps the notes, link ends and word that actions refer to behind one mutex per context, and
 * getters copy values out under that lock. Agents are filed by thread id in a map the same lock
 * guards. The "that" notes sit instead in a thread-local list matched by the context's serial, so
 * reading or setting one takes no lock. Notes are held as plain pointers that nothing here frees.
 */
#include "model/document/ActionContext.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "model/links/Link.h"

namespace weft {

namespace {

// The result is copied before the guard lets go, so a string or note list is not read while Put
// assigns it.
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

// The thread's own entry; none is kept for a thread that cleared it.
Node* GetForThread(std::mutex& lock, std::map<std::thread::id, Node*> const& notes) {
    std::lock_guard guard(lock);
    auto found = notes.find(std::this_thread::get_id());
    return found != notes.end() ? found->second : nullptr;
}

// Null removes the entry rather than storing null. A thread id can be reused once its thread has
// ended, so an entry left behind could be found by a later thread.
void PutForThread(std::mutex& lock, std::map<std::thread::id, Node*>& notes, Node* note) {
    std::lock_guard guard(lock);
    if (note != nullptr)
        notes[std::this_thread::get_id()] = note;
    else
        notes.erase(std::this_thread::get_id());
}

std::atomic<std::uint64_t> gContexts{0};

// The "that" this thread set in each context, by the context's serial; a thread seldom works in
// more than one or two, so the list is searched in order.
thread_local std::vector<std::pair<std::uint64_t, Node*>> tThats;

}  // namespace

// The first context gets 1, the next 2. Unlike an address, a serial is not reused, so a "that"
// left in some thread's list by a destroyed context cannot match a new one. Relaxed order is
// enough because only uniqueness matters.
ActionContext::ActionContext() : serial_(gContexts.fetch_add(1, std::memory_order_relaxed) + 1) {}

bool ActionContext::Inhibited() const {
    return Get(lock_, inhibited_);
}

void ActionContext::Inhibited(bool flag) {
    Put(lock_, inhibited_, flag);
}

Node* ActionContext::CurrentAgent() const {
    return GetForThread(lock_, agents_);
}

void ActionContext::CurrentAgent(Node* agent) {
    PutForThread(lock_, agents_, agent);
}

Node* ActionContext::CurrentExport() const {
    return Get(lock_, export_);
}

void ActionContext::CurrentExport(Node* note) {
    Put(lock_, export_, note);
}

Node* ActionContext::CurrentThat() const {
    for (auto const& [serial, note] : tThats)
        if (serial == serial_) return note;
    return nullptr;
}

void ActionContext::CurrentThat(Node* note) {
    // Adding only when the search fails keeps one entry per context. With {(1, a), (2, b)},
    // context 1 setting null leaves {(2, b)}, and setting null again changes nothing.
    auto entry = std::find_if(tThats.begin(), tThats.end(), [this](auto const& e) { return e.first == serial_; });
    if (entry != tThats.end()) {
        if (note != nullptr)
            entry->second = note;
        else
            tThats.erase(entry);
    } else if (note != nullptr) {
        tThats.emplace_back(serial_, note);
    }
}

Node* ActionContext::CurrentAdornment() const {
    return Get(lock_, adornment_);
}

void ActionContext::CurrentAdornment(Node* adornment) {
    Put(lock_, adornment_, adornment);
}

bool ActionContext::HasCurrentLink() const {
    return Get(lock_, source_) != nullptr;
}

Node* ActionContext::CurrentSource() const {
    return Get(lock_, source_);
}

Node* ActionContext::CurrentDestination() const {
    return Get(lock_, destination_);
}

void ActionContext::CurrentLink(Link const* link) {
    if (link == nullptr) {
        CurrentLink(nullptr, nullptr);
    } else {
        CurrentLink(link->SourceNode(), link->DestNode());
    }
}

void ActionContext::CurrentLink(Node* source, Node* destination) {
    // One hold covers both ends, so no thread can read the new source and then still find the old
    // destination.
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

NodeVector ActionContext::IsDragging() const {
    return Get(lock_, dragging_);
}

void ActionContext::IsDragging(NodeVector const& notes) {
    Put(lock_, dragging_, notes);
}

NodeVector ActionContext::OldAdornments(Node const* note) const {
    std::lock_guard guard(lock_);
    auto found = oldAdornments_.find(note);
    return found != oldAdornments_.end() ? found->second : NodeVector();
}

void ActionContext::SetOldAdornments(Node const* note, NodeVector const& adornments) {
    std::lock_guard guard(lock_);
    if (adornments.empty())
        oldAdornments_.erase(note);
    else
        oldAdornments_[note] = adornments;
}

}  // namespace weft
