#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/time/STime.h"

namespace weft {

class Node;
class NodeSet;

// An ordered list of notes: selections, children, query results. It owns no note, may hold
// a note twice and may hold a null entry; only Append avoids duplicates. Not locked: one
// thread uses a list at a time.
class NodeVector {
public:
    using Sequence = std::vector<Node*>;
    using iterator = Sequence::iterator;
    using const_iterator = Sequence::const_iterator;
    using reverse_iterator = Sequence::reverse_iterator;
    using const_reverse_iterator = Sequence::const_reverse_iterator;
    using Predicate = std::function<bool(Node*)>;
    using Measure = std::function<std::int64_t(Node*)>;

    // a before b when a's outline order is smaller; an empty entry comes first.
    struct OutlineOrderComparator {
        bool operator()(Node const* a, Node const* b) const;
    };
    // a before b when a's value of the attribute, cut to a whole number, is smaller; a value
    // that is not a number counts as 0 and one beyond 64 bits as the nearest end.
    struct AttributeComparator {
        explicit AttributeComparator(std::string attributeName) : name(std::move(attributeName)) {}
        bool operator()(Node const* a, Node const* b) const;
        std::string name;
    };

    // a before b when a's date of the attribute is later; "never" comes before every date and
    // equal dates fall back on outline order, so the order is strict and weak.
    struct DateComparator {
        explicit DateComparator(std::string attributeName) : name(std::move(attributeName)) {}
        bool operator()(Node const* a, Node const* b) const;
        std::string name;
    };
    struct CreateComparator : DateComparator {
        CreateComparator() : DateComparator("Created") {}
    };
    struct ModifiedComparator : DateComparator {
        ModifiedComparator() : DateComparator("Modified") {}
    };

    NodeVector() = default;
    explicit NodeVector(Node* note);
    explicit NodeVector(NodeSet const& set);
    explicit NodeVector(Sequence notes) : notes_(std::move(notes)) {}
    NodeVector(NodeVector const&) = default;
    NodeVector& operator=(NodeVector const&) = default;
    // A moved list leaves an empty one: a large list handed on is not copied.
    NodeVector(NodeVector&&) noexcept = default;
    NodeVector& operator=(NodeVector&&) noexcept = default;
    virtual ~NodeVector() = default;

    virtual void Apply(std::function<void(Node*)> const& action) const;
    virtual void Stream(std::ostream& stream, std::function<void(std::ostream&, Node*)> const& action) const;
    virtual bool Every(Predicate const& predicate) const;
    virtual bool Any(Predicate const& predicate) const;
    virtual Node* First(Predicate const& predicate) const;
    // The largest measure, never below -9999.
    virtual std::int64_t Largest(Measure const& measure) const;
    // The smallest measure, never above 9999.
    virtual std::int64_t Smallest(Measure const& measure) const;
    virtual NodeVector Collect(Predicate const& predicate) const;
    // Unstable sorts, in place.
    virtual void SortByOutlineOrder();
    virtual void SortByAttribute(std::string const& name);
    // New lists of the n newest or most recently modified notes, newest first; all of them
    // when n is 0, negative or beyond the list. The list itself is left alone.
    virtual NodeVector Newest(int n) const;
    virtual NodeVector MostRecentlyModified(int n) const;
    virtual int IndexOf(Node const* note) const;
    virtual bool Has(Node const* note) const { return IndexOf(note) >= 0; }
    virtual bool HasNode(Node const* note) const { return Has(note); }
    virtual Node* First() const { return notes_.empty() ? nullptr : notes_.front(); }
    virtual Node* Last() const { return notes_.empty() ? nullptr : notes_.back(); }
    virtual void Add(Node* note) { notes_.push_back(note); }
    virtual int GetCount() const { return size(); }
    virtual bool empty() const { return notes_.empty(); }
    virtual void clear() { notes_.clear(); }
    virtual int size() const { return static_cast<int>(notes_.size()); }
    // For a list with at least one entry.
    virtual Node* back() const { return notes_.back(); }
    // Does nothing on an empty list.
    virtual void pop_back();
    // Removes every entry that is the note.
    virtual void Remove(Node const* note);
    // Removes each note's own value of the attribute, in one change batch.
    virtual void Remove(std::string const& name) const;
    virtual NodeVector RemoveAliases() const;
    virtual NodeVector RemoveAdornments() const;
    virtual NodeVector RemoveLocked() const;
    virtual NodeVector Adornments() const;
    // The notes the other list does not hold.
    virtual NodeVector RemoveNodes(NodeVector const& other) const;
    virtual bool OnlyAdornments() const;
    // A note picked with the C library's generator; null for an empty list.
    virtual Node* Random() const;
    // Out-of-range positions throw std::out_of_range.
    virtual Node* at(int index) const;
    virtual Node* operator[](int index) const { return at(index); }
    virtual void push_back(Node* note) { notes_.push_back(note); }
    virtual NodeVector reverse();
    // Puts the note in front.
    virtual void Insert(Node* note);
    // Appends each note of the other list this one does not hold yet; answers a copy.
    virtual NodeVector Append(NodeVector const& other);
    virtual NodeVector Unlocked() const { return RemoveLocked(); }
    virtual std::string ColorOf(std::string const& name) const { return SharedValue(name); }
    // The one text every note has; empty as soon as two differ.
    virtual std::string SharedValue(std::string const& name) const;
    virtual bool HasImmediateValue(std::string const& name) const;
    // The one whole number every note has; -1 when two differ or the list is empty.
    virtual int SharedNumber(std::string const& name) const;
    // 0 or 1 when every note agrees, 2 when two differ, 0 for an empty list.
    virtual int SharedBoolean(std::string const& name) const;
    // The one number every note has, otherwise the mean.
    virtual double SharedDouble(std::string const& name) const;
    // The one colour every note has, otherwise middle grey.
    virtual PColor SharedColor(std::string const& name) const;
    // The notes' display names as an outline, indented by tabs, each line ended by CR.
    virtual std::string TitleList() const;
    virtual std::string TitleListUnicode() const { return TitleList(); }
    virtual bool HasKeyAttribute(std::string const& name) const;
    // The distinct texts of the attribute; set and list values give each item.
    virtual std::set<std::string> Values(std::string const& name) const;
    virtual void Set(std::string const& name, std::string const& text) const;
    virtual void SetLong(std::string const& name, long number) const;
    virtual void SetDouble(std::string const& name, double number) const;
    virtual void SetBoolean(std::string const& name, bool flag) const;
    virtual void RemoveValue(std::string const& name) const { Remove(name); }
    virtual void ChangedAttribute(std::string const& name) const;
    // Has the document object update each note's agent or rule, in one change batch.
    virtual void UpdateAgentsNow() const;
    virtual void UpdateRulesNow() const;
    virtual bool SameParent() const;
    virtual bool AgentsAndContainers() const;
    virtual STime EarliestDate(std::string const& name) const;
    virtual STime LatestDate(std::string const& name) const;
    virtual bool AnyElementIsDescendedFrom(Node const* note) const;
    // True when every note inherits the very same stored value of the attribute from its
    // prototypes; text is then the first note's prototype's short text of it.
    virtual bool GetCommonInheritedValueAsString(std::string const& name, std::string& text) const;
    virtual bool operator==(NodeVector const& other) const { return notes_ == other.notes_; }
    virtual bool operator!=(NodeVector const& other) const { return !(*this == other); }

    iterator begin() { return notes_.begin(); }
    iterator end() { return notes_.end(); }
    const_iterator begin() const { return notes_.begin(); }
    const_iterator end() const { return notes_.end(); }
    reverse_iterator rbegin() { return notes_.rbegin(); }
    reverse_iterator rend() { return notes_.rend(); }
    const_reverse_iterator rbegin() const { return notes_.rbegin(); }
    const_reverse_iterator rend() const { return notes_.rend(); }
    std::back_insert_iterator<Sequence> get_back_inserter() { return std::back_inserter(notes_); }

private:
    NodeVector FirstUnder(int n, DateComparator const& comparator) const;
    // Runs the change on every note inside one change batch.
    void ForEachInBatch(std::function<void(Node*)> const& change) const;

    Sequence notes_;
};

}  // namespace weft
