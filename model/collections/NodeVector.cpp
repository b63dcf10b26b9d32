/*
 * Sorts, filters, summarises and changes an ordered list of note pointers. The filters go through
 * Collect, which answers a new list in the same order and leaves this one alone. The Shared
 * methods hold every note against the first and fall back on a fixed answer, or the mean, when one
 * differs. Changes to the notes pass through ForEachInBatch, which keeps one batch open for the
 * whole walk. The comparators accept null entries; methods that ask the notes themselves need a
 * list without them.
 */
#include "model/collections/NodeVector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/expressions/SetList.h"
#include "model/nodes/Node.h"
#include "model/collections/NodeSet.h"
#include "model/changes/StChanges.h"

namespace weft {

namespace {
// Stands for a null entry in comparisons: no 64-bit key is smaller, so null entries sort to the
// front.
constexpr std::int64_t kNoNote = std::numeric_limits<std::int64_t>::min();

// Whole numbers compare safely: a cast of a value out of range would be undefined.
std::int64_t WholePart(double value) {
    // NaN has to go first: it fails both range tests below and would reach the cast.
    if (std::isnan(value)) return 0;
    // The bound is 2 to the 63rd, which a double holds exactly; the largest 64-bit integer is one
    // less and has no exact double.
    if (value >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
    if (value < -0x1p63) return kNoNote;
    return static_cast<std::int64_t>(value);
}
}  // namespace

bool NodeVector::OutlineOrderComparator::operator()(Node const* a, Node const* b) const {
    return (a != nullptr ? a->GetOutlineOrder() : kNoNote) < (b != nullptr ? b->GetOutlineOrder() : kNoNote);
}

bool NodeVector::AttributeComparator::operator()(Node const* a, Node const* b) const {
    // Keys are cut toward zero, so 2.3 and 2.9 tie at 2, and -0.5 ties with 0.5. Tied notes may
    // end up in either order.
    return (a != nullptr ? WholePart(a->GetDouble(name)) : kNoNote) <
           (b != nullptr ? WholePart(b->GetDouble(name)) : kNoNote);
}

bool NodeVector::DateComparator::operator()(Node const* a, Node const* b) const {
    // Only a null a with a real b answers true. Two nulls answer false both ways, as a strict
    // order requires.
    if (a == nullptr || b == nullptr) return a != nullptr ? false : b != nullptr;
    STime da = a->GetDate(name);
    STime db = b->GetDate(name);
    // Exactly one date is "never" here, and a goes first if it is the one. Past this line both are
    // dates or both are "never".
    if (da.IsNever() != db.IsNever()) return da.IsNever();
    if (!da.IsNever() && db < da) return true;
    if (!da.IsNever() && da < db) return false;
    // Reached for equal dates and for two "never" dates.
    return OutlineOrderComparator()(a, b);
}

NodeVector::NodeVector(Node* note) {
    if (note != nullptr) notes_.push_back(note);
}

NodeVector::NodeVector(NodeSet const& set) {
    // A set runs in address order, so the new list does too; sort it before showing it to a user.
    for (Node* note : set) Add(note);
}

void NodeVector::Apply(std::function<void(Node*)> const& action) const {
    for (Node* note : notes_) action(note);
}

void NodeVector::Stream(std::ostream& stream, std::function<void(std::ostream&, Node*)> const& action) const {
    for (Node* note : notes_) action(stream, note);
}

bool NodeVector::Every(Predicate const& predicate) const {
    // An empty list answers true. Callers that want false for it, such as OnlyAdornments and
    // HasKeyAttribute, test empty() first; HasImmediateValue and AgentsAndContainers keep the
    // true.
    return std::all_of(begin(), end(), predicate);
}

bool NodeVector::Any(Predicate const& predicate) const {
    return std::any_of(begin(), end(), predicate);
}

Node* NodeVector::First(Predicate const& predicate) const {
    auto found = std::find_if(begin(), end(), predicate);
    return found == end() ? nullptr : *found;
}

std::int64_t NodeVector::Largest(Measure const& measure) const {
    // The start value is also the answer for an empty list. Measures of -20000 and -15000 still
    // give -9999.
    std::int64_t largest = -9999;
    for (Node* note : notes_) largest = std::max(largest, measure(note));
    return largest;
}

std::int64_t NodeVector::Smallest(Measure const& measure) const {
    std::int64_t smallest = 9999;
    for (Node* note : notes_) smallest = std::min(smallest, measure(note));
    return smallest;
}

NodeVector NodeVector::Collect(Predicate const& predicate) const {
    NodeVector found;
    std::copy_if(begin(), end(), found.get_back_inserter(), predicate);
    return found;
}

void NodeVector::SortByOutlineOrder() {
    std::sort(notes_.begin(), notes_.end(), OutlineOrderComparator());
}

void NodeVector::SortByAttribute(std::string const& name) {
    std::sort(notes_.begin(), notes_.end(), AttributeComparator(name));
}

NodeVector NodeVector::Newest(int n) const {
    return FirstUnder(n, CreateComparator());
}

NodeVector NodeVector::MostRecentlyModified(int n) const {
    return FirstUnder(n, ModifiedComparator());
}

NodeVector NodeVector::FirstUnder(int n, DateComparator const& comparator) const {
    // With five notes, n = 3 keeps three, while n = 0, -1 or 9 keeps all five. The count never
    // exceeds the list, so the resize below can only shorten the copy.
    std::size_t count = n <= 0 || n > size() ? notes_.size() : static_cast<std::size_t>(n);
    Sequence copy = notes_;
    // Stable, so notes the comparator cannot tell apart keep the order they have in this list.
    std::stable_sort(copy.begin(), copy.end(), comparator);
    copy.resize(count);
    return NodeVector(std::move(copy));
}

int NodeVector::IndexOf(Node const* note) const {
    auto found = std::find(begin(), end(), note);
    return found == end() ? -1 : static_cast<int>(found - begin());
}

void NodeVector::pop_back() {
    if (!notes_.empty()) notes_.pop_back();
}

void NodeVector::Remove(Node const* note) {
    std::erase(notes_, note);
}

void NodeVector::Remove(std::string const& name) const {
    ForEachInBatch([&name](Node* note) { note->Remove(name); });
}

NodeVector NodeVector::RemoveAliases() const {
    return Collect([](Node* note) { return !note->IsAlias(); });
}

NodeVector NodeVector::RemoveAdornments() const {
    return Collect([](Node* note) { return !note->IsAdornment(); });
}

NodeVector NodeVector::RemoveLocked() const {
    return Collect([](Node* note) { return !note->IsLocked(); });
}

NodeVector NodeVector::Adornments() const {
    return Collect([](Node* note) { return note->IsAdornment(); });
}

NodeVector NodeVector::RemoveNodes(NodeVector const& other) const {
    // Each test walks the other list, so the cost grows with the product of both lengths.
    return Collect([&other](Node* note) { return !other.HasNode(note); });
}

bool NodeVector::OnlyAdornments() const {
    return !empty() && Every([](Node* note) { return note->IsAdornment(); });
}

Node* NodeVector::Random() const {
    if (empty()) return nullptr;
    double x = std::rand() * static_cast<double>(size()) / 2147483647.0;
    // When rand() answers exactly the divisor, x equals size(), one past the end; the test turns
    // that into the last index. Otherwise the fraction is cut off: x = 2.7 picks index 2.
    int index = x >= size() ? size() - 1 : static_cast<int>(x);
    return notes_[index];
}

Node* NodeVector::at(int index) const {
    if (index < 0) throw std::out_of_range("NodeVector::at");
    return notes_.at(static_cast<std::size_t>(index));
}

NodeVector NodeVector::reverse() {
    // Reverses this list itself; the returned list is a copy of the result.
    std::reverse(notes_.begin(), notes_.end());
    return *this;
}

void NodeVector::Insert(Node* note) {
    notes_.insert(notes_.begin(), note);
}

NodeVector NodeVector::Append(NodeVector const& other) {
    // Has sees the notes added so far, so a note listed twice in other is added once: [a] with [b,
    // b] becomes [a, b]. Appending a list to itself adds nothing, so the walk is never disturbed
    // by growth.
    for (Node* note : other.notes_)
        if (!Has(note)) notes_.push_back(note);
    return *this;
}

std::string NodeVector::SharedValue(std::string const& name) const {
    if (empty()) return {};
    std::string shared = notes_.front()->GetString(name);
    for (Node* note : notes_)
        if (note->GetString(name) != shared) return {};
    return shared;
}

bool NodeVector::HasImmediateValue(std::string const& name) const {
    // Looks only at the value stored in the note itself; an inherited one does not count.
    return Every([&name](Node* note) { return note->DoGetImmediate(note->GetAttribute(name)) != nullptr; });
}

int NodeVector::SharedNumber(std::string const& name) const {
    if (empty()) return -1;
    // Values are narrowed to int before they are compared. A shared value of -1 gives the same
    // answer as notes that differ.
    int shared = static_cast<int>(notes_.front()->GetLong(name));
    for (Node* note : notes_)
        if (static_cast<int>(note->GetLong(name)) != shared) return -1;
    return shared;
}

int NodeVector::SharedBoolean(std::string const& name) const {
    if (empty()) return 0;
    bool shared = notes_.front()->GetBoolean(name);
    for (Node* note : notes_)
        if (note->GetBoolean(name) != shared) return 2;
    return shared ? 1 : 0;
}

double NodeVector::SharedDouble(std::string const& name) const {
    if (empty()) return 0;
    double first = notes_.front()->GetDouble(name);
    double sum = 0;
    bool same = true;
    for (Node* note : notes_) {
        double value = note->GetDouble(name);
        same = same && value == first;
        sum += value;
    }
    // Equal values answer the first one itself, because summing and dividing could round it.
    // Values 2, 4 and 9 give 15 / 3 = 5.
    return same ? first : sum / size();
}

PColor NodeVector::SharedColor(std::string const& name) const {
    PColor grey(0x8000, 0x8000, 0x8000);
    if (empty()) return grey;
    PColor first = notes_.front()->GetColor(name);
    for (Node* note : notes_)
        if (!(note->GetColor(name) == first)) return grey;
    return first;
}

std::string NodeVector::TitleList() const {
    if (empty()) return {};
    long top = notes_.front()->GetLong("OutlineDepth");
    // The shallowest note sets the left margin, wherever it stands in the list: depths 3, 4 and 3
    // get 0, 1 and 0 tabs.
    for (Node* note : notes_) top = std::min(top, note->GetLong("OutlineDepth"));
    std::string text;
    for (Node* note : notes_) {
        // The count is kept from going negative, since the cast would make it an enormous length.
        text.append(static_cast<std::size_t>(std::max(0L, note->GetLong("OutlineDepth") - top)), '\t');
        text += note->DisplayName();
        text += '\r';
    }
    return text;
}

bool NodeVector::HasKeyAttribute(std::string const& name) const {
    // The attribute's text is split at semicolons, so the name must match a whole item and not
    // just part of the text.
    return !empty() &&
           Every([&name](Node* note) { return SetList(note->GetString("KeyAttributes"), ';').Has(name); });
}

std::set<std::string> NodeVector::Values(std::string const& name) const {
    std::set<std::string> values;
    for (Node* note : notes_) {
        std::string text = note->GetString(name);
        // The kind of attribute is asked anew for each note. A set or list text "a;b" adds a and
        // b, while the same text in another kind of attribute is added whole.
        AttributeInfo info(note);
        if (info.IsSetAttribute(name) || info.IsListAttribute(name)) {
            for (auto const& item : SetList(text, ';')) values.insert(item);
        } else {
            values.insert(text);
        }
    }
    return values;
}

void NodeVector::ForEachInBatch(std::function<void(Node*)> const& change) const {
    if (empty()) return;
    // The batch lives until the method returns and so encloses every change. It is opened on the
    // first note, which is why an empty list leaves above.
    StChanges batch(notes_.front());
    for (Node* note : notes_) change(note);
}

void NodeVector::Set(std::string const& name, std::string const& text) const {
    ForEachInBatch([&](Node* note) { note->Set(name, text); });
}

void NodeVector::SetLong(std::string const& name, long number) const {
    ForEachInBatch([&](Node* note) { note->SetLong(name, number); });
}

void NodeVector::SetDouble(std::string const& name, double number) const {
    ForEachInBatch([&](Node* note) { note->SetDouble(name, number); });
}

void NodeVector::SetBoolean(std::string const& name, bool flag) const {
    ForEachInBatch([&](Node* note) { note->SetBoolean(name, flag); });
}

void NodeVector::ChangedAttribute(std::string const& name) const {
    ForEachInBatch([&](Node* note) { note->ChangedAttribute(name); });
}

void NodeVector::UpdateAgentsNow() const {
    ForEachInBatch([](Node* note) { note->UpdateAgent(); });
}

void NodeVector::UpdateRulesNow() const {
    ForEachInBatch([](Node* note) { note->UpdateRule(); });
}

bool NodeVector::SameParent() const {
    if (empty()) return true;
    // The first note's father is the measure for all, so notes that all have a null father count
    // as sharing one.
    Node* father = notes_.front()->Father();
    return Every([father](Node* note) { return note->Father() == father; });
}

bool NodeVector::AgentsAndContainers() const {
    return Every([](Node* note) { return note->IsAgent() || note->IsContainer(); });
}

STime NodeVector::EarliestDate(std::string const& name) const {
    // "Never" means nothing found yet: the first real date replaces it, and it is the answer when
    // no note has a date.
    STime earliest = STime::Never();
    for (Node* note : notes_) {
        STime date = note->GetDate(name);
        if (!date.IsNever() && (earliest.IsNever() || date < earliest)) earliest = date;
    }
    return earliest;
}

STime NodeVector::LatestDate(std::string const& name) const {
    STime latest = STime::Never();
    for (Node* note : notes_) {
        STime date = note->GetDate(name);
        if (!date.IsNever() && (latest.IsNever() || date > latest)) latest = date;
    }
    return latest;
}

bool NodeVector::AnyElementIsDescendedFrom(Node const* ancestor) const {
    return Any([ancestor](Node* note) { return note->IsDescendedFrom(ancestor); });
}

namespace {
// The own value of the nearest prototype up the chain that has one.
ValueRef InheritedValue(Node const* note, std::string const& name) {
    Attribute const* attribute = note->GetAttribute(name);
    if (attribute == nullptr) return nullptr;
    ValueRef value;
    note->AnyPrototype([&](Node const* prototype) {
        // Overwritten at each prototype; answering true on the first value found ends the search,
        // and value stays empty if none has one.
        value = prototype->DoGetImmediate(attribute);
        return static_cast<bool>(value);
    });
    return value;
}
}  // namespace

bool NodeVector::GetCommonInheritedValueAsString(std::string const& name, std::string& text) const {
    text.clear();
    if (empty()) return false;
    ValueRef shared = InheritedValue(notes_.front(), name);
    if (!shared) return false;
    for (Node* note : notes_)
        if (InheritedValue(note, name) != shared) return false;
    // Held until the return, so the structure stays locked for reading both while the prototype is
    // fetched and while its text is read.
    std::shared_lock structure = notes_.front()->ReadStructure();
    Node const* prototype = notes_.front()->GetPrototype();
    if (prototype == nullptr) return false;
    text = prototype->GetShortString(name);
    return true;
}

}  // namespace weft
