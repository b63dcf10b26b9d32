#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "model/collections/NodeVector.h"
#include "platform/MainClock.h"
#include "views/map/MapEvents.h"
#include "views/map/Responder.h"

namespace weft {

class DC;
class ErrorButton;
class ItemView;
class KlxParkingSpaceView;
class LayoutMap;
class LayoutInfo;
class KlxMap;
class LinkInfo;
class MapItemPart;
class MapItemView;
class Node;
class TChangeable;
class ViewState;

// A part of the view where the pointer shows one cursor, named as the cursor theme names it
// ("default", "pointer", ...).
struct CursorRect {
    SRect rect;
    std::string cursor;
};

// What a drop brings: the MIME type the view chose among those offered, its data, and where
// it is dropped in the view's coordinates.
struct DropData {
    std::string mimeType;
    std::string data;
    SPoint location{};
};

// The window-side collaborators of the map view. Each is an interface here so that the view's
// orders can be followed without a display; the window layer supplies the real ones.

// The view's controller: it takes the commands the view leaves and speaks for the window.
class MapViewController : public Responder {
public:
    virtual void viewStateHasChanged(ViewState* state) = 0;
    virtual void needsBackdrop(bool flag) = 0;
    // Reloads the backdrop from the shown container, keeping its focus.
    virtual void updateBackdrop() = 0;
    // Reloads it with the focus given.
    virtual void updateBackdrop(bool flag) = 0;
    virtual void useAttributeBrowser(bool flag) = 0;
    // The note being dragged; none ends any drag.
    virtual Node* dragging() const = 0;
    virtual void setDragging(Node* note) = 0;
    virtual bool dragScrolling() const = 0;
    virtual bool trackingLink() const = 0;
    virtual void drawMarquee(DC& dc) = 0;
    virtual void willSetParent() = 0;
    virtual void didSetParent() = 0;
    virtual void updateCurrentThumbnail() = 0;
    virtual void didSelectTextTabAtIndex(std::int64_t index) = 0;
    virtual void willRestoreViewState(ViewState& state) = 0;
    virtual double splitViewRatio() const = 0;
    virtual void splitViewDidResize() = 0;
    virtual void attributesHaveChanged() = 0;
    virtual void updateExpansionState() = 0;

    // Drops on the view.
    virtual int draggingEntered(DropData const& drop) = 0;
    virtual bool performDragOperation(DropData const& drop) = 0;
    virtual void concludeDragOperation(DropData const& drop) = 0;
    virtual void draggingExited() = 0;
    virtual void dontTrackLink() = 0;

    // The contextual menu.
    virtual void setMenuPos(SPoint const& point) = 0;
    virtual void setMenuLocal(SPoint const& point) = 0;
    virtual void setUsingContextualMenu(bool flag) = 0;

    // Commands the view hands on.
    virtual void showErrors() = 0;
    virtual void editBackground() = 0;
    virtual void moveUp() = 0;
    virtual void moveDown() = 0;
    virtual void renamed(Node* note) = 0;
    virtual void resized(Node* note) = 0;
    // The note is about to be deleted.
    virtual void willDelete(Node const* note) = 0;
    virtual bool ignoreMouseDuringPopover() const = 0;
    // True when the window itself, not one of its views, takes the keys.
    virtual bool windowIsFirstResponder() const = 0;
    // The text object of the window that takes the keys; none when the keys go elsewhere.
    virtual Responder* textFirstResponder() const = 0;
    // The cursor the pointer shows over the view, by what the controller is doing.
    virtual std::string chosenCursor() const = 0;
    virtual void addParkingSpace(KlxParkingSpaceView* space) = 0;
    // The notes the attribute browser and the treemap show at a point of the view.
    virtual Node* attributeBrowserNodeAt(SPoint const& point) const = 0;
    virtual Node* treemapNodeAt(SPoint const& point) const = 0;

    // Layout passes: told before each, and what decides whether one may animate.
    virtual void willUpdateLayout() {}
    // Told around every change of the view's selection.
    virtual void willChangeSelection() {}
    virtual void didChangeSelection() {}
    // True while automated tests drive the view: layouts never animate.
    virtual bool isTest() const { return false; }
    virtual bool windowIsVisible() const { return true; }
    // The modifier keys held changed while the view had the keys.
    virtual void flagsChanged(Modifiers const& held) {}

    // What the command helper hands on. Runs the command registered under the selector
    // ("deleteForward:"), as its menu item would.
    virtual void runCommand(std::string_view selector) {}
    virtual void cancelOperation() {}
    // Takes the dropped data in as children of the parent, after the elder (none: first).
    virtual bool import(DropData const& drop, Node* parent, Node* elder) { return false; }
    // Clicks in the view are ignored while the flag is set (a pop-over is open).
    virtual void setIgnoreClicks(bool flag) {}
    virtual void displayHoverExpressionFor(LayoutInfo* record) {}
    virtual void hideHoverExpressionFor(LayoutInfo* record) {}
};

// Runs the layout policy's passes for the shown container.
class MapLayoutDriver {
public:
    virtual ~MapLayoutDriver() = default;
    // Recycles every item view, empties the layout map and resets the guides.
    virtual void resetLayout() = 0;
    virtual void updateGeometry() = 0;
};

// Installs, positions and recycles the item views of notes.
class MapItemManager {
public:
    virtual ~MapItemManager() = default;
    virtual void manageViewsForNode(Node* container, SRect const& port) = 0;
    virtual void install(LayoutInfo* record) = 0;
    virtual void installViewIfVisible(LayoutInfo* record, SRect const& port) = 0;
    // The records of a layout pass, in stacking order.
    virtual void installViewsIfVisible(std::span<LayoutInfo* const> records, SRect const& port) {
        for (LayoutInfo* record : records) installViewIfVisible(record, port);
    }
    virtual void recycle(LayoutInfo* record) = 0;
    // Whether the last pass left a note in view without an item, hidden under others.
    virtual bool hidesNotes() const { return false; }
    // What a pass keeps of the notes' looks is read again.
    virtual void looksMayHaveChanged() {}
    // The next pass sees a new selection: a note selected is never taken for hidden, nor for
    // hiding others.
    virtual void selectionMayHaveChanged() {}
    // The map is left for another view: its items are kept aside as they show their notes, and
    // those its return finds near the view again show them as they were, unless a note, the
    // selection or the view's settings may have changed meanwhile.
    virtual void keepItemsAside() {}
    virtual void notesMayHaveChanged() {}
    // Whether the items the last pass made near its view are all that a view of the port shows.
    virtual bool coversView(SRect const&) const { return false; }
};

// Keeps the stacking order of item views and redraws them.
class MapValet {
public:
    virtual ~MapValet() = default;
    virtual void restoreItemOrder() = 0;
    virtual void restoreItemOrderAfterChange() = 0;
    virtual void redrawItems() = 0;
    // Only the items of these notes.
    virtual void redrawItemsOf(std::span<Node const* const> notes) = 0;
    // Only the items that declined new values while a note was dragged.
    virtual void redrawOwedItems() = 0;
};

class MapSelector {
public:
    virtual ~MapSelector() = default;
    virtual NodeVector selectedNotes() const = 0;
    virtual void select(Node* note) = 0;
    virtual void select(Node* note, bool extend) = 0;
    virtual void selectNodes(NodeVector const& notes, bool extend) = 0;
    virtual void setSelection(NodeVector const& notes) = 0;
    virtual void rangeSelect(Node* note) = 0;
    virtual void willChangeSelection() = 0;
    virtual void didChangeSelection() = 0;
    virtual void clearSelection() = 0;
    virtual void clearSelectionWithoutRedrawing() = 0;
    // Selects those of the notes that still exist.
    virtual void validateAndSelect(NodeVector const& notes) = 0;
    virtual void makeFirstResponder(Node* note) = 0;
    virtual void makeFirstResponderButDontScroll(Node* note) = 0;
    // The note at the moving end of a keyboard-extended selection.
    virtual Node* anchor() const = 0;
    virtual void setAnchor(Node* note) = 0;
    // How the keys last extended the selection: 0 not, 1 upward, 2 downward.
    virtual int selectionDirection() const = 0;
    virtual void setSelectionDirection(int direction) = 0;
};

// The alignment guides offered while a note is dragged (the map's guides, or a fake).
class AlignmentGuides {
public:
    virtual ~AlignmentGuides() = default;
    // Empties the guides; the candidates stay.
    virtual void Reset() = 0;
    // Takes the records that may serve as guides in place of those taken before.
    virtual void Add(LayoutMap const& layout) = 0;
    // Computes the guides of the dragged record.
    virtual void For(LayoutInfo* record) = 0;
    // The records that give each side's guide; none when there is none.
    virtual LayoutInfo* Top(LayoutInfo const* record) const = 0;
    virtual LayoutInfo* Bottom(LayoutInfo const* record) const = 0;
    virtual LayoutInfo* Left(LayoutInfo const* record) const = 0;
    virtual LayoutInfo* Right(LayoutInfo const* record) const = 0;
    // Computes the guides of the record and draws them.
    virtual void DrawFor(DC* dc, LayoutInfo* record) = 0;
    // Guides compute and draw nothing while disabled.
    virtual void Enabled(bool flag) = 0;
};

// The driver of the text pane beside the view.
class MapTextTabs {
public:
    virtual ~MapTextTabs() = default;
    virtual void selectTab(std::int64_t index) = 0;
    virtual void splitViewDidResize() = 0;
    virtual void flagsChanged(Modifiers const& held) = 0;
    virtual void updateFor(NodeVector const& notes) = 0;
    virtual void highlightText(std::string const& text) = 0;
    virtual void selectTextTab(std::int64_t index) = 0;
    virtual void willChangeSelection() = 0;
    virtual bool rulerIsVisible() const = 0;
    virtual void toggleRuler() = 0;
    // Stores the text typed into the panes and not yet written back into its notes before it
    // returns, so that a save or a close question that follows sees it.
    virtual void storeOwedEdits() {}
    virtual void willClose() = 0;
    // The current pane's error button.
    virtual std::shared_ptr<ErrorButton> errorButton() const = 0;
};

// Draws, animates and highlights the links of the view.
class MapLinkAnimator {
public:
    virtual ~MapLinkAnimator() = default;
    // The view it serves, told once as the view is made.
    virtual void attach(KlxMap& map) {}
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void willClose() = 0;
    virtual void willSetParent() = 0;
    virtual void updateLinks() = 0;
    virtual void scaleHasChanged() = 0;
    // Links must be laid out again before they are next drawn.
    virtual void setNeedsLayout() = 0;
    virtual void highlightLinkAt(SPoint const& point) = 0;
    virtual void removeHighlights() = 0;
    virtual void draw(DC& dc, SRect const& rect) = 0;
    // Seconds the last link drawing took.
    virtual double lastDrawingTime() const = 0;
    // Adds the areas of its link widgets, whose entering and leaving the view reports.
    virtual void addTrackingAreas(std::vector<SRect>& areas) = 0;
    // Adds the cursors of its link widgets, over those already given.
    virtual void addCursorRects(std::vector<CursorRect>& rects) = 0;
    // The record of the link drawn under the point; none when there is none.
    virtual LinkInfo* linkAt(SPoint const& point) = 0;
    // Copies the record's highlight flags to its own record of the same link.
    virtual void updateLinkHighlight(LinkInfo const& record) = 0;
};

// The zoom scale; 32 draws text at its base size.
class MapScale {
public:
    virtual ~MapScale() = default;
    virtual double mapScale() const = 0;
    // An undoable change.
    virtual void setMapScale(double scale) = 0;
    // Takes the scale as it is, without undo or scrolling: a view state's scale applied.
    virtual void setScale(double scale) = 0;
    // Animates to a quarter of the scale, remembering it; false when already zoomed out.
    virtual bool zoomOut() = 0;
    // Returns to the remembered scale; false when not zoomed out.
    virtual bool zoomBack() = 0;
};

// Marks one note's highlighted part during drags and drops.
class MapHighlighter {
public:
    virtual ~MapHighlighter() = default;
    virtual Node* note() const = 0;
    virtual void detach() = 0;
    // Moves the drop highlight to the note's part, taking it from any other note.
    virtual void highlight(Node* note, int part) = 0;
    virtual void remove() = 0;
};

// Converts between view and map coordinates and finds the notes under a point.
class MapGeometry {
public:
    virtual ~MapGeometry() = default;
    virtual SPoint mapPointFor(SPoint const& viewPoint) const = 0;
    virtual SPoint screenPointFor(SPoint const& mapPoint) const = 0;
    // None outside the visible part of the view.
    virtual Node* nodeAtScreen(SPoint const& viewPoint, NodeVector const& excluding) const = 0;
    virtual Node* linkableNodeAtScreen(SPoint const& viewPoint, Node* excluding) const = 0;
    virtual Node* potentialContainerAt(SPoint const& mapPoint, NodeVector const& excluding) const = 0;
};

// The command helper: what items hand on to the view controller's commands.
class MapCommands {
public:
    virtual ~MapCommands() = default;
    // Runs the delete command on the selected notes.
    virtual void deleteForward() = 0;
    virtual void cancelOperation() = 0;
    // Ends in-place editing anywhere in the document, dropping what was typed.
    virtual void cancelEditing() {}
    // Takes the dropped data in as children of the parent, after the elder (none: first).
    virtual bool import(DropData const& drop, Node* parent, Node* elder) = 0;
    virtual void ignoreMouseDuringPopover() = 0;
    // True while a pop-over keeps clicks from the items.
    virtual bool ignoreClicks() const = 0;
    // The note being dragged; none ends any drag.
    virtual Node* dragging() const = 0;
    virtual void setDragging(Node* note) = 0;
    virtual void displayHoverExpressionFor(LayoutInfo* record) = 0;
    virtual void hideHoverExpressionFor(LayoutInfo* record) = 0;
    virtual void nextColumn() = 0;
    virtual void previousColumn() = 0;
    // Shows or hides the outline's attribute columns.
    virtual void toggleUseColumns() = 0;
    virtual void indent() = 0;
    virtual void outdent() = 0;
    // Brings the view up to date after a command made the note, and selects it.
    virtual void didCreate(Node* note) {}
    virtual void doExpand(Node* note) {}
    // Opens the summary-table editor of the container.
    virtual void editSummaryTable(Node* note) = 0;
};

// A new link being dragged out of a note's link widget, points in the map view's coordinates.
class MapLinkDrag {
public:
    virtual ~MapLinkDrag() = default;
    virtual void mouseDragged(SPoint const& point) = 0;
    // The release: the note under the point, if any, gets the link.
    virtual void createLink(SPoint const& point) = 0;
};

// Makes the object that handles a press on the part of an item view.
using MapPartFactory = std::function<std::unique_ptr<MapItemPart>(int code, MapItemView& view)>;

// The document's agents and rules, held while notes are dragged.
class MapAgents {
public:
    virtual ~MapAgents() = default;
    virtual void suspendAgents() = 0;
    virtual void resumeAgents() = 0;
};

// The widget that holds the view on screen.
class MapSurface {
public:
    virtual ~MapSurface() = default;
    virtual void setNeedsDisplay() = 0;
    virtual void scrollToPoint(SPoint const& point) = 0;
    virtual void scrollRectToVisible(SRect const& rect) = 0;
    // Below the controller's overlay, under the first of `above` (the views stacked over it,
    // nearest first) that the surface shows; over every other item view when none.
    virtual void addItemView(ItemView* view, std::span<ItemView* const> above) = 0;
    // Stacks the item views in this order, the first at the back.
    virtual void setItemOrder(std::vector<ItemView*> const& views) = 0;
    virtual void layoutNow() = 0;
    virtual bool isShown() const = 0;
    // The point nearest to the given one to which the view can scroll.
    virtual SPoint constrainScrollPoint(SPoint const& point) const = 0;
    // Pops a note's contextual menu up at the point, in the view's coordinates.
    virtual void showItemMenu(SPoint const& point) = 0;
    // Runs the block as the next frame is made, before its layout places the item views; at
    // once where no frame is drawn.
    virtual void beforeFrame(std::function<void()> block) { block(); }
    // Runs the block once the frame showing the view as it is now is drawn and the events
    // waiting are handled; at once where no frame is drawn.
    virtual void afterFrame(std::function<void()> block) { block(); }
    // Runs the block once no event waits and the frames due are drawn; at once where no frame is
    // drawn.
    virtual void atRest(std::function<void()> block) { block(); }
    // Whether the view shows a map or another view: what a surface keeps of a map's drawing it
    // keeps aside while another view shows.
    virtual void showsMap(bool) {}
};

// The toolbar of the view's window, item by item.
class MapToolbar {
public:
    virtual ~MapToolbar() = default;
    virtual int itemCount() const = 0;
    virtual std::string identifier(int item) const = 0;
    // Selects a segment of the item's segmented control.
    virtual void setSelectedSegment(int item, int segment) = 0;
};

// Opens document windows.
class MapWindowOpener {
public:
    virtual ~MapWindowOpener() = default;
    virtual void newWindowFor(ViewState const& state) = 0;
};

// Draws diagnostic marks of the view: its origin, coordinate ticks, the bounding box of the
// shown items and the view's bounds.
class MapDiagnostics {
public:
    virtual ~MapDiagnostics() = default;
    virtual void draw(DC& dc) = 0;
};

// The tab view of the text pane beside the view.
class MapTabView {
public:
    virtual ~MapTabView() = default;
    virtual double width() const = 0;
};

// The helpers a view is made with; the view owns them.
struct MapParts {
    std::unique_ptr<MapLayoutDriver> layoutDriver;
    std::unique_ptr<MapItemManager> itemManager;
    std::unique_ptr<MapValet> valet;
    std::unique_ptr<MapSelector> selector;
    std::unique_ptr<AlignmentGuides> guides;
    std::unique_ptr<MapTextTabs> textTabs;
    std::unique_ptr<MapLinkAnimator> linkAnimator;
    std::unique_ptr<MapHighlighter> highlighter;
    std::unique_ptr<MapScale> scale;
    std::unique_ptr<MapAgents> agents;
    std::unique_ptr<MapGeometry> geometry;
    std::unique_ptr<MapCommands> commands;
    // Without one, presses get the parts of MapItemPart::For.
    MapPartFactory partFactory;
    // Opens the Get Info pop-over of the note; on the agent panel for an agent being made.
    std::function<void(Node* note, bool agentPanel)> showInfo;
    // Opens the badge picker for the notes beside the item view.
    std::function<void(NodeVector const& notes, MapItemView& view)> pickBadge;
    // Opens the grid editor of the note beside its item view.
    std::function<void(Node* note, MapItemView& view)> editGrid;
    // Starts a link from the note at the point; none when links cannot be made.
    std::function<std::unique_ptr<MapLinkDrag>(Node* source, SPoint const& start)> dragLink;
    // Optional: without them the toolbar is left alone, no window opens and nothing
    // diagnostic is drawn.
    std::unique_ptr<MapToolbar> toolbar;
    std::unique_ptr<MapWindowOpener> windowOpener;
    std::unique_ptr<MapDiagnostics> diagnostics;
    // What model changes require of the view; the change bridge holds it weakly.
    std::shared_ptr<TChangeable> changes;
};

// Services from outside the window: time, timers, the main queue and the web browser.
struct MapServices {
    // Seconds on a steady clock, and blocks run once after a delay on the main thread.
    std::shared_ptr<platform::MainClock> clock;
    // Runs the block on the main thread after the caller has returned.
    std::function<void(std::function<void()>)> post;
    std::function<void(std::string const& address)> openAddress;

    // The installed main clock, the main queue; addresses open in the user's browser.
    static MapServices Platform();
};

}  // namespace weft
