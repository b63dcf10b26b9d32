/*
 * Deletes the selected notes in two stages: doCommand picks the notes and moves the selection,
 * then performDeletion runs at once or animateDeletion plays first and calls it on completion. The
 * WillBeDeleted mark on a note's layout record links the stages: set while the note animates, it
 * keeps a second command from taking the same note, and it is cleared just before the undoable
 * delete. The document can change during the animation, so the completion checks view, command and
 * notes again.
 */
#include "controllers/commands/DeleteCommands.h"

#include <vector>

#include "actions/bundles/BundleDeleteAction.h"
#include "actions/undo/MenuNames.h"
#include "actions/undo/UndoableLAction.h"
#include "model/document/HypertextFacade.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeFacade.h"
#include "model/nodes/NoteHandle.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/map/KlxMap.h"

namespace weft {

namespace {

// A record of the view's own, hidden note or not; not the shared null record.
bool Recorded(LayoutInfo const* record) {
    return record != nullptr && record != LayoutInfo::NullObject;
}

bool MarkedForDeletion(LayoutInfo const* record) {
    return Recorded(record) && record->WillBeDeleted();
}

}  // namespace

void KlxMapViewControllerDeleteAction::doCommand(CommandSender const* sender) {
    Hypertext* document = hypertext();
    if (document == nullptr || HypertextFacade(document).Invalid() || controller() == nullptr) return;
    // Found before anything is marked or removed, because the neighbours are reached from the
    // selected note's own place in the tree.
    Node* next = noteToSelectAfter();
    // A note already on its way out is not deleted a second time.
    NodeVector notes;
    for (Node* note : selectedNotes())
        if (!MarkedForDeletion(InfoFor(note))) notes.Add(note);
    if (notes.empty()) return;
    if (next != nullptr)
        controller()->select(next);
    else
        controller()->clearSelection();
    // A unit test's sender gets the deletion before doCommand returns, with no animation to wait
    // for.
    if (controller()->isUnitTest(sender))
        performDeletion(notes);
    else
        animateDeletion(notes);
}

Node* KlxMapViewControllerDeleteAction::noteToSelectAfter() {
    KlxMap const* map = mapView();
    if (map != nullptr && map->isMap()) return nullptr;
    Node* selected = selectedNote();
    if (!NodeFacade(selected).Valid()) return nullptr;
    Node* next = selected->ElderBrother();
    if (next == nullptr) next = selected->Brother();
    // The father is the last resort, and not when it is the view's own parent().
    if (next == nullptr && selected->Father() != parent()) next = selected->Father();
    // A marked neighbour is about to go too; the search then ends with no selection and does not
    // try the next candidate.
    if (next == nullptr || MarkedForDeletion(InfoFor(next))) return nullptr;
    return next;
}

void KlxMapViewControllerDeleteAction::animateDeletion(NodeVector const& notes) {
    KlxMap* map = mapView();
    if (map == nullptr) {
        performDeletion(notes);
        return;
    }
    std::vector<NoteHandle> handles;
    for (Node* note : notes) handles.emplace_back(note);
    bool const outline = map->isOutline();
    double const margin = map->margin();
    StAnimationDuration const duration(kAnimationSeconds);
    AnimationContext::RunGroup(
        AnimationContext::Timing::kDefault,
        [&] {
            for (Node* note : notes) {
                LayoutInfo* record = InfoFor(note);
                // A note without a record has nothing to animate, but its handle is kept, so it is
                // still deleted at the end.
                if (!Recorded(record)) continue;
                record->WillBeDeleted(true);
                ItemView* view = record->View();
                if (view == nullptr) continue;
                SRect frame = view->Frame();
                // An outline item slides left by its own height. Elsewhere the frame shrinks about
                // its centre to the margin's size: a width of 100 with a margin of 10 is inset 45
                // on each side, leaving 10.
                if (outline)
                    frame.Offset(-frame.Height(), 0);
                else
                    frame.Inset((frame.Width() - margin) / 2, (frame.Height() - margin) / 2);
                view->Animator().SetFrame(frame);
                view->Animator().SetAlpha(0);
            }
        },
        [this, alive = std::weak_ptr<int>(alive_), weakMap = map->weak_from_this(), handles] {
            // The lock keeps the view alive throughout the completion. The alive test must come
            // before InfoFor or performDeletion, which use this command.
            auto view = weakMap.lock();
            if (alive.expired() || view == nullptr || view->documentHasBeenClosed()) return;
            NodeVector remaining;
            for (NoteHandle const& handle : handles) {
                Node* note = handle.Get();
                if (note == nullptr) continue;
                if (note->IsHidden()) {
                    // Gone by another edit: shown normally should that edit be undone.
                    if (LayoutInfo* record = InfoFor(note); Recorded(record)) record->WillBeDeleted(false);
                    continue;
                }
                remaining.Add(note);
            }
            performDeletion(remaining);
        });
}

void KlxMapViewControllerDeleteAction::performDeletion(NodeVector const& notes) {
    // Nothing may be left after the animation; returning here avoids an empty undo step.
    if (notes.empty()) return;
    // Unmarked, the notes show normally again after an undo.
    for (Node* note : notes)
        if (LayoutInfo* record = InfoFor(note); Recorded(record)) record->WillBeDeleted(false);
    UndoableLAction::UndoFor(std::make_unique<BundleDeleteAction>(notes), undoManager(), menu::Delete());
    if (KlxMap* map = mapView()) {
        map->deleted(notes);
        map->itemHasMoved();
    }
}

void KlxMapViewControllerDeleteForwardAction::doCommand(CommandSender const* sender) {
    KlxMap const* map = mapView();
    if (map != nullptr && map->usingAttributeBrowser()) return;
    KlxMapViewControllerDeleteAction::doCommand(sender);
}

}  // namespace weft
