#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/trees/Tree.h"
#include "model/attributes/AttributeType.h"
#include "model/expressions/ArgList.h"
#include "model/values/Value.h"

namespace weft {

class Hypertext;
class Node;
class NoteHold;

// The definition of one named, typed attribute of a document, filed in the category tree
// (an attribute with sons is a category, and owns them). It is also the strategy through
// which a note's value is read, set and removed. Values handed out are counted handles, so a
// reader keeps its value alive however other threads change the note.
class Attribute : public TTree<Attribute*>, public AttributeType {
public:
    Attribute(std::string const& name, Attribute* parent, Type type);
    ~Attribute() override;

    using TTree<Attribute*>::Sort;

    // Definitions joining or leaving the tree move the definitions epoch on.
    void AddSon(Tree* t) override;
    void AddFirstSon(Tree* t) override;
    void AddYoungestSon(Tree* t) override;
    void AddBrother(Tree* t) override;
    void AddElderBrother(Tree* t) override;
    void Unhook() override;

    // Whether the note writer writes a note's own value of this attribute.
    bool NeedToWrite(Node const* note, Attribute const* attribute, Value const* value) const;
    // The same for a note without a prototype, when the definition and a lasting default tell
    // it, which takes no lock, so that the writer may ask under the note's own; none when only
    // NeedToWrite can tell.
    std::optional<bool> NeedToWriteAlone(Node const* note, Value const* value) const;
    // Sorts the subtree below this attribute by name.
    virtual void Sort();
    virtual ValueRef ValueFor(Node const* note) const = 0;
    virtual ValueRef ImmediateValue(Node const* note) const = 0;
    // The value the held note shows, when a look under the hold tells it: its own value, or
    // else, with nothing to inherit, the default every such note shows. Not counted: an own value
    // lasts as long as the hold, a default as long as the definition. Null when a look cannot
    // tell (a computed value, an inherited one, a default that moves); ValueFor, after the hold,
    // tells it then.
    virtual Value const* Look(NoteHold const& hold) const { return nullptr; }
    // The same, an own value counted into own, for a reader that keeps it past the hold.
    Value const* Look(NoteHold const& hold, ValueRef& own) const;
    virtual void Set(Node* note, ValueRef value) const = 0;
    virtual void Remove(Node* note) const = 0;
    virtual bool IsAttributeCategory() const { return HasChildren(); }
    // Takes the value over; the base class keeps no default.
    virtual void SetDefault(ValueRef value) {}
    virtual void SetDefault(std::string const& text);
    virtual void SetDefaultBoolean(bool flag);
    virtual ValueRef GetDefaultValue(Node const* note) const { return GetTheDefaultValue(); }
    virtual ValueRef GetTheDefaultValue() const { return nullptr; }
    // The default the note shows when it lasts as long as the definition, read without counting
    // it, as the writer does for every value of every note; null when it must be asked for
    // (none is kept, it moves, or it depends on the note or the settings).
    virtual Value const* LastingDefault(Node const* note) const { return nullptr; }
    virtual std::string GetDefaultValueAsString(Node const* note) const;
    virtual std::string GetDefaultValueAsString() const;
    virtual std::string GetDefaultValueAsXML(Hypertext const* document) const;
    virtual void NewlyCreated(Node* note) {}
    // Whether NewlyCreated can do anything: only dates whose default may be a date, and
    // sequential numbers, start with a value.
    bool FillsNewNotes() const { return (type_ == kDate && MayDateNewNotes()) || sequential_; }
    // Moves on whenever a definition is made, destroyed, retyped or made sequential, or its
    // default starts or stops being a date, so that a list of definitions kept for speed knows
    // to rebuild.
    static std::uint64_t DefinitionsEpoch() { return sEpoch.load(std::memory_order_acquire); }
    virtual void SetEditable(bool flag) { editable_ = flag; }
    virtual bool IsEditable() const { return editable_; }
    virtual bool IsHidden() const { return hidden_; }
    virtual void Hide(bool flag) { hidden_ = flag; }
    virtual bool IsValid() const { return true; }
    // The definition's number among all the process makes (see AttributeNumbers).
    std::uint32_t Number() const { return number_; }
    // Whether a note was ever given a value of its own of this definition; once true it stays
    // so. A question about every note (does any note sort?) is answered by it at no cost when
    // no note ever had one.
    bool EverHeld() const { return everHeld_.load(std::memory_order_relaxed); }
    void Held() const {
        if (!everHeld_.load(std::memory_order_relaxed)) everHeld_.store(true, std::memory_order_relaxed);
    }
    // Sorts a set value of the note.
    virtual void Normalize(Node* note) const;
    virtual bool IsPreferenceAttribute() const { return false; }
    virtual bool IsUserAttribute() const;
    virtual int GetKind() const { return 0; }
    virtual bool VisibleInEditor() const { return visibleInEditor_; }
    virtual void VisibleInEditor(bool flag) { visibleInEditor_ = flag; }
    // Keeps ASCII letters and digits, drops white space and turns every other byte into "_".
    static std::string CleanName(std::string const& text);
    virtual void SetName(std::string const& text);
    virtual void SetType(Type type) {
        type_ = type;
        DefinitionsChanged();
    }
    virtual Type GetType() const { return type_; }
    virtual bool IsString() const { return type_ == kString; }
    virtual bool IsSet() const { return type_ == kSet; }
    virtual bool IsList() const { return type_ == kList; }
    virtual bool IsAction() const { return type_ == kAction; }
    virtual bool IsColor() const { return type_ == kColor; }
    virtual bool IsBoolean() const { return type_ == kBoolean; }
    virtual bool IsDate() const { return type_ == kDate; }
    virtual bool IsNumber() const { return type_ == kNumber; }
    virtual bool IsInterval() const { return type_ == kInterval; }
    virtual void BeSequential(bool flag) {
        sequential_ = flag;
        DefinitionsChanged();
    }
    virtual bool IsSequential() const { return sequential_; }
    virtual std::uint64_t GetChangeFacets() const { return changeFacets_; }
    virtual void Changes(std::uint64_t bits) { changeFacets_ = bits; }
    virtual void AlsoChanges(std::uint64_t bits) { changeFacets_ |= bits; }
    virtual bool CanInherit() const { return canInherit_; }
    virtual void CanInherit(bool flag) { canInherit_ = flag; }
    virtual void Changed() {}
    // Gives every note of the document its number when the attribute numbers notes.
    virtual void Initialize(Hypertext* document);
    virtual std::string Reformat(std::string const& text) const { return text; }
    virtual std::string Deformat(std::string const& text) const { return text; }
    virtual std::string Category() const;
    virtual std::string Description() const { return description_; }
    virtual void SetDescription(std::string const& text) { description_ = text; }
    virtual std::string SuggestedValues() const;
    virtual void SuggestedValues(std::string const& text);
    virtual void InitializeSequentialValue(Node* note);

    // Safe to read while another thread renames the attribute: the text stays valid for the
    // attribute's lifetime.
    std::string const& Name() const { return name_.load(std::memory_order_acquire)->text; }
    // The name's first eight bytes as one number, which orders names as their bytes do as far
    // as it goes: sorting by name compares whole names only when these are equal.
    std::uint64_t NamePrefix() const { return name_.load(std::memory_order_acquire)->prefix; }

    static std::string NameOfType(int code) { return AttributeType::NameOfType(code); }
    static bool IsValidAttributeName(std::string const& text) { return !text.empty(); }
    static ValueRef EmptyString();

protected:
    // Whether the default can give a new note a date; a definition that keeps its default
    // moves the epoch on when the answer changes. Every note made asks, without a lock.
    virtual bool MayDateNewNotes() const { return true; }
    static void DefinitionsChanged() { sEpoch.fetch_add(1, std::memory_order_acq_rel); }

private:
    // What the definition alone says of writing a value; none when that depends on what the
    // note would show without it.
    std::optional<bool> WriteRule(Node const* note, Value const* value) const;

    static inline std::atomic<std::uint64_t> sEpoch{0};

    mutable std::atomic<bool> everHeld_{false};
    std::uint32_t const number_;

    // A rename swaps in another immutable text; every text the attribute has been named keeps
    // living with it, so a reader's reference never dangles. Renaming back reuses the old text.
    struct Named {
        std::string const text;
        std::uint64_t const prefix;
    };
    std::atomic<Named const*> name_{nullptr};
    std::mutex namesLock_;
    std::vector<std::unique_ptr<Named const>> names_;
    std::string description_;
    // Read for every value a note writer writes, on whichever thread it writes, while the
    // main thread may edit the definition.
    std::atomic<Type> type_;
    std::atomic<bool> sequential_{false};
    std::atomic<bool> hidden_{false};
    std::atomic<bool> canInherit_{true};
    bool editable_ = true;
    bool visibleInEditor_ = true;
    std::uint64_t changeFacets_ = 0;
    ArgList suggestedValues_;
};

// Orders definitions by name, byte by byte.
struct AttributeComparator {
    bool operator()(Attribute const* a, Attribute const* b) const {
        std::uint64_t const first = a->NamePrefix(), second = b->NamePrefix();
        return first != second ? first < second : a->Name() < b->Name();
    }
};

}  // namespace weft
