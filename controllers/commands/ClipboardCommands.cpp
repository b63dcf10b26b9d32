/*
 * Carries notes, a picture or a link to the general pasteboard, brings notes back from it, and
 * selects or deselects everything. Copying fills a PasteboardData and writes it in one go. Cut
 * copies first, then animates the items away and deletes the notes when the animation completes.
 * Paste picks its destination at once but imports only when the pasteboard's data arrives. Because
 * both finish later, they hold the map weakly and the notes by handle, and check these before
 * touching anything.
 */
#include "controllers/commands/ClipboardCommands.h"

#include <cairo-pdf.h>
#include <libintl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actions/bundles/BundleDeleteAction.h"
#include "actions/undo/MenuNames.h"
#include "actions/undo/UndoableLAction.h"
#include "actions/undo/UndoableSelection.h"
#include "controllers/KlxMapPaste.h"
#include "controllers/Pasteboard.h"
#include "formats/document/Clipping.h"
#include "foundation/graphics/DC.h"
#include "model/changes/StChanges.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NoteHandle.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/ItemViews.h"
#include "views/framework/LayoutInfo.h"
#include "views/framework/URLMaker.h"
#include "views/map/KlxMap.h"
#include "views/map/items/MapItemView.h"

namespace weft {

namespace {

bool Recorded(LayoutInfo const* record) {
    // NullObject is not a null pointer, so it has to be ruled out separately.
    return record != nullptr && record != LayoutInfo::NullObject && record->IsValid();
}

// Climbs the chain of fathers. A note counts as inside itself, and a null note is inside nothing.
bool Inside(Node const* note, Node const* container) {
    for (Node const* step = note; step != nullptr; step = step->Father())
        if (step == container) return true;
    return false;
}

// Cairo calls this with each piece of output, so the pieces are joined in order.
cairo_status_t Append(void* closure, unsigned char const* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<char const*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The view's drawing of the rectangle, with the item views inside it, as a PDF document.
std::string PDFOf(KlxMap& map, SRect const& rect) {
    // Declared before the surface so that it outlives it: the surface writes into this string
    // until it is finished.
    std::string pdf;
    // Each side of the page is at least 1 point, even for an empty rectangle.
    CairoSurfaceOwner surface(cairo_pdf_surface_create_for_stream(&Append, &pdf, std::max(rect.Width(), 1.0),
                                                                  std::max(rect.Height(), 1.0)),
                              cairo_surface_destroy);
    {
        CairoContextOwner cr(cairo_create(surface.get()), cairo_destroy);
        // Brings the rectangle's corner to the page origin: with the rectangle at (200, 100), an
        // item at (230, 140) is drawn at (30, 40).
        cairo_translate(cr.get(), -rect.Left(), -rect.Top());
        QuartzDC dc(cr.get());
        map.draw(dc, rect);
        for (ItemView* view : map.subviews()) {
            auto* item = dynamic_cast<MapItemView*>(view);
            SRect const frame = view->Frame();
            if (item == nullptr || !frame.Overlaps(rect)) continue;
            dc.Save();
            // An item draws from its own origin, so the context is moved to the item's corner and
            // restored before the next one.
            dc.Translate(frame.TopLeft());
            item->draw(dc);
            dc.Restore();
        }
    }
    // Finishing sends the last of the output through Append, so the string is complete only after
    // this. The context has already been released by the inner scope.
    cairo_surface_finish(surface.get());
    return pdf;
}

void Write(PasteboardData const& item) {
    if (Pasteboard* general = Pasteboard::General()) general->clearAndWrite(item);
}

}  // namespace

void KlxMapViewControllerCopy::doCommand(CommandSender const*) {
    if (!hasSelection()) return;
    PasteboardData item;
    Clipping(hypertext()).Copy(item);
    Write(item);
}

void KlxMapViewControllerCut::doCommand(CommandSender const* sender) {
    NodeVector const notes = selectedNotes();
    if (notes.empty()) return;
    // The copy must be taken now, while the notes still exist.
    KlxMapViewControllerCopy::doCommand(sender);
    willCut(notes);
}

void KlxMapViewControllerCut::willCut(NodeVector const& notes) {
    KlxMap* map = mapView();
    if (map == nullptr) return;
    std::vector<NoteHandle> handles;
    // A note may be deleted by other means while the animation runs; a handle can be asked again
    // later, where a bare pointer could dangle.
    for (Node* note : notes) handles.emplace_back(note);
    double const margin = controller()->margin();
    AnimationContext::RunGroup(
        AnimationContext::Timing::kDefault,
        [&] {
            for (Node* note : notes) {
                LayoutInfo* record = InfoFor(note);
                ItemView* animator = Recorded(record) ? record->ViewAnimator() : nullptr;
                if (animator == nullptr) continue;
                SRect frame = record->View()->Frame();
                // Shrinks the item about its centre to a square with sides of one margin. A 100 by
                // 40 frame with a margin of 10 is inset by 45 and 15, leaving 10 by 10.
                frame.Inset((frame.Width() - margin) / 2, (frame.Height() - margin) / 2);
                animator->SetFrame(frame);
                animator->SetAlpha(0);
            }
        },
        [this, alive = std::weak_ptr<int>(alive_), weakMap = map->weak_from_this(), handles] {
            auto view = weakMap.lock();
            // An expired alive_ means this command is gone, so undoManager() could no longer be
            // called on it.
            if (alive.expired() || view == nullptr || view->documentHasBeenClosed()) return;
            NodeVector remaining;
            for (NoteHandle const& handle : handles) {
                Node* note = handle.Get();
                // Notes that vanished or were hidden in the meantime are left out; the rest are
                // deleted in a single undo step.
                if (note != nullptr && !note->IsHidden()) remaining.Add(note);
            }
            if (remaining.empty()) return;
            UndoableLAction::UndoFor(std::make_unique<BundleDeleteAction>(remaining), undoManager(),
                                     menu::Cut());
            view->itemHasMoved();
            view->clearSelection();
        });
}

Node* KlxMapViewControllerPaste::destinationContainer() const {
    KlxMap* map = mapView();
    Node* container = parent();
    if (map == nullptr || container == nullptr) return container;
    Node* selected = selectedNote();
    Node* destination = container;
    // Outside a map the paste goes beside the selected note, hence into its father. If that father
    // is null or lies outside the shown container, as when the container itself is selected, the
    // container is used instead.
    if (selected != nullptr && !map->isMap()) destination = selected->Father();
    return Inside(destination, container) ? destination : container;
}

bool KlxMapViewControllerPaste::validateMenuItem(MenuItem&) {
    Node* destination = destinationContainer();
    Pasteboard* general = Pasteboard::General();
    if (destination == nullptr || general == nullptr) return false;
    KlxMapPaste paste;
    paste.setHypertext(destination->GetHypertext());
    paste.setAllowAdornments(mapView()->isMap());
    // Only the offered type names are passed on, so enabling the menu item never waits for the
    // data.
    PasteboardData offered;
    for (std::string const& type : general->types()) offered.Offer(type);
    paste.setPasteboard(offered);
    return paste.canPaste();
}

void KlxMapViewControllerPaste::doCommand(CommandSender const*) {
    Pasteboard* general = Pasteboard::General();
    KlxMap* map = mapView();
    Node* destination = destinationContainer();
    if (general == nullptr || map == nullptr || destination == nullptr) return;
    Node* selected = selectedNote();
    Node* father = destination;
    Node* elder = selected;
    // Nothing can stand beside the root, so a paste with the root selected goes inside it, with no
    // elder.
    if (selected != nullptr && selected == hypertext()->Root()) {
        father = selected;
        elder = nullptr;
    }
    // The pasteboard is read first; the view or this command may be gone when it arrives.
    general->read([this, alive = std::weak_ptr<int>(alive_), weakMap = map->weak_from_this(),
                   father = NoteHandle(father), elder = NoteHandle(elder),
                   hadElder = elder != nullptr](PasteboardData const& item) {
        auto view = weakMap.lock();
        Node* into = father.Get();
        if (alive.expired() || view == nullptr || view->documentHasBeenClosed() || into == nullptr) return;
        // An elder that was chosen but has since gone cancels the paste. hadElder tells this apart
        // from a paste that never had one, whose handle is also null.
        if (hadElder && elder.Get() == nullptr) return;
        // Gathers the changes made by the import until this callback ends.
        StChanges batch(view->parent());
        view->willChangeSelection();
        KlxMapPaste paste;
        paste.setAllowAdornments(view->isMap());
        paste.setPasteboard(item);
        // Runs between the two selection notices, so the view is told before and after any
        // selection the import makes. Scrolling comes last, when the new selection and layout are
        // in place.
        paste.import(controller(), into, elder.Get());
        view->didChangeSelection();
        view->itemHasMoved();
        view->scrollTo(view->selectedNote());
    });
}

void KlxMapViewControllerCopyAsImage::doCommand(CommandSender const*) {
    KlxMap* map = mapView();
    if (map == nullptr) return;
    SRect const bounds = map->imageBounds();
    // PDFOf draws the items it finds among the map's subviews, so the views for the whole image
    // area are prepared first.
    map->manageViews(bounds);
    PasteboardData item;
    item.Put(kPDFType, PDFOf(*map, bounds));
    Write(item);
}

void KlxMapViewControllerCopyURL::doCommand(CommandSender const*) {
    ViewState* state = viewState();
    if (state == nullptr) return;
    PasteboardData item;
    item.Put(Clipping::kTextType, URLMaker::Installed()->forViewState(*state));
    Write(item);
}

void KlxMapViewControllerSelectAll::doCommand(CommandSender const*) {
    KlxMap* map = mapView();
    if (map == nullptr) return;
    StChanges batch(changeable());
    // Must be taken before the selection changes, since undo needs the old selection; the new one
    // is read afterwards.
    NodeVector const previous = selectedNotes();
    map->selectAll();
    UndoableSelection::UndoFor(previous, selectedNotes(), undoManager(), gettext("Select All"));
}

void KlxMapViewControllerDeselectAll::doCommand(CommandSender const*) {
    KlxMap* map = mapView();
    if (map == nullptr) return;
    StChanges batch(changeable());
    NodeVector const previous = selectedNotes();
    map->selectNodes(NodeVector(), false);
    // The selection afterwards is known to be empty, so it is given as an empty vector.
    UndoableSelection::UndoFor(previous, NodeVector(), undoManager(), gettext("Deselect All"));
}

}  // namespace weft
