#pragma once

#include <absl/container/flat_hash_set.h>

#include <cstdint>
#include <mutex>

#include "model/collections/NodeVector.h"

namespace weft {

class ChangeHolder;
class Node;

// Which notes of a document are selected. The base selects nothing.
class SelectionPolicy {
public:
    explicit SelectionPolicy(ChangeHolder* holder = nullptr) : holder_(holder) {}
    virtual ~SelectionPolicy() = default;
    SelectionPolicy(SelectionPolicy const&) = delete;
    SelectionPolicy& operator=(SelectionPolicy const&) = delete;

    // The one selected note; none when none or several are selected.
    virtual Node* GetSelectedCell() const { return nullptr; }
    virtual Node* GetFirstSelectedCell() const { return GetSelectedCell(); }
    virtual Node* FirstSelectedCellInOutline() const { return GetSelectedCell(); }
    virtual Node* LastSelectedCellInOutline() const { return GetSelectedCell(); }
    virtual Node* GetAnchor() const { return nullptr; }
    virtual void SetAnchor(Node*) {}
    virtual NodeVector GetSelectedCells() const { return selected_; }
    virtual int SelectionCount() const { return 0; }
    virtual void ClearSelection() {}
    // Without extend the note replaces the selection; with it the note is toggled in.
    virtual void SetSelection(Node const*, bool /*extend*/) {}
    virtual void SetSelection(NodeVector const&, bool /*extend*/) {}
    virtual void Deselect(Node const*) {}
    virtual bool IsSelected(Node const*) const { return false; }
    virtual bool IsSelectingUp() const { return selectingUp_ != 0; }
    virtual bool IsSelectingDown() const { return selectingDown_ != 0; }
    virtual void IsSelectingUp(bool flag) { selectingUp_ = flag; }
    virtual void IsSelectingDown(bool flag) { selectingDown_ = flag; }

protected:
    ChangeHolder* holder_;
    NodeVector selected_;
    std::int8_t selectingUp_ = 0;
    std::int8_t selectingDown_ = 0;
};

// While one lives, the notes a thread selects are visited without running their visit actions:
// a selection another program asks for, through a link, runs none of the document's code.
class StSelectionFromOutside {
public:
    StSelectionFromOutside() { ++depth_; }
    ~StSelectionFromOutside() { --depth_; }
    StSelectionFromOutside(StSelectionFromOutside const&) = delete;
    StSelectionFromOutside& operator=(StSelectionFromOutside const&) = delete;

    static bool Active() { return depth_ > 0; }

private:
    static thread_local int depth_;
};

// Orders notes by outline order, compared as unsigned 32-bit numbers.
struct OutlineOrderComparator {
    bool operator()(Node const* a, Node const* b) const;
};

// Any number of notes, with an anchor: the selection of every document.
class VeskaSelectionPolicy : public SelectionPolicy {
public:
    using SelectionPolicy::SelectionPolicy;

    Node* GetSelectedCell() const override;
    Node* GetFirstSelectedCell() const override;
    Node* FirstSelectedCellInOutline() const override;
    Node* LastSelectedCellInOutline() const override;
    Node* GetAnchor() const override { return anchor_; }
    void SetAnchor(Node* note) override { anchor_ = note; }
    int SelectionCount() const override { return selected_.size(); }
    void ClearSelection() override;
    void SetSelection(Node const* note, bool extend) override;
    void SetSelection(NodeVector const& notes, bool extend) override;
    void Deselect(Node const* note) override;
    bool IsSelected(Node const* note) const override;

private:
    NodeVector SortedInOutline() const;

    Node* anchor_ = nullptr;
    // The notes of selected_, so asking whether a note is selected does not walk the selection.
    // The selection is the main thread's, but an agent tidying its aliases on the work queue
    // asks whether each is selected, so the set has its own lock.
    mutable std::mutex membersLock_;
    absl::flat_hash_set<Node const*> members_;
};

// At most one note. No document kind uses it.
class WeftwanderSelectionPolicy : public SelectionPolicy {
public:
    using SelectionPolicy::SelectionPolicy;

    Node* GetSelectedCell() const override;
    Node* GetFirstSelectedCell() const override { return GetSelectedCell(); }
    Node* FirstSelectedCellInOutline() const override { return GetSelectedCell(); }
    Node* LastSelectedCellInOutline() const override { return GetSelectedCell(); }
    bool IsSelected(Node const* note) const override { return note != nullptr && note == selectedNote_; }
    int SelectionCount() const override { return selectedNote_ != nullptr ? 1 : 0; }
    void SetSelection(Node const* note, bool extend) override;
    void ClearSelection() override { SetSelection(nullptr, false); }
    void Deselect(Node const* note) override;

private:
    Node* selectedNote_ = nullptr;
};

}  // namespace weft
