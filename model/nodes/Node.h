#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/trees/Tree.h"
#include "model/collections/NodeVector.h"
#include "model/nodes/NodeID.h"
#include "model/nodes/NotePlace.h"
#include "model/nodes/PropertyList.h"
#include "model/nodes/StructureLock.h"
#include "model/values/SmallBlocks.h"
#include "model/values/Value.h"

namespace weft {

class Attribute;
struct CommonAttributes;
class DocumentSettings;
class Hypertext;
class STime;
class SRect;
class XMLWriter;
class Action;
class Content;
class Lynx;
class NodeSpec;
struct WfwCellStruct;

// One note of a document: a node of the document's tree of notes and the owner of its own
// attribute values, which its lock guards. A note owns its subtree.
class Node : public TTree<Node*> {
public:
    // Change bits reported with a change of a note.
    static constexpr std::uint64_t ChangedNode = 0x1;
    static constexpr std::uint64_t ChangedChildren = 0x2;
    // The attributes that receive a legacy note's entry and exit scripts.
    static constexpr char const* kEntryScript = "EntryScript";
    static constexpr char const* kExitScript = "ExitScript";

    // The root note of a document.
    static Node* Create(Hypertext* document);
    // A note named name under parent, placed after elder when elder is one of parent's
    // children and as the first child otherwise; the parent must belong to a document.
    // A new note gets its creation and modification time, its position (x, y) and its
    // identity, and joins its document.
    static Node* Create(std::string const& name, Node* parent, Node* elder = nullptr, double x = 0,
                        double y = 0, bool initialize = true);
    // A note read back from a stored document: made as above, without the arrival actions,
    // which belong to notes being added, not to notes being restored.
    static Node* Restore(std::string const& name, Node* parent, Node* elder, double x = 0, double y = 0);
    // The same under the identity the note was stored with, so that opening a document neither
    // draws a fresh number for each note nor files it in the index twice.
    static Node* Restore(NodeID const& identity, Node* parent, Node* elder);
    // Restore in two steps, for a reader that sets the stored values in between: the first
    // leaves out the name and place a new note starts with, so values the file holds are not
    // made only to be replaced, and leaves the note out of the document's index; the second
    // gives the note those it still lacks and files it in the index under its identity and name
    // then, once, where filing it at once would file it again when it is named. A reader making
    // many notes at once may give them one value of the time they were made.
    static Node* BeginRestore(NodeID const& identity, Node* parent, Node* elder, ValueRef const& now = {});
    void FinishRestore();
    // A note made as above with the bundle's name and settings applied before its arrival
    // actions run.
    static Node* Create(NodeSpec const& spec, Node* parent, Node* elder, double x, double y);
    // A note of the document from a legacy note record, with the record's identity (a fresh one
    // when the record's number is 0), name, scripts, position and alignment, and its times. It
    // is neither placed in the tree nor in the document's note list: the caller owns it.
    static Node* Create(Hypertext* document, WfwCellStruct const& record, bool initialize);

    ~Node() override;
    // Destroys a note with its subtree and aliases (hidden first unless it is). Its handles stop
    // answering with the tree held exclusively before it is destroyed, so a pass on another
    // thread finds nothing, or holds the lock and the destruction waits for it to let go. A
    // note a pass runs on (NotePass) is freed once that pass has ended.
    static void Destroy(Node* note);
    // A copy of the note, not yet in the tree, with the next copy name and a fresh identity;
    // with links, the note's outbound links but its prototype link start at the copy too.
    virtual Node* Clone(bool withLinks) const;
    Node(Node const&) = delete;
    Node& operator=(Node const&) = delete;
    // Kept in the model's small blocks; the virtual destructor passes the real size back.
    static void* operator new(std::size_t bytes) { return SmallBlocks::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { SmallBlocks::Free(block, bytes); }

    virtual Hypertext* GetHypertext() const { return document_; }
    virtual DocumentSettings const* GetPreferences() const;
    // The recursive lock that guards this note's values, one of a pool the notes share.
    std::recursive_mutex& Lock() const;
    // Asks the processor to fetch the note's fields and its lock ahead of a walk's reads of them.
    void Prefetch() const;
    // Asks the processor to fetch the note's own values ahead of a walk's reads of them.
    void PrefetchValues() const { properties_.Prefetch(); }
    // A shared hold of the document's structure lock, none without a document: notes read
    // meanwhile are not destroyed and the tree does not change under a walk.
    std::shared_lock<StructureLock> ReadStructure() const;
    virtual Node* Root() const;
    // The word table of the note, or of the note an alias stands for; none until the note is
    // first indexed. A note whose words are owed has them taken now, from its values.
    std::shared_ptr<Lynx> GetLynx() const;
    // The same, made empty when there is none.
    std::shared_ptr<Lynx> MakeLynx();
    // The note's words are taken when its table is first asked for, not as its values are set,
    // as a reader's notes, whose words would otherwise be taken as each note is read.
    void OweWords();
    bool OwesWords() const { return wordsOwed_.load(std::memory_order_acquire) != 0; }
    // Counts a change of the words of a note that owes them, so that a table being taken from
    // the values before it is taken again; false when they are not owed, and the table is to
    // be brought up to date as usual.
    bool StillOwesWords();
    // Lets the document's attributes give a new note its first values.
    virtual void Initialize();

    virtual std::string Name() const;
    virtual void SetName(std::string const& text);

    // The definition of a name in the note's document; a leading "$" is dropped.
    virtual Attribute const* GetAttribute(std::string const& name) const;

    // The value the note shows: its own, inherited or default value, or a computed one.
    virtual ValueRef Get(Attribute const* attribute) const;
    virtual ValueRef Get(std::string const& name) const;
    // A copy of the value the note shows, the caller's to keep; an unknown name gives a new
    // empty text.
    virtual ValueRef CreateClonedValue(Attribute const* attribute) const;
    virtual ValueRef CreateClonedValue(std::string const& name) const;
    virtual std::string GetString(Attribute const* attribute) const;
    virtual std::string GetString(std::string const& name) const;
    virtual double GetDouble(std::string const& name) const;
    virtual long GetLong(std::string const& name) const;
    virtual bool GetBoolean(std::string const& name) const;
    virtual STime GetDate(std::string const& name) const;

    virtual void Set(Attribute const* attribute, ValueRef value);
    virtual void Set(Attribute const* attribute, std::string const& text);
    virtual void Set(std::string const& name, ValueRef value);
    virtual void Set(std::string const& name, std::string const& text);
    virtual void Set(char const* name, std::string const& text) { Set(std::string(name), text); }
    virtual void SetLong(std::string const& name, std::int64_t number);
    virtual void SetDouble(std::string const& name, double number);
    virtual void SetBoolean(std::string const& name, bool flag);
    virtual void SetTime(std::string const& name, STime const& time);
    virtual void Remove(Attribute const* attribute);
    virtual void Remove(std::string const& name);

    // The own value, else the value inherited along the prototype chain.
    virtual ValueRef DoGet(Attribute const* attribute) const;
    // The own value or none.
    virtual ValueRef DoGetImmediate(Attribute const* attribute) const;
    // Stores an own value; reports the attribute's change when the value differs.
    virtual void DoSet(Attribute const* attribute, ValueRef value);
    virtual void DoRemove(Attribute const* attribute);
    // Gives a value back through the document.
    virtual void DeleteValue(ValueRef value) const;

    virtual Node* GetPrototype() const;
    // Refuses the note itself and a prototype whose chain comes back to the note or loops.
    virtual void SetPrototype(Node* prototype);
    // Calls visit on each prototype up the chain, nearest first, until it answers true, and
    // answers whether one did. A prototype met again ends the walk. No prototype is destroyed
    // meanwhile, and only one note's lock is held at a time.
    bool AnyPrototype(std::function<bool(Node const*)> const& visit) const;
    // The notes that have this one as their prototype (none without a document).
    NodeVector Instances() const;
    // The name of a prototype to be resolved later, when the reader has met it.
    virtual void RequestPrototype(std::string const& name);
    virtual std::string GetPrototypeRequest() const;

    virtual void Changed(std::uint64_t bits);
    virtual void Changed(Attribute const& attribute);
    // Gathers change bits without delivering them, for hidden notes too.
    virtual void AddChange(std::uint64_t bits);
    virtual void ChangedAttribute(std::string const& name);

    // Identity.
    virtual NodeID GetID() const;
    virtual std::uint32_t GetWeftwanderID() const;
    virtual std::string Creator() const;
    // Records the identity in the "ID" and "Creator" values; a different identity also
    // refiles the note in its document.
    virtual void SetID(NodeID const& id);
    virtual void SetID(std::uint32_t number, std::string const& creator);
    // Moves the note and its subtree into another document, with fresh identities.
    virtual void SetHypertext(Hypertext* document);

    // Hiding is the undoable deletion: the note leaves the tree, the note list and the
    // index for the document's hidden set, and keeps its subtree.
    virtual bool IsHidden() const { return hidden_; }
    // Where a note that left the tree when it was hidden stood; none otherwise.
    std::optional<NotePlace> HiddenPlace() const;
    virtual void Hide(bool hiding);
    virtual void Hide();
    // Puts a note that left the tree back where it stood; a note whose container is gone stays
    // hidden, and so does one whose container is hidden, until the container is shown.
    virtual void Show();
    // Hide and show the note with its subtree, without leaving or joining the tree.
    virtual void DoHide();
    virtual void DoShow();
    virtual bool CanEdit() const;
    virtual bool CanBeDeleted() const;
    virtual bool IsSelected() const;

    // False only for the null note.
    virtual bool IsValid() const { return true; }
    bool Invalid() const { return !IsValid(); }
    virtual bool IsContainer() const;
    virtual bool CanHaveSummaryTable() const { return !IsSeparator() && Son() != nullptr; }
    // True for a note outside the tree: the root, or a note not yet placed.
    virtual bool IsDestinationOfWebLink() const { return Father() == nullptr; }
    virtual bool CanReceiveChildren() const { return true; }
    virtual bool AcceptsDrop(Node const*) const { return true; }
    virtual bool AcceptsDrop(NodeVector const& notes) const;
    virtual bool IsLocked() const { return GetBoolean("Lock"); }
    virtual std::string DisplayName() const;
    virtual PColor GetColor(std::string const& name) const;
    virtual void SetUnsigned(std::string const& name, std::uint32_t number);
    virtual unsigned long GetUnsignedLong(std::string const& name) const;
    virtual std::string GetShortString(std::string const& name) const;
    virtual std::string GetFormattedString(std::string const& name, std::string const& format) const;
    // The parsed action of an action attribute; none while the document inhibits actions.
    virtual std::shared_ptr<Action> GetAction(std::string const& name) const;
    // The attribute's value evaluated as an expression for another note.
    virtual std::string EvaluateActionFor(std::string const& name, Node const* note) const;
    virtual void ToggleBoolean(std::string const& name);
    virtual void SetSet(std::string const& name, std::string const& text) { Set(name, text); }
    virtual void SetColor(std::string const& name, PColor const& colour);
    virtual void CloneValue(std::string const& name, Node const* other);
    // Stamps "Modified" with today and marks the document modified.
    virtual void HasBeenModified();
    virtual bool IsTemplate() const { return GetBoolean("IsTemplate"); }
    virtual bool IsSeparator() const { return GetBoolean("Separator"); }
    virtual bool ReadOnly() const;
    virtual std::string DefaultName() const;
    // The attribute named by the note's "Sort" value.
    virtual Attribute const* SortAttribute() const;
    virtual SRect GetWindowPosition() const;
    virtual void SetWindowPosition(SRect const& place);
    // The element name the note is written under.
    virtual std::string XMLKind() const { return "item"; }
    // Writes the note's own values as "attribute" elements.
    virtual void WriteProperties(XMLWriter& writer) const;
    // The same elements appended to a text being built.
    virtual void AppendProperties(std::string& out) const;

    // The note's place in the last numbering of the document in outline order.
    virtual void SetOutlineOrder(std::int64_t order) { outlineOrder_ = static_cast<std::int32_t>(order); }
    virtual std::int64_t GetOutlineOrder() const { return outlineOrder_; }
    // Marks a note made for the user; the views read and reset it.
    virtual bool NewlyCreated() const { return newlyCreated_; }
    virtual void NewlyCreated(bool flag) { newlyCreated_ = flag; }

    // The update step of a plain note, run by the document's agent updates: its smart
    // adornments gather the children their queries match. True when the note's children
    // changed, which a plain note never reports.
    virtual bool Do(bool flag);
    // Called on every note once its whole document has been read.
    virtual void Loaded() {}

    // Ask the document object to update this agent or rule.
    virtual void UpdateAgent();
    virtual void UpdateRule();

    // The note's aliases, visible and hidden.
    virtual void AddAlias(Node* alias);
    virtual void RemoveAlias(Node* alias);
    virtual NodeVector Aliases() const;
    // Whether one of the note's aliases, other than except, stands in container; the caller
    // holds the structure lock.
    bool HasAliasIn(Node const* container, Node const* except = nullptr) const;

    virtual bool IsAlias() const { return false; }
    virtual bool IsAdornment() const { return false; }
    virtual bool IsAgent() const { return false; }
    virtual bool CanBeAliased() const { return !IsAdornment(); }
    // For an alias the note it stands for; otherwise the note itself.
    virtual Node* GetOriginal() { return this; }
    virtual Node const* GetOriginal() const { return this; }

    // The note's text, made on first use; the note's lock guards it. The const form answers
    // none while the note has no text.
    virtual Content* GetContent();
    virtual Content const* GetContent() const;

    // Copies the other note's own values of shown attributes that cannot inherit onto this note.
    virtual void CopyAttributesFrom(Node const* other);

    PropertyList& Properties() { return properties_; }
    PropertyList const& Properties() const { return properties_; }

    // Changes of the tree hold the document's structure lock exclusively.
    void AddSon(Tree* t) override;
    void AddFirstSon(Tree* t) override;
    void AddYoungestSon(Tree* t) override;
    void AddBrother(Tree* t) override;
    void AddElderBrother(Tree* t) override;
    void Unhook() override;
    void Sort(TreeComparator comparator) override;
    void SortChildren(TreeComparator comparator) override;

protected:
    explicit Node(Hypertext* document);
    Node(Hypertext* document, NodeID const& identity);
    Node(Node const& source, bool withLinks);
    // Gives a new note, of any kind, the name, place, times and identity that Create gives.
    static Node* Join(Node* note, std::string const& name, Node* parent, Node* elder, double x, double y,
                      bool initialize);
    // Puts the note after elder when elder is one of parent's children, else first under parent.
    void Place(Node* parent, Node* elder);
    // Stamps the note's times and files it in its document, and in the document's index unless
    // it is filed there later; with initialize, the document's attributes give it their first
    // values. Without a time of its making, the note is stamped now.
    void Enter(bool initialize, bool filedLater = false, ValueRef now = {});

private:
    std::unique_lock<StructureLock> ChangeStructure() const;
    // Unlinks the children and adds them to the list, the eldest last; the caller holds the
    // structure lock.
    void TakeSons(std::vector<Node*>& into);
    // Destroys the note's aliases, which it owns once they are hidden with it: each is taken out
    // of reach first, with the tree held exclusively.
    void DestroyAliases();
    // Destroys the notes, the last first, each after it and its children were taken out of
    // reach with the tree held exclusively, so no other thread can climb to a note whose
    // destructor runs; a note that a pass runs on is left to the pass, with its subtree.
    static void DestroyTaken(std::vector<Node*> doomed);
    // Takes the note out of the tree and its prototype relations and stops its handles
    // answering; the caller holds the structure lock exclusively. True when a pass runs on the
    // note, which then frees it.
    bool MakeUnreachable();
    // Lets go of the prototype and of the notes that have this one as theirs.
    void ForgetPrototypes();
    // Drops a note that no longer has this one as its prototype; the caller holds the
    // document's prototype lock.
    void ForgetInstance(Node* instance);

    // Fields few notes use, kept apart so that a plain note does not carry them.
    struct Rare {
        // The name text, kept only while the document has no name attribute to hold it.
        std::string name;
        std::string prototypeRequest;
        NodeVector aliases;
        // The aliases hidden with this note, each of which knows where it stood.
        std::vector<Node*> hiddenAliases;
        // Where the note stood when it was hidden, which it left.
        std::optional<NotePlace> place;
    };
    // Adds the children, the youngest first, for a walk of a subtree being hidden or shown.
    void PushSons(std::vector<Node*>& pending) const;
    // The parent, read under a shared hold.
    Node* LockedFather() const;
    // One note of a subtree being hidden or shown.
    void HideSelf();
    void ShowSelf();
    // Hides the shown aliases of an original, to come back with it.
    void HideAliases();
    void ShowAliases();
    // Records the identity's creator in the "Creator" value.
    void SetCreator(NodeID const& identity);
    // One of the document's common definitions; none without a document.
    Attribute const* Common(Attribute* CommonAttributes::*which) const;
    // Sets the value of a common definition that is known to the document, as Set by name does.
    void SetCommon(Attribute* CommonAttributes::*which, ValueRef value);
    // The rare fields, made on first use; the caller holds the lock.
    Rare& MakeRare();

    // The note's place in its document's note list, which keeps it; first, so that it fills the
    // room the tree's fields leave.
    friend class NoteList;
    std::uint32_t listPlace_ = ~std::uint32_t{0};
    Hypertext* document_;
    NodeID identity_{document_};
    PropertyList properties_;
    // Read without the note's lock on every inherited value; changed under the document's
    // prototype lock.
    std::atomic<Node*> prototype_{nullptr};
    std::unique_ptr<Rare> rare_;
    std::unique_ptr<Content> content_;
    // Made when the note is first indexed, which the document does for nearly every note soon
    // after it opens: kept here rather than among the rare fields, which would then be made
    // for every note.
    std::shared_ptr<Lynx> lynx_;
    // The notes that have this one as their prototype, made for the first; the document's
    // prototype lock guards it.
    std::unique_ptr<std::vector<Node*>> instances_;
    // Numbered from 0 over a document's notes, which a note list's places count too: four
    // bytes, beside the four below, fill the note's last word.
    std::atomic<std::int32_t> outlineOrder_{0};
    std::atomic<bool> hidden_{false};
    std::atomic<bool> newlyCreated_{false};
    // Nonzero while the note's words are owed, moved on by every change of them meanwhile.
    std::atomic<std::uint16_t> wordsOwed_{0};
    // Looks at the values and aliases under one hold of the lock.
    friend class NoteHold;
};

}  // namespace weft
