/*
 * Answers a delivery's questions about changed notes and passes the resulting work on to the map,
 * which is held weakly, so the calls do nothing once it is gone. The three public questions, for
 * layout, items and text, each wrap a private one that decides from the change bits and the note's
 * layout record. As they answer, they gather whether the coming redraw must cover all items or
 * just the notes whose selection changed. redraw() uses that, and the first question after a
 * redraw clears it.
 */
#include "views/map/KlxMapChanges.h"

#include "model/changes/ChangeBits.h"
#include "model/collections/NodeFinder.h"
#include "model/nodes/NodeFacade.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

bool Has(std::uint64_t bits, std::uint64_t wanted) {
    return (bits & wanted) != 0;
}

}  // namespace

// The delivery asks whether the text or the items need a redraw only until the first yes, and
// this question of every entry: the entries after that yes are learnt of here.
bool KlxMapChanges::isLayoutNeededFor(Node const* note, std::uint64_t bits) {
    // For example, a selection change of A leaves A in the list; if B then comes with ChangedNode
    // and needs no layout, willRedraw turns the narrow redraw into a full one.
    forgetTheLastRedraw();
    bool const needed = layoutNeededFor(note, bits);
    if (needed)
        redrawAll_ = true;
    else if (!selectionChanged_.empty())
        willRedraw(note, bits);
    return needed;
}

void KlxMapChanges::willRedraw(Node const* note, std::uint64_t bits) {
    if (redrawAll_) return;
    // One bit besides ChangedSelection is enough to give up the narrow redraw, and redrawAll_ then
    // holds for the rest of the delivery.
    if (note == nullptr || (bits & ~ChangedSelection) != 0) {
        redrawAll_ = true;
        return;
    }
    auto map = map_.lock();
    LayoutInfo const* record = map != nullptr ? map->GetLayout().Find(note) : nullptr;
    // A note without a shown item adds nothing. One that has an item may be listed twice, as the
    // text and item questions both come here.
    if (record == nullptr || !record->IsValid() || !record->Visible()) return;
    // A note drawn inside its container's item is drawn with the container's.
    if (record->Inside())
        redrawAll_ = true;
    else
        selectionChanged_.push_back(note);
}

bool KlxMapChanges::layoutNeededFor(Node const* note, std::uint64_t bits) {
    auto map = changed();
    Node* parent = map != nullptr ? map->parent() : nullptr;
    if (parent == nullptr) return false;
    // Comes before the view type tests, so a changed root lays out any of them.
    if (note != nullptr && NodeFacade(note).IsRoot() && Has(bits, ChangedNode)) return true;
    if (map->usingAttributeBrowser()) return Has(bits, ChangedNode | DeletedNode);
    if (map->isTimeline()) return Has(bits, ChangedTime | DeletedNode | ChangedChildren);
    if (Has(bits, ChangedPrefs)) {
        // The view's own work waits until the delivery has finished.
        services_.post([weak = map_] {
            auto view = weak.lock();
            if (view == nullptr) return;
            if (MapViewController* controller = view->viewController()) controller->updateBackdrop();
            view->viewStateHasChanged();
        });
        return true;
    }
    // The shown container counts as descended from itself.
    if (Has(bits, ChangedChildren) && NodeFacade(note).IsDescendedFrom(parent)) return true;
    LayoutInfo const* record = map->InfoFor(note);
    // A note already laid out matters when its shape or place changed; one without a valid record
    // needs a layout to get one, if it lies below the shown container.
    if (record->IsValid()) return record->Visible() && Has(bits, ChangedShape | Moved);
    return note != parent && hasAncestorOf(note);
}

// Even a question answered with no tells the map that its notes may have changed, so items it kept
// aside are not taken as current.
std::shared_ptr<KlxMap> KlxMapChanges::changed() const {
    auto map = map_.lock();
    if (map != nullptr) map->notesMayHaveChanged();
    return map;
}

bool KlxMapChanges::hasAncestorOf(Node const* note) const {
    auto map = map_.lock();
    if (note == nullptr || map == nullptr) return false;
    // Membership is checked before the ancestry is walked, so a note that has left the document
    // counts as outside the container.
    if (Hypertext* document = map->document(); document != nullptr && !NodeFinder(document).HasNode(note))
        return false;
    Node* parent = map->parent();
    return note == parent || NodeFacade(note).IsDescendedFrom(parent);
}

bool KlxMapChanges::isUpdateNeededFor(Node const* note, std::uint64_t bits) {
    forgetTheLastRedraw();
    bool const needed = updateNeededFor(note, bits);
    if (needed) willRedraw(note, bits);
    return needed;
}

bool KlxMapChanges::updateNeededFor(Node const* note, std::uint64_t bits) {
    auto map = changed();
    if (map == nullptr) return false;
    if (note == nullptr) return true;
    if (Has(bits, ChangedPrefs)) {
        if (MapViewController* controller = map->viewController()) controller->updateBackdrop();
        return true;
    }
    LayoutInfo const* record = map->InfoFor(note);
    if (!record->IsValid() || !record->Visible()) return false;
    // A note drawn inside its container's item is redrawn with it.
    if (Has(bits, ChangedNode | ChangedShape | ChangedSelection) && !record->Inside()) return true;
    // Reached by notes drawn inside another's item too: for them just a link change or a deletion
    // asks for a redraw.
    return Has(bits, ChangedLink | DeletedNode);
}

bool KlxMapChanges::isTextUpdateNeededFor(Node const* note, std::uint64_t bits) {
    forgetTheLastRedraw();
    bool const needed = textUpdateNeededFor(note, bits);
    if (needed) willRedraw(note, bits);
    return needed;
}

bool KlxMapChanges::textUpdateNeededFor(Node const* note, std::uint64_t bits) {
    auto map = changed();
    if (map == nullptr) return false;
    if (note == nullptr || Has(bits, ChangedPrefs)) return true;
    if (!map->InfoFor(note)->Visible()) return false;
    if (Has(bits, ChangedSelection | ChangedLink)) return true;
    // Content counts for the selected note alone; if that note is hidden, any change to it updates
    // the text.
    if (note != map->selectedNote()) return false;
    return NodeFacade(note).IsHidden() || Has(bits, ChangedContent);
}

void KlxMapChanges::updateGeometry() {
    redrawAll_ = true;
    if (auto map = changed()) map->updateGeometry();
}

// A delivery may redraw twice (for the text, then for the items): what it learnt holds until
// the next delivery's first question.
void KlxMapChanges::redraw() {
    redrawn_ = true;
    auto map = changed();
    if (map == nullptr) return;
    // A redraw no question asked for covers every item.
    if (redrawAll_ || selectionChanged_.empty())
        map->redraw();
    else
        map->redrawSelectionOf(selectionChanged_);
}

// Without a redraw since the last clearing this does nothing, so answers add up over a delivery's
// entries.
void KlxMapChanges::forgetTheLastRedraw() {
    if (!redrawn_) return;
    redrawn_ = false;
    redrawAll_ = false;
    selectionChanged_.clear();
}

void KlxMapChanges::redrawText() {
    if (auto map = changed()) map->redrawText();
}

void KlxMapChanges::itemHasMoved() {
    if (auto map = changed()) map->itemHasMoved();
}

void KlxMapChanges::itemOrderHasChanged() {
    if (auto map = changed()) map->itemOrderHasChanged();
}

void KlxMapChanges::updateLayout() {
    if (auto map = map_.lock()) map->doLayout();
}

void KlxMapChanges::willDelete(Node const* note) {
    auto map = changed();
    if (map == nullptr) return;
    Node* parent = map->parent();
    // The map moves off a container about to go before its item is dropped: with C shown inside B
    // inside A, deleting A shows A's father. Deleting the shown container itself counts too.
    if (parent != nullptr && NodeFacade(parent).IsDescendedFrom(note))
        map->setParentSafely(NodeFacade(note).Father());
    map->willDelete(note);
    if (MapViewController* controller = map->viewController()) controller->willDelete(note);
}

void KlxMapChanges::documentHasChanged() {
    // The map belongs to the main thread, so a call from another is logged and dropped, not posted
    // for later.
    if (!platform::IsMainThread()) {
        platform::Log(platform::LogLevel::Warning, "documentHasChanged should be called on the main thread");
        return;
    }
    if (auto map = map_.lock()) map->documentHasChanged();
}

}  // namespace weft
