#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace weft {

class Action;
class Hypertext;
class Node;

// Runs the rules of a document's notes in turn, a few a tick, scanning round the document in
// outline order. Called on the document's work queue; the main thread only moves the cursor
// off notes that leave the document.
class RuleManager {
public:
    explicit RuleManager(Hypertext* document = nullptr) : document_(document) {}
    RuleManager(RuleManager const&) = delete;
    RuleManager& operator=(RuleManager const&) = delete;
    virtual ~RuleManager() = default;

    // Every rule once, without notices.
    virtual void RunAll();
    // The next rule, ending the scan when none is left.
    virtual void Run();
    // At most count rules, stopping where a scan ends.
    virtual void Run(int count);
    virtual void RunFor(Node* note);
    // A note leaves the document: a scan standing on it starts again at the root.
    virtual void Remove(Node* note);
    // The note's rule; none when it has none, its rules are off or actions are inhibited.
    virtual std::shared_ptr<Action> GetRule(Node const* note) const;
    // The next note with a rule that can run; none once the scan has ended.
    virtual Node* Next();
    // A whole scan has ended: the word index is brought up to date.
    virtual void FinishScan();

    Hypertext* GetHypertext() const { return document_; }
    static std::string RuleNotification();

private:
    void NotifyObservers(Node const* note);

    Hypertext* document_;
    // Taken after the document's structure lock, never before it.
    mutable std::mutex cursorLock_;
    Node* cursor_ = nullptr;
};

}  // namespace weft
