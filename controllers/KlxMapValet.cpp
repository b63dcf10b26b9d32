/*
 * Gives the map's item views new values, marks them for display and puts their stacking order
 * right. The three public redraw calls differ only in the test they hand to one shared path, which
 * refreshes the matching views, then sorts the views if an adornment is out of place, then lifts
 * the dragged note's item. No state is kept between calls: views, records and the dragged note are
 * read from the map afresh.
 */
#include "controllers/KlxMapValet.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "absl/container/flat_hash_set.h"

#include "model/nodes/Node.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"

namespace weft {

void KlxMapValet::redrawItems() {
    redrawWhere([](ItemView const&) { return true; });
}

// The notes go into a hash set once, so testing a view costs one lookup however long the list is.
// An empty list matches no view, but the stacking order is still checked.
void KlxMapValet::redrawItemsOf(std::span<Node const* const> notes) {
    absl::flat_hash_set<Node const*> const shown(notes.begin(), notes.end());
    redrawWhere([&shown](ItemView const& view) { return shown.contains(view.Info()->GetNode()); });
}

void KlxMapValet::redrawOwedItems() {
    redrawWhere([](ItemView const& view) { return view.OwesValues(); });
}

// The order of steps matters: refreshing may reorder the views, so the stacking is checked
// afterwards, and the dragged item is lifted last so that nothing here covers it again.
void KlxMapValet::redrawWhere(std::function<bool(ItemView const&)> const& which) {
    if (documentHasBeenClosed()) return;
    updateAndRedraw(which);
    restoreItemOrder();
    placeDraggedItemInFront();
}

void KlxMapValet::updateAndRedraw(std::function<bool(ItemView const&)> const& which) {
    auto map = mapView();
    if (map == nullptr) return;
    // A refresh may reorder the views; go over the ones there now.
    std::vector<ItemView*> const views = map->subviews();
    for (ItemView* view : views) {
        // Views without a record are skipped before the test runs, which is why the tests may use
        // Info() unchecked.
        if (view->Info() == nullptr || !which(*view)) continue;
        view->ValuesHaveChanged();
        view->SetNeedsDisplay();
    }
}

Node* KlxMapValet::dragging() const {
    auto map = mapView();
    return map != nullptr ? map->draggingNote() : nullptr;
}

// Sorting waits while a note is being dragged, since it would put the dragged item back among its
// siblings.
void KlxMapValet::restoreItemOrder() {
    if (parent() == nullptr || dragging() != nullptr || itemsInOrder()) return;
    restoreItemOrderAfterChange();
}

void KlxMapValet::restoreItemOrderAfterChange() {
    auto map = mapView();
    if (map == nullptr) return;
    // Each view's place, worked out once: views that show no note go to the front,
    // adornments to the back, and siblings with the eldest on top.
    struct Keyed {
        int kind;
        int siblingOrder;
        ItemView* view;
    };
    std::unordered_map<Node const*, int> orders;
    // The first sibling asked for numbers its whole family, eldest 1, next 2 and so on; the others
    // then find their number in the table. A note without a father starts the walk at itself.
    auto siblingOrder = [&orders](Node* note) {
        if (auto found = orders.find(note); found != orders.end()) return found->second;
        int order = 0;
        Node* first = note->Father() != nullptr ? note->Father()->Son() : note;
        for (Node* sibling = first; sibling != nullptr; sibling = sibling->Brother())
            orders[sibling] = ++order;
        return orders[note];
    };
    std::vector<Keyed> keyed;
    keyed.reserve(map->subviews().size());
    for (ItemView* view : map->subviews()) {
        LayoutInfo* record = view->Info();
        Node* note = record != nullptr ? record->GetNode() : nullptr;
        if (note == nullptr) {
            keyed.push_back({2, 0, view});
            continue;
        }
        keyed.push_back({record->IsAdornment() ? 0 : 1, siblingOrder(note), view});
    }
    // The list runs from back to front, so siblings numbered 1, 2, 3 are laid out 3, 2, 1 and the
    // eldest ends on top. Views of kind 2 compare as equal to one another.
    std::sort(keyed.begin(), keyed.end(), [](Keyed const& a, Keyed const& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        return a.kind != 2 && a.siblingOrder > b.siblingOrder;
    });
    std::vector<ItemView*> sorted;
    sorted.reserve(keyed.size());
    for (Keyed const& entry : keyed) sorted.push_back(entry.view);
    map->setSubviews(std::move(sorted));
}

// Walks from back to front and fails at the first adornment found after an ordinary note:
// adornment, note, adornment is out of order. Views that show no note are passed over, and without
// a map there is nothing to sort, so the answer is true.
bool KlxMapValet::itemsInOrder() const {
    auto map = mapView();
    if (map == nullptr) return true;
    bool sawNote = false;
    for (ItemView* view : map->subviews()) {
        LayoutInfo* record = view->Info();
        if (record == nullptr || record->GetNode() == nullptr) continue;
        if (!record->IsAdornment())
            sawNote = true;
        else if (sawNote)
            return false;
    }
    return true;
}

void KlxMapValet::placeDraggedItemInFront() {
    Node* note = dragging();
    if (note == nullptr) return;
    if (LayoutInfo* record = infoFor(note)) record->BringToFront();
}

}  // namespace weft
