#pragma once

#include <mutex>
#include <string>

namespace weft {

class Node;

// What the action language is working on: the notes that context words of designators name.
class ActionContext {
public:
    virtual ~ActionContext() = default;
    virtual bool Inhibited() const { return inhibited_; }
    virtual void Inhibited(bool flag) { inhibited_ = flag; }

    // Each is null while not set.
    virtual Node* CurrentAgent() const { return agent_; }
    virtual void CurrentAgent(Node* agent) { agent_ = agent; }
    virtual Node* CurrentExport() const { return export_; }
    virtual void CurrentExport(Node* note) { export_ = note; }
    virtual Node* CurrentThat() const { return that_; }
    virtual void CurrentThat(Node* note) { that_ = note; }
    virtual Node* CurrentAdornment() const { return adornment_; }
    virtual void CurrentAdornment(Node* adornment) { adornment_ = adornment; }
    // The ends of the link being handled; a link is current while its source is set.
    virtual bool HasCurrentLink() const { return source_ != nullptr; }
    virtual Node* CurrentSource() const { return source_; }
    virtual Node* CurrentDestination() const { return destination_; }
    virtual void CurrentLink(Node* source, Node* destination) {
        source_ = source;
        destination_ = destination;
    }

    // The word a reader chose last, which guard expressions see.
    virtual std::string CurrentWord() const {
        std::lock_guard guard(wordLock_);
        return word_;
    }
    virtual void CurrentWord(std::string const& word) {
        std::lock_guard guard(wordLock_);
        word_ = word;
    }

private:
    bool inhibited_ = false;
    Node* agent_ = nullptr;
    Node* export_ = nullptr;
    Node* that_ = nullptr;
    Node* adornment_ = nullptr;
    Node* source_ = nullptr;
    Node* destination_ = nullptr;
    mutable std::mutex wordLock_;
    std::string word_;
};

}  // namespace weft
