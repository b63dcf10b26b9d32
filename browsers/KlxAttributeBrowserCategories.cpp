/*
 * Collects a container's notes, groups them by the value of one attribute and presents the groups
 * as a flat list of table rows. Pick fills the note list, Sort orders it and bundles it in a way
 * that suits the attribute's type, and the row methods then read the finished groups. Each group
 * takes one heading row followed by one row per note, and Locate holds that arithmetic for the
 * lookups by row. The sort also leaves the values it read, parallel to the notes, so that bundling
 * need not read them again.
 */
#include "browsers/KlxAttributeBrowserCategories.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <map>
#include <memory>

#include "browsers/KlxAttributeBrowserModel.h"
#include "browsers/SortByValues.h"
#include "foundation/time/STime.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/AttributeType.h"
#include "model/changes/StChanges.h"
#include "model/expressions/AAValue.h"
#include "model/expressions/Action.h"
#include "model/expressions/ArgList.h"
#include "model/expressions/LogicalResult.h"
#include "model/expressions/MatchList.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"

namespace weft {

namespace {

// Two decimals, whatever the locale.
std::string TwoDecimals(double value) {
    // The largest double has 309 digits before the point; with sign, point and two decimals that
    // is 313 characters, so the buffer suffices.
    char buffer[400];
    auto const written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, written.ptr);
}

}  // namespace

long KlxAttributeBrowserCategories::NodeCount() const {
    long count = 0;
    // Headings are not counted, and a note that stands in several set groups counts once in each.
    for (Category const& category : categories_) count += category.NodeCount();
    return count;
}

Category const* KlxAttributeBrowserCategories::Locate(long row, long& index) const {
    if (row < 0) return nullptr;
    for (Category const& category : categories_) {
        // An index of -1 means the heading. With groups of 2 and 3 notes, row 0 is a heading, 1
        // and 2 are notes, 3 is the next heading and 4 to 6 its notes. Row 5 exceeds 2, becomes 5
        // - 3 = 2 and gives index 1 in the second group.
        if (row <= category.NodeCount()) {
            index = row - 1;
            return &category;
        }
        row -= category.NodeCount() + 1;
    }
    // The index is left untouched when no row matches, which is why callers set it to -1
    // beforehand. A pointer returned above points into categories_ and lasts only until that list
    // changes.
    return nullptr;
}

Node* KlxAttributeBrowserCategories::NodeForRow(long row) const {
    long index = -1;
    Category const* category = Locate(row, index);
    return category != nullptr && index >= 0 ? category->GetNode(index) : nullptr;
}

Category KlxAttributeBrowserCategories::CategoryForRow(long row) const {
    long index = -1;
    Category const* category = Locate(row, index);
    // Heading and note rows both give their group, as a copy; a row outside the table gives an
    // empty, unnamed one.
    return category != nullptr ? *category : Category();
}

long KlxAttributeBrowserCategories::RowForNode(Node const* note) const {
    long row = 0;
    for (Category const& category : categories_) {
        // The reverse of NodeForRow, with 1 added for the heading. A note in several set groups
        // gives its row in the first of them.
        if (long const index = category.IndexOf(note); index >= 0) return row + index + 1;
        row += category.NodeCount() + 1;
    }
    return -1;
}

void KlxAttributeBrowserCategories::Reset() {
    nodes_.clear();
    // The values must go together with the notes: ValueAt compares only the two sizes, and old
    // values beside a new list of equal length would be taken for its own.
    sortedValues_.clear();
    categories_.clear();
}

ValueRef KlxAttributeBrowserCategories::ValueAt(std::size_t index, std::string const& attribute) const {
    // Equal sizes are the sign that DoSort has run on this list, and the value is then taken by
    // position. Reordering nodes_ without its values would pair notes with the wrong ones.
    // Otherwise the value is read from the note, and an invalid note gives none.
    if (sortedValues_.size() == static_cast<std::size_t>(nodes_.size())) return sortedValues_[index];
    Node const* note = nodes_[static_cast<int>(index)];
    return NodeFacade(note).Valid() ? note->Get(attribute) : ValueRef();
}

void KlxAttributeBrowserCategories::Pick() {
    if (model_ == nullptr) return;
    Node* container = model_->containerNode();
    if (container == nullptr) return;
    std::string const query = model_->query();
    // An empty query gives no expression, and then each note that passes the tests on its kind is
    // taken.
    std::unique_ptr<AAValue> expression = query.empty() ? nullptr : Action::ParseExpression(query, false);
    MatchList matches;
    bool const aliasesToo = NodeFacade(container).IsAgent();
    NodeFacade(container).Enumerate([&](Node* note) {
        NodeFacade const candidate(note);
        if (candidate.IsAdornment()) return;
        // Aliases are taken only from an agent. These tests on the kind of note come first, so the
        // query is not evaluated for notes that are dropped anyway.
        if (candidate.IsAlias() && !aliasesToo) return;
        if (expression && !LogicalResult(expression->Value(note, matches)).IsTrue()) return;
        AddNode(note);
    });
}

void KlxAttributeBrowserCategories::Sort() {
    if (model_ == nullptr) return;
    bool const descending = model_->sortDirection();
    switch (AttributeInfo(model_->hypertext()).GetAttributeType(model_->attribute())) {
        case AttributeType::kSet:
        case AttributeType::kList:
            // No sort of the whole list is needed here, since one note may go into several groups
            // and each group is sorted on its own.
            BundleIntoSetCategories();
            break;
        case AttributeType::kDate:
            DoSort(model_, descending);
            BundleIntoDateCategories();
            break;
        case AttributeType::kNumber:
            // Ascending even when a descending order is wanted, because the bundling takes the
            // first note as the lowest and the last as the highest. Reversing the groups
            // afterwards turns their order only: inside each one the notes still ascend.
            DoSort(model_, false);
            BundleIntoNumericCategories();
            if (descending) std::reverse(categories_.begin(), categories_.end());
            break;
        default:
            DoSort(model_, descending);
            BundleIntoCategories();
            break;
    }
}

void KlxAttributeBrowserCategories::DoSort(KlxAttributeBrowserModel* model, bool reverse) {
    if (model == nullptr) return;
    StChanges const batch(model->hypertext());
    AttributeInfo const info(model->hypertext());
    Attribute const* primary = info.GetAttribute(model->attribute());
    // A secondary attribute that does not exist is passed as null, which leaves the primary one to
    // decide alone.
    Attribute const* secondary =
        info.HasAttribute(model->secondaryAttribute()) ? info.GetAttribute(model->secondaryAttribute()) : nullptr;
    sortedValues_ = SortByValues(nodes_, primary, secondary, reverse);
}

void KlxAttributeBrowserCategories::BundleIntoCategories() {
    categories_.clear();
    if (model_ == nullptr) return;
    std::string const attribute = model_->attribute();
    Category current;
    for (std::size_t index = 0; index < static_cast<std::size_t>(nodes_.size()); ++index) {
        Node* note = nodes_[static_cast<int>(index)];
        ValueRef const value = ValueAt(index, attribute);
        std::string text = value ? value->AsString() : std::string();
        // A group ends where the text changes, so equal values must already be neighbours: a, a, b
        // gives two groups, but a, b, a would give three. The test for emptiness looks at the
        // notes, not the name, so notes without a value form a proper group with an empty name.
        if (!current.empty() && text != current.name) {
            categories_.push_back(std::move(current));
            current = Category();
        }
        if (current.empty()) current.name = std::move(text);
        current.AddNode(note);
    }
    // The loop stores a group only when the next one begins, so the last is stored here.
    if (!current.empty()) categories_.push_back(std::move(current));
}

void KlxAttributeBrowserCategories::BundleIntoSetCategories() {
    categories_.clear();
    if (model_ == nullptr) return;
    std::string const attribute = model_->attribute();
    std::map<std::string, Category> byMember;
    for (Node* note : nodes_) {
        std::string const text = NodeFacade(note).GetString(attribute);
        if (text.empty()) {
            // Notes without members share one group, whose name is already empty and needs no
            // SetValue.
            byMember[std::string()].AddNode(note);
            continue;
        }
        for (std::string const& member : ArgList(text, ';')) {
            // A note with "red;blue" goes under both names. For a member seen before, SetValue
            // gets the name the group already has and does nothing.
            Category& category = byMember[member];
            category.SetValue(member);
            category.AddNode(note);
        }
    }
    for (auto& [member, category] : byMember) categories_.push_back(std::move(category));
    // The map yields its names in ascending order; this sort is what applies the chosen direction.
    // It affects the headings only, as the notes below are ordered by a separate sort attribute.
    std::sort(categories_.begin(), categories_.end(), CategoryNameComparator(model_->sortDirection()));
    for (Category& category : categories_) category.Sort(model_->sortAttribute());
}

void KlxAttributeBrowserCategories::BundleIntoDateCategories() {
    categories_.clear();
    if (model_ == nullptr) return;
    std::string const attribute = model_->attribute();
    Category current;
    STime start;
    for (std::size_t index = 0; index < static_cast<std::size_t>(nodes_.size()); ++index) {
        Node* note = nodes_[static_cast<int>(index)];
        ValueRef const value = ValueAt(index, attribute);
        STime const date = value ? value->AsTime() : STime::Never();
        // Only year, month and day are compared, so 09:00 and 23:00 of one day share a group. The
        // list must be sorted by date, or a day could appear twice.
        bool const sameDay = !current.empty() && date.Year() == start.Year() && date.Month() == start.Month() &&
                             date.Day() == start.Day();
        if (!current.empty() && !sameDay) {
            categories_.push_back(std::move(current));
            current = Category();
        }
        if (current.empty()) {
            start = date;
            current.name = date.AsExportString("l");
        }
        current.AddNode(note);
    }
    if (!current.empty()) categories_.push_back(std::move(current));
}

void KlxAttributeBrowserCategories::BundleIntoNumericCategories() {
    categories_.clear();
    if (model_ == nullptr || nodes_.empty()) return;
    std::string const attribute = model_->attribute();
    auto const number = [&](std::size_t index) {
        ValueRef const value = ValueAt(index, attribute);
        return value ? value->AsDouble() : 0.0;
    };
    std::size_t const count = static_cast<std::size_t>(nodes_.size());
    double const lowest = number(0);
    double highest = number(count - 1);
    // When all values are equal the spread would be 0 and the buckets would have no width. With
    // every value 5 the top becomes 6 and the first bucket runs from 5 to 5.1.
    if (highest == lowest) highest = lowest + 1;
    double const width = (highest - lowest) / 10;
    Category current;
    current.low = lowest;
    current.high = lowest + width;
    current.name = current.RangeString();
    // Once adding the width no longer raises the bound (a tiny spread at a large magnitude,
    // bounds that are infinite or not numbers), the rest of the notes join the current bucket.
    bool stuck = !(current.high > current.low);
    for (std::size_t index = 0; index < count; ++index) {
        Node* note = nodes_[static_cast<int>(index)];
        double const value = number(index);
        // Moves on until the bucket reaches the value, storing the buckets it passes even when
        // they hold no notes. With values from 0 to 100 and 25 following 5, the bucket 0 to 10 is
        // stored, then the empty 10 to 20, and 25 lands in 20 to 30. A value equal to the upper
        // bound stays in the lower bucket, so 10 belongs to 0 to 10.
        while (!stuck && value > current.high) {
            double const next = current.high + width;
            if (!(next > current.high)) {
                stuck = true;
                break;
            }
            Category following;
            following.low = current.high;
            following.high = next;
            following.name = following.RangeString();
            categories_.push_back(std::move(current));
            current = std::move(following);
        }
        // After the loop the comparison can fail only for a value that is not a number; such a
        // note is left out unless the buckets are stuck.
        if (stuck || value <= current.high) current.AddNode(note);
    }
    if (!current.empty()) categories_.push_back(std::move(current));
}

std::string KlxAttributeBrowserCategories::TextForRow(long row) const {
    long index = -1;
    Category const* category = Locate(row, index);
    if (category == nullptr) return {};
    // A heading shows the group's name in this and in the variant by attribute, whichever column
    // is asked for.
    if (index < 0) return category->name;
    return NodeFacade(category->GetNode(index)).DisplayName();
}

std::string KlxAttributeBrowserCategories::TextForRow(long row, std::string const& attribute) const {
    long index = -1;
    Category const* category = Locate(row, index);
    if (category == nullptr) return {};
    if (index < 0) return category->name;
    if (attribute.empty()) return {};
    return NodeFacade(category->GetNode(index)).GetString(attribute);
}

int KlxAttributeBrowserCategories::StrikeThroughForRow(long row) const {
    Node* note = NodeForRow(row);
    // Headings and rows outside the table have no note and answer 0.
    return note != nullptr && NodeFacade(note).GetBoolean("NameStrike") ? 1 : 0;
}

bool KlxAttributeBrowserCategories::BooleanForRow(long row, std::string const& attribute) const {
    Node* note = NodeForRow(row);
    return note != nullptr && !attribute.empty() && NodeFacade(note).GetBoolean(attribute);
}

PColor KlxAttributeBrowserCategories::ColorForRow(long row, std::string const& attribute) const {
    Node* note = NodeForRow(row);
    // Headings, rows outside the table and an unnamed attribute share this grey.
    if (note == nullptr || attribute.empty()) return PColor::Gray(8);
    return NodeFacade(note).GetColor(attribute);
}

std::string KlxAttributeBrowserCategories::GroupInfoForRow(long row) const {
    if (model_ == nullptr) return {};
    long index = -1;
    // Read in place: a copy of a large group copies every note in it.
    Category const* located = Locate(row, index);
    Category const empty;
    // A row outside the table is summed up like an empty group: "0" for Count, "0.00" for Total
    // and "n/a" for the others. A note's row gives the same answer as its heading.
    Category const& category = located != nullptr ? *located : empty;
    std::string const method = model_->summaryMethod();
    std::string const attribute = model_->summaryAttribute();
    long const count = category.NodeCount();
    if (method == "Count") return std::to_string(count);
    if (method == "Total") return TwoDecimals(category.Sum(attribute));
    // The count is checked before dividing. Values 1, 2 and 4 give a total of "7.00" and a mean of
    // "2.33".
    if (method == "Mean") return count == 0 ? "n/a" : TwoDecimals(category.Sum(attribute) / count);
    if (method == "Minimum" || method == "Maximum") {
        auto const [value, none] = method == "Minimum" ? category.Minimum(attribute) : category.Maximum(attribute);
        return none ? "n/a" : TwoDecimals(value);
    }
    // A method name not handled above gives an empty text.
    return {};
}

void KlxAttributeBrowserCategories::Apply(std::function<void(Category&)> const& block) {
    // The block works on the stored groups themselves, so adding or removing notes in it shifts
    // the rows of the groups that follow.
    for (Category& category : categories_) block(category);
}

void KlxAttributeBrowserCategories::Apply(std::function<void(Category const&)> const& block) const {
    for (Category const& category : categories_) block(category);
}

Category KlxAttributeBrowserCategories::GetCategory(long index) const {
    // An index outside the list gives an empty category, and a valid one gives a copy, so changes
    // to the result do not reach the browser.
    if (index < 0 || index >= CategoryCount()) return Category();
    return categories_[static_cast<std::size_t>(index)];
}

}  // namespace weft
