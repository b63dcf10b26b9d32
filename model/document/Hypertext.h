#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/time/STime.h"
#include "model/changes/ChangeHolder.h"
#include "model/document/DocumentServices.h"
#include "model/links/LinkHolder.h"
#include "model/nodes/StructureLock.h"
#include "model/values/Colorful.h"
#include "model/values/Value.h"
#include "model/values/ValueRecyclingPool.h"
#include "model/web/URLFetch.h"

namespace weft {

namespace platform {
class OperationQueue;
}

class Attribute;
class Change;
class Colors;
class Configuration;
struct CommonAttributes;
class DocumentObject;
class DocumentSettings;
class ErrorList;
class History;
class LAction;
class Link;
class LinkLives;
class LinkRecord;
class Lynx;
class Node;
class NodeIndex;
class NodeSet;
class NodeID;
class NodeVector;
class NoteList;
class NoteLives;
class NotePasses;
class Props;
struct FetchedPage;

// One open document's model: the tree of notes through its root, the list of visible notes,
// the set of hidden (deleted but undoable) notes, and every document-wide service.
//
// Threads. The main thread edits the model while the work queue (agents, rules, exports), the
// index queue and the network queue read and change it. The locks, in the order they may be
// taken (never an earlier one while holding a later one):
//  1. The structure lock (Structure()) guards the tree and the life of notes: held shared by
//     walks and reads of the tree, of the note list and of prototype chains; held exclusively
//     by adding, moving, hiding, showing and destroying notes (Node's tree operations and its
//     destructor take it). Never call a view (but for a delivery's questions, below), and
//     never wait for the main thread, while holding it; hand such work on with the note's
//     identity instead.
//  2. The prototype lock (PrototypeLock()) keeps prototypes and their instances in step.
//  3. A note's own lock (Node::Lock()) guards its values. Never hold one note's lock while
//     taking another's: read the prototype, let go, then read the prototype's value. Notes
//     share these locks from a pool, so this rule is what keeps them free of deadlock.
//  4. Leaf locks: the change lock, the docket's, the index's, the history's, the note list's,
//     the list of deliveries (deliveriesLock_), the link manager's, a link's own (Link::Lock()),
//     the registry's, the selection's member set, the passes' holds (NotePasses), each word
//     table's (Lynx).
// A delivery holds the structure lock shared while it asks a view about one note (a note is
// freed only after its destruction took the lock exclusively); removing a note from a
// delivery takes only the docket's lock, so no thread ever waits for a delivery, least of all
// while holding the structure lock. No list of deliveries is held while a delivery is called.
// What crosses to another thread is a note's identity (and the document's token), looked up
// again where it is used. A note is destroyed only after, under an exclusive hold, it left the
// tree, its children and prototype relations, and its handles, pending changes and deliveries
// let go of it (Node::Destroy, WillDestroy); a note a pass runs on (NotePass) is freed on the
// main thread once the pass has ended. Links follow the notes' rule: a reader off the main thread holds the
// structure lock shared (or a LinkHandle, read under such a hold) for as long as it uses a
// link, and a deleted link is freed only once every hold older than its deletion has ended
// (StructureLock::Reclaim), so deleting never waits.
class Hypertext : public Colorful, public ChangeHolder, public LinkHolder {
public:
    // Seconds a network fetch waits for its answer.
    static constexpr double kFetchTimeout = 15;
    // Fetched pages larger than this are refused.
    static constexpr std::size_t kFetchLimit = 10 * 1024 * 1024;

    Hypertext();
    // Fills the attribute registry unless deferProperties; a deferring subclass calls
    // InitializeProperties itself once it is fully built.
    explicit Hypertext(bool deferProperties);
    ~Hypertext() override;
    Hypertext(Hypertext const&) = delete;
    Hypertext& operator=(Hypertext const&) = delete;

    virtual bool IsValid() const { return true; }
    // The application-wide configuration shared by every document; null when none is installed.
    virtual Configuration const* GetConfiguration() const { return services_->GetConfiguration(); }
    // The kind of hypertext: documents of the program are all of the XML kind.
    virtual bool IsWeftwander() const { return true; }
    virtual bool IsVeska() const { return false; }
    virtual bool CanEdit() const { return true; }

    Node* Root() const override { return root_.get(); }
    virtual Node* FirstNode() const;
    Props* AttributeStorage() const { return attributes_.get(); }
    // The registry's definition, or its placeholder for an unknown name.
    Attribute const* GetAttribute(std::string const& name) const;
    // The definitions every note is made with, without a lookup by name.
    CommonAttributes const& Common() const;
    virtual void InitializeProperties();

    DocumentSettings const* GetPreferences() const { return preferences_.get(); }
    void SetPreferences(std::shared_ptr<DocumentSettings const> preferences) {
        changeableSettings_ = nullptr;
        preferences_ = std::move(preferences);
    }
    // Settings that colour schemes may change as well as read.
    template <typename Settings>
    void SetChangeablePreferences(std::shared_ptr<Settings> settings) {
        changeableSettings_ = settings.get();
        preferences_ = std::move(settings);
    }
    ChangeableSettings* GetChangeableSettings() override { return changeableSettings_; }

    // Named colours: the document's own table.
    Colors* GetColorTable() override { return colors_.get(); }
    PColor TranslateColor(std::string const& text) const override;
    void SetDefaultValue(std::string const& name, std::string const& text) override;

    void DeleteValue(ValueRef value) { pool_.Add(std::move(value)); }
    void CleanupDeletedValues() { pool_.DrainIfNeeded(); }
    ValueRecyclingPool& Pool() { return pool_; }

    // Notes.
    // A new note named name in parent after elder, at (x, y); the parent hears of its new child.
    virtual Node* MakeNode(std::string const& name, Node* parent, Node* elder, double x, double y);
    // A note made as a root is: in the document's note list but in no tree.
    virtual Node* MakeNode();
    // Lets the attributes give a new note its first values.
    virtual void NewlyCreated(Node* note);
    virtual void AddNode(Node* note);
    // The same, but the note is left out of the index until it is filed there.
    void AddUnfiledNode(Node* note);
    // Files a member in the index under its identity and the name it has now; a note filed
    // already takes that name.
    void FileNode(Node* note);
    // Whether an adornment ever entered the document: while none has, no note can lie on one
    // and their siblings need not be searched.
    bool MayHoldAdornments() const { return mayHoldAdornments_.load(std::memory_order_relaxed); }
    void NoteAdornment() { mayHoldAdornments_.store(true, std::memory_order_relaxed); }
    // Whether a container was ever sorted by a key the note does not hold itself (a count, an
    // outline place, a computed name), which may change with a change below the note. Until then
    // a change can upset only the order of the changed note's own children and of its siblings.
    bool MaySortByComputedKey() const { return maySortByComputedKey_.load(std::memory_order_relaxed); }
    void NoteComputedSortKey() { maySortByComputedKey_.store(true, std::memory_order_relaxed); }
    virtual void RemoveNode(Node* note);
    virtual void Renamed(Node* note);
    virtual void IsBeingHidden(Node* note, bool hiding);
    // A note is about to be destroyed: its handles stop answering and no pending change or
    // delivery lists it any more, so no other thread reaches it once the caller, who holds the
    // structure lock exclusively, lets go.
    void WillDestroy(Node const* note);
    // A note is being destroyed for good.
    virtual void DidDelete(Node* note);
    // The visible notes in order of joining; a copy, safe to walk while notes come and go.
    virtual NodeVector GetAllNodes() const;
    virtual int CellCount() const;
    // Makes room in the note list and index for that many more notes, as a reader does that
    // knows how many it is about to make.
    void ExpectNotes(std::size_t count);
    virtual bool IsHiddenNode(Node const* note) const;
    // The hidden notes, those within hidden subtrees too; a copy.
    NodeVector GetHiddenNodes() const;
    // A random child of the note that is not an adornment; null when there is none.
    virtual Node* RandomChildOf(Node const* note) const;
    // Calls the function on every note, the root first, in outline order.
    void Apply(std::function<void(Node*)> const& function) const;
    StructureLock& Structure() const { return structure_; }
    std::mutex& PrototypeLock() const { return prototypeLock_; }
    // Held weakly by work that may outlive the document: gone once the document is closing.
    std::weak_ptr<Hypertext*> Token() const { return alive_; }
    // The tokens behind note and link handles.
    NoteLives& NoteTokens() const { return *noteTokens_; }
    // The notes passes on other threads run on, whose destruction waits for the pass.
    NotePasses& Passes() const { return *passes_; }
    LinkLives& LinkTokens() const { return *linkTokens_; }

    // Performs the edit once and deletes it.
    virtual void PostAction(std::unique_ptr<LAction> action);

    // Services.
    std::shared_ptr<Change> Changes() const { return changes_; }
    std::shared_ptr<LinkManager> Links() const override { return links_; }
    std::shared_ptr<History> GetHistory() const { return history_; }
    std::shared_ptr<MacroList> GetMacros() const { return macros_; }
    std::shared_ptr<RuleManager> Rules() const { return rules_; }
    std::shared_ptr<AgentManager> Agents() const { return agents_; }
    std::shared_ptr<LinkTypes> GetLinkTypes() const override { return linkTypes_; }
    std::shared_ptr<StampList> GetStamps() const { return stamps_; }
    // Replaces the stamps with a copy of the list's.
    virtual void SetStamps(StampList const& stamps);
    std::shared_ptr<ActionContext> CurrentContext() const { return context_; }
    std::shared_ptr<HypertextConstructionHelp> ConstructionHelp() const { return constructionHelp_; }
    // The document's word table, rebuilt first when a window asked for it since it was last read.
    std::shared_ptr<Lynx> GetLynx() const;
    std::shared_ptr<NodeIndex> GetIndex() const { return index_; }
    // The same index without taking a count of it, for the frequent finds: it lives as long as
    // the document.
    NodeIndex& Index() const { return *index_; }
    virtual std::shared_ptr<SelectionPolicy> Selection() const { return selection_; }
    virtual bool HasRead(std::string const& name) const;
    // The pasteboard kind of copied notes.
    virtual std::string ScrapType() const { return "org.weftwander.scrap"; }
    virtual std::string GetClippingFileName() const { return "Kelpforge-"; }
    // Reads copied notes into parent after elder, fills made with the notes made at the top
    // and answers the first; the kind of document that reads clips does this, others make none.
    virtual Node* FromScrap(std::string const& clip, Node* parent, Node* elder, NodeVector& made);
    // Sets whether actions are inhibited; answers the previous state.
    virtual bool InhibitActions(bool flag);
    // Whether commands from this document (shell commands and the like) may run: on for a
    // document made here, off for one read from a file until the user trusts it.
    virtual bool IsTrusted() const { return trusted_; }
    void SetTrusted(bool trusted) { trusted_ = trusted; }

    // The document object.
    virtual void SetDocument(std::weak_ptr<DocumentObject> document);
    virtual std::shared_ptr<DocumentObject> GetDocument() const;
    // Tells the document object it is modified, whatever the argument.
    virtual void SetModified(bool modified);
    // The document object's error list, else the one set here.
    virtual ErrorList* GetErrorList() const;
    virtual void SetErrorList(std::shared_ptr<ErrorList> errors) { errors_ = std::move(errors); }
    virtual void UpdateAgent(Node* note);
    virtual void UpdateRule(Node* note);
    // Around a write of the whole document: the document object pauses its agents meanwhile.
    virtual void WillWrite();
    virtual void DidWrite();

    // Queues.
    platform::OperationQueue& NetworkQueue() const { return *networkQueue_; }
    platform::OperationQueue& IndexQueue() const { return *indexQueue_; }
    virtual void NetworkTask(std::function<void()> operation);
    // Cancels the index work still waiting, so only the latest update waits.
    virtual void IndexTask(std::function<void()> operation);
    // Fills the note's text from its URL (http and https only) fetched on the network queue,
    // then runs its fetch command; the result reaches the note on the main thread. Nothing for
    // a document not trusted here.
    virtual void FetchFromNetwork(Node* note);
    void SetFetchTimeout(double seconds) { fetchTimeout_ = seconds; }
    // Aborted when the document closes: web requests made for it stop then.
    FetchAbort const& Transfers() const { return fetchAbort_; }

    // Edicts, word index, paths.
    virtual void WillUpdateEdicts();
    virtual STime LastEdictUpdate() const;
    virtual void PrepareLynx();
    // A window received the document: its word table is rebuilt when next read rather than now,
    // since nothing a window shows at first reads it and rebuilding takes every note's words.
    virtual void DidSetParent() { lynxOwed_ = true; }
    // Takes on the index queue the words that notes owe (a read leaves its notes' words owed),
    // so that a later query does not take them itself. The program asks once a window of the
    // document has drawn, so that the pass neither delays nor swells the first frame.
    void TakeOwedWords();
    // Stops the index queue's work, waiting for the operation running: a derived document does
    // so first as it is destroyed, so that no queued work meets it half taken apart.
    void StopIndexQueue();
    virtual std::string GetDefaultPathname() const;
    virtual void SetDefaultPathname(std::string const& path);
    virtual bool RoadmapHasPrototypeLinks() const { return roadmapPrototypeLinks_; }
    virtual void RoadmapHasPrototypeLinks(bool flag) { roadmapPrototypeLinks_ = flag; }

    // Links, kept by the link manager.
    void AddLink(Link* link) override;
    // Nothing while the document closes.
    void RemoveLink(Link* link) override;
    // A prototype link gives its destination its source as prototype.
    void LinkAdded(Link* link) override;
    void LinkRemoved(Link* link) override;
    bool HasLink(Link const* link) const override;
    // Frees the link once no hold of the structure lock older than this call remains.
    void Reclaim(Link* link) override;
    virtual void ExchangeLinks(Link* a, Link* b);
    virtual std::size_t LinkCount() const;
    // A new link made from the record; it joins the document when the record has a source.
    virtual Link* CreateLink(LinkRecord const& record);
    // A word of letters only, with a capital inside it and a lower-case letter somewhere.
    static bool IsWikiWord(std::string const& text);

    // Agents and rules, each run inside a change batch.
    virtual void EnableAgents(bool flag);
    // Only while agents are enabled.
    virtual void DoUpdateAgents(bool all);
    virtual void DoUpdateAgent(Node* agent);
    // Every agent at once, even while this document's automatic updates are off, then every
    // edict; only while agents are enabled.
    virtual void UpdateAgentsNow();
    virtual void UpdateSomeRules();
    virtual void DoUpdateRule(Node* note);
    // Tells the agents' observers, once, that this document updates its agents only on request.
    virtual void ManualUpdateNotification();
    // After an agent update: gives back the values freed meanwhile and brings the note index up
    // to date on the index queue.
    virtual void DidUpdateAgents();
    // Numbers every note from 0 in outline order, the root first; hidden notes keep theirs.
    virtual void UpdateOutlineOrder();
    // Whether pending changes may have disturbed an order of children.
    virtual bool NeedToSort();
    // Each note, in outline order, sorts its children by its sort attributes.
    virtual void UpdateSorting();

    // Changes.
    int AccumulatingChanges() const override;
    void AccumulateChanges(int depth) override;
    void HoldChanges(int depth) override;
    int IgnoringChanges() const override;
    void IgnoreChanges(int depth) override;
    std::recursive_mutex& Lock() const override { return changeLock_; }
    // Gathers the bits for the note unless changes are ignored.
    virtual void AddChange(Node const* note, std::uint64_t bits);
    // Gathers the bits and delivers unless a batch is open.
    virtual void Changed(Node* note, std::uint64_t bits);
    virtual void Changed(Change const& change);
    // Whether a delivery may run now.
    virtual bool CanChange();
    // Delivers the gathered changes to the document object's views, on the main thread.
    void DoChanges() override;
    virtual bool IsClosing() const;
    // Delivers what is pending, then drops every later report.
    virtual void DoClose();
    // The bits gathered for a note and not yet delivered.
    std::uint64_t PendingChanges(Node const* note) const;
    // How many changes other than of the selection were reported, heard or ignored: what a view
    // kept of the notes still shows them while this stands.
    std::uint64_t ChangesReported() const { return reported_.load(std::memory_order_relaxed); }
    // Drops the gathered bits.
    void TakeChanges();

private:
    // Destroys every link from or to a note that is being destroyed.
    void DeleteLinks(Node* note);
    void Deliver(std::shared_ptr<Change> delivery);
    // The deliveries running or waiting, taken out of the list so that none is called while
    // the list's lock is held.
    std::vector<std::shared_ptr<Change>> ListedDeliveries();
    // Takes back the network work not yet started and stops the transfers under way.
    void StopTransfers();
    // On the main thread: the fetched page, or the error, goes to the note if it is still here.
    void ApplyFetched(NodeID const& id, std::string const& url, std::string const& command,
                      FetchedPage const& page);

    ValueRecyclingPool pool_;
    std::shared_ptr<DocumentServices const> services_;
    std::unique_ptr<NoteList> allNodes_;
    std::shared_ptr<Change> changes_;
    std::shared_ptr<LinkManager> links_;
    std::shared_ptr<History> history_;
    std::shared_ptr<MacroList> macros_;
    std::shared_ptr<DocumentSettings const> preferences_;
    ChangeableSettings* changeableSettings_ = nullptr;  // the same object as preferences_, or none
    std::shared_ptr<RuleManager> rules_;
    std::shared_ptr<AgentManager> agents_;
    std::shared_ptr<Props> attributes_;
    std::shared_ptr<Colors> colors_;
    std::shared_ptr<LinkTypes> linkTypes_;
    std::shared_ptr<StampList> stamps_;
    std::shared_ptr<ActionContext> context_;
    std::shared_ptr<HypertextConstructionHelp> constructionHelp_;
    std::shared_ptr<Lynx> lynx_;
    std::shared_ptr<NodeIndex> index_;
    std::shared_ptr<SelectionPolicy> selection_;
    std::shared_ptr<NoteService> noteService_;
    mutable StructureLock structure_;
    mutable std::mutex prototypeLock_;
    // Set on the main thread while deliveries on other threads read it.
    mutable std::mutex documentLock_;
    std::weak_ptr<DocumentObject> document_;
    std::shared_ptr<ErrorList> errors_;
    std::unique_ptr<NodeSet> hidden_;
    std::unique_ptr<NoteLives> noteTokens_;
    std::unique_ptr<NotePasses> passes_;
    std::unique_ptr<LinkLives> linkTokens_;
    // Guards the note list, the hidden set and the default pathname, which the main thread
    // and the work queue both change.
    mutable std::mutex membersLock_;
    std::string defaultPathname_;
    STime lastEdictUpdate_;
    bool roadmapPrototypeLinks_ = false;
    std::atomic<bool> trusted_{true};
    std::atomic<double> fetchTimeout_{kFetchTimeout};
    // Ends the document's running transfers when it closes.
    FetchAbort fetchAbort_;
    std::atomic<bool> closing_{false};
    std::atomic<std::uint64_t> reported_{0};
    void Reported(std::uint64_t bits);
    std::atomic<bool> mayHoldAdornments_{false};
    std::atomic<bool> maySortByComputedKey_{false};
    std::atomic<bool> computedSortKeysSought_{false};
    mutable std::atomic<bool> lynxOwed_{false};
    mutable std::recursive_mutex changeLock_;
    // Deliveries queued to the main thread, so that notes destroyed meanwhile leave them.
    std::mutex deliveriesLock_;
    std::vector<std::weak_ptr<Change>> deliveries_;
    // A token the queued main-thread work holds weakly: gone once the document is.
    std::shared_ptr<Hypertext*> alive_;
    std::unique_ptr<platform::OperationQueue> networkQueue_;
    std::unique_ptr<platform::OperationQueue> indexQueue_;
    std::unique_ptr<Node> root_;
};

}  // namespace weft
