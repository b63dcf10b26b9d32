#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "model/values/Value.h"
#include "model/values/ValueRecyclingPool.h"

namespace weft {

class Attribute;
class DocumentSettings;
class Node;
class Props;

// A document: its tree of notes, its attribute registry, its settings and the pool through
// which its values are given back.
class Hypertext {
public:
    Hypertext();
    virtual ~Hypertext();
    Hypertext(Hypertext const&) = delete;
    Hypertext& operator=(Hypertext const&) = delete;

    Node* Root() const { return root_.get(); }
    Props* AttributeStorage() const { return attributes_.get(); }
    // The registry's definition, or its placeholder for an unknown name.
    Attribute const* GetAttribute(std::string const& name) const;

    DocumentSettings const* GetPreferences() const { return preferences_.get(); }
    void SetPreferences(std::shared_ptr<DocumentSettings const> preferences) { preferences_ = std::move(preferences); }

    void DeleteValue(ValueRef value) { pool_.Add(std::move(value)); }
    void CleanupDeletedValues() { pool_.DrainIfNeeded(); }
    ValueRecyclingPool& Pool() { return pool_; }

    // Lets the attributes give a new note its first values.
    void NewlyCreated(Node* note);
    // Calls the function on every note, the root first, in outline order.
    void Apply(std::function<void(Node*)> const& function) const;

    // Gathers the change bits reported for a note.
    void Changed(Node* note, std::uint64_t bits);
    // The bits gathered for a note since the last TakeChanges.
    std::uint64_t PendingChanges(Node const* note) const;
    void TakeChanges();

    // A note is being destroyed: notes that use it as their prototype lose it.
    void WillDelete(Node* note);

private:
    ValueRecyclingPool pool_;
    std::shared_ptr<Props> attributes_;
    std::shared_ptr<DocumentSettings const> preferences_;
    mutable std::mutex changeLock_;
    std::map<Node const*, std::uint64_t> changes_;
    bool closing_ = false;
    std::unique_ptr<Node> root_;
};

}  // namespace weft
