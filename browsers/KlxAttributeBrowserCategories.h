#pragma once

#include <functional>
#include <string>
#include <vector>

#include "browsers/Category.h"
#include "foundation/graphics/PColor.h"
#include "model/collections/NodeVector.h"
#include "model/values/Value.h"

namespace weft {

class KlxAttributeBrowserModel;
class Node;

// The grouping behind the attribute browser's table: picks the notes of the model's
// container that pass its query, sorts them and bundles them into categories by the browsed
// attribute's values. Rows run category by category, a header row then one row per note.
// Every setting is read from the model on each use. Main thread only.
class KlxAttributeBrowserCategories {
public:
    KlxAttributeBrowserCategories() = default;
    KlxAttributeBrowserCategories(KlxAttributeBrowserCategories const&) = delete;
    KlxAttributeBrowserCategories& operator=(KlxAttributeBrowserCategories const&) = delete;
    virtual ~KlxAttributeBrowserCategories() = default;

    virtual void SetModel(KlxAttributeBrowserModel* model) { model_ = model; }
    // Notes shown, counted once per category holding them.
    virtual long NodeCount() const;
    virtual long CategoryCount() const { return static_cast<long>(categories_.size()); }
    // True also for rows outside the table.
    virtual bool IsGroupRow(long row) const { return NodeForRow(row) == nullptr; }
    virtual Node* NodeForRow(long row) const;
    // The row of the note's first occurrence; -1 when it has none.
    virtual long RowForNode(Node const* note) const;
    virtual void Reset();
    virtual void Pick();
    virtual void Sort();
    virtual std::string TextForRow(long row) const;
    virtual std::string GroupInfoForRow(long row) const;
    virtual std::string TextForRow(long row, std::string const& attribute) const;
    virtual int StrikeThroughForRow(long row) const;
    virtual bool BooleanForRow(long row, std::string const& attribute) const;
    virtual PColor ColorForRow(long row, std::string const& attribute) const;
    virtual void Apply(std::function<void(Category&)> const& block);
    virtual void Apply(std::function<void(Category const&)> const& block) const;
    virtual NodeVector GetNodes() const { return nodes_; }
    // An empty category for an index outside the categories.
    virtual Category GetCategory(long index) const;
    virtual void DoSort(KlxAttributeBrowserModel* model, bool reverse);
    virtual void BundleIntoCategories();
    virtual void BundleIntoSetCategories();
    virtual void BundleIntoDateCategories();
    virtual void BundleIntoNumericCategories();
    // An empty category past the end.
    virtual Category CategoryForRow(long row) const;
    virtual void AddCategory(Category const& category) { categories_.push_back(category); }
    virtual void AddNode(Node* note) {
        nodes_.Add(note);
        sortedValues_.clear();
    }

private:
    // The category of the row and the note's index in it (-1 for the header); none past the end.
    Category const* Locate(long row, long& index) const;
    // The value of the grouping attribute of the note at the index of the notes: as the sort
    // read it, else read now.
    ValueRef ValueAt(std::size_t index, std::string const& attribute) const;

    KlxAttributeBrowserModel* model_ = nullptr;
    NodeVector nodes_;
    // The notes' values of the grouping attribute, in the notes' order, as their sort read them;
    // empty when the notes were not sorted by it.
    std::vector<ValueRef> sortedValues_;
    std::vector<Category> categories_;
};

}  // namespace weft
