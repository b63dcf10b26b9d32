#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/agents/ActionHolders.h"
#include "model/nodes/NotePass.h"

namespace weft {

class Action;
class Attribute;
class Hypertext;
class Node;
class StructureLock;

// Runs the rules of a document's notes in turn, a few a tick, scanning round the document in
// outline order over the notes that may show a rule, so that a scan of a document where few
// notes have one costs little; it follows which notes hold a rule, and an edict, of their own.
// Called on the document's work queue; the main thread only moves the cursor off notes that
// leave the document.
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
    // A note leaves the document: a scan passes over it, or, walking the tree and standing on
    // it, starts again at the root.
    virtual void Remove(Node* note);
    // The note's rule; none when it has none, its rules are off or actions are inhibited.
    virtual std::shared_ptr<Action> GetRule(Node const* note) const;
    // The next note with a rule that can run; none once the scan has ended.
    virtual Node* Next();
    // A whole scan has ended: the word index is brought up to date.
    virtual void FinishScan();

    Hypertext* GetHypertext() const { return document_; }
    static std::string RuleNotification();

    // The document's own manager (Hypertext::Rules) follows which notes hold a rule or an edict,
    // for every manager of the document. A note's own value of the attribute was set (held) or
    // removed; any thread.
    void OwnValueChanged(Node* note, Attribute const* attribute, bool held);
    // A note joins the document with the values it holds, which it was given without setting
    // them (a copy's).
    void FileOwnActions(Node* note);
    // A note is destroyed, or leaves for another document. A hidden note stays: a note
    // inheriting from it still shows its values.
    void Forget(Node const* note);
    // The notes standing in the tree that may show an edict, in outline order, the root first.
    std::vector<Node*> EdictNotes();

private:
    void NotifyObservers(Node const* note);
    // The next note with a rule, held for the length of its run; none once the scan has ended.
    std::optional<NotePass> NextHeld();
    Node* Next(std::shared_lock<StructureLock>& structure);
    void Retake(std::vector<Node*> notes, Node const* root);

    Hypertext* document_;
    ActionHolders rules_{"Rule"};
    ActionHolders edicts_{"Edict"};
    // Taken after the document's structure lock, never before it.
    mutable std::mutex cursorLock_;
    Node* cursor_ = nullptr;
    // The scan under way: the notes that could show a rule when they were last taken, and how
    // far it has gone, unless it walks the whole tree; notes that left the document since;
    // what the holders and the tree stood at then.
    bool walking_ = false;
    std::vector<Node*> scan_;
    std::size_t scanAt_ = 0;
    std::unordered_set<Node const*> gone_;
    std::uint64_t scanGeneration_ = 0;
    std::uint64_t scanTree_ = 0;
};

}  // namespace weft
