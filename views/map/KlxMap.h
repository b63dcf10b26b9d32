#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/graphics/SFont.h"
#include "foundation/graphics/SPoint.h"
#include "foundation/graphics/SRect.h"
#include "model/nodes/NodeLook.h"
#include "views/framework/LayoutMap.h"
#include "views/framework/MapViews.h"
#include "views/map/MapParts.h"
#include "views/map/Responder.h"
#include "views/undo/UndoableViewTarget.h"

namespace weft {

namespace platform {
class UndoManager;
class WorkQueue;
}  // namespace platform

class ChangeableView;
class CommandPolicy;
class DrawingPolicy;
class Hypertext;
class Link;
class LayoutPolicy;
class ViewState;

// The view of one document window that shows the children of its container, whatever the
// view type; the view state's policies make the difference. This is the window-free core:
// the widget shell forwards drawing, scrolling and input to it. Made shared, so that posted
// work and the layout policy it binds can hold it weakly. Main thread only.
class KlxMap : public std::enable_shared_from_this<KlxMap>,
               public Responder,
               public KlxMapView,
               public LayoutHolder,
               public UndoableViewTarget {
public:
    static constexpr double kMapMargin = 128;
    static constexpr double kDefaultScale = 32;

    KlxMap(MapParts parts, MapServices services, MapSurface* surface);
    ~KlxMap() override;
    KlxMap(KlxMap const&) = delete;
    KlxMap& operator=(KlxMap const&) = delete;

    // Set-up and closing.
    // Completes the set-up once the surface and the helpers are in place.
    void awake();
    void setDocument(Hypertext* document);
    void removeFromDocument();
    void willClose();
    Hypertext* document() const { return document_; }
    bool closing() const { return closing_; }
    std::shared_ptr<ChangeableView> changeable() const { return changeable_; }
    // Keeps a bridge already held; otherwise lets the old one go.
    void setChangeable(std::shared_ptr<ChangeableView> bridge);

    // The chain of command handlers: the controller stays directly behind the view.
    MapViewController* viewController() const { return viewController_; }
    void setViewController(MapViewController* controller);
    void setNextResponder(Responder* next) override;

    // View state and policies.
    ViewState* viewState() const { return viewState_.get(); }
    void setViewState(std::unique_ptr<ViewState> state);
    void updateViewState();
    void viewStateHasChanged();
    void updatePolicies();
    DrawingPolicy* drawingPolicy() const;
    LayoutPolicy* layoutPolicy() const;
    CommandPolicy* commandPolicy() const;
    std::int32_t viewType() const;
    bool isMap() const;
    bool isOutline() const;
    bool isChart() const;
    bool isTimeline() const;
    bool isTreemap() const;
    bool hasSeparators() const { return isOutline(); }
    bool hasAdornments() const;
    int columnCount() const;
    bool isExpanded(Node const* note) const;
    SFont getFont(LayoutInfo const* record) const;
    void updateColumnLayout();
    NodeLook parentLook() const;
    bool usingAttributeBrowser() const;
    bool usesBackdrop() const;
    void updateBackdrop(bool flag);
    void beMap();
    void beOutline();
    void beChart();
    void beAttributeBrowser();
    void beTimeline();
    void beTreemap();
    // A note, the selection or the view's settings may have changed: items kept aside while
    // another view shows no longer show their notes as they are.
    void notesMayHaveChanged();
    void documentHasChanged();
    // Runs the block without marking the document edited: showing what its file recorded, as a
    // window opens, changes nothing that the file would keep.
    void withoutMarkingEdited(std::function<void()> const& block);
    // Shows the view type in the window's toolbar.
    void updateToolbar();
    Hypertext* hypertext() const;
    double margin() const { return margin_; }
    void setMargin(double margin) { margin_ = margin; }
    double mapScale() const { return parts_.scale->mapScale(); }
    void setMapScale(double scale);

    // The shown container.
    Node* parent() const;
    void willSetParent(Node* note);
    void setParent(Node* note);
    void setParentSafely(Node* note);
    void setParentSafely(Node* note, Node* selected);
    void doSetParent(Node* note);
    void changeParentAndLayout(Node* note);
    Node* validatedParent(Node* note) const;
    void restoreSavedViewState(ViewState* state);
    void followLink(Node* note);
    void navigate(Link const* link);
    void visit(Node* note);
    void goBackTo(Node* note) { visit(note); }
    void newWindowFor(ViewState const* state);

    // Guides and policy operations.
    bool usingGuides() const;
    void updateGuides(LayoutInfo* record);
    void resetGuides();
    void resetGuidesFor(LayoutMap& layout);
    LayoutInfo* topGuideFor(LayoutInfo* record);
    LayoutInfo* bottomGuideFor(LayoutInfo* record);
    LayoutInfo* leftGuideFor(LayoutInfo* record);
    LayoutInfo* rightGuideFor(LayoutInfo* record);
    // The date attributes the shown timeline runs on; StartDate and EndDate before its first
    // layout.
    std::string timelineStartAttribute() const;
    std::string timelineEndAttribute() const;
    void toggleExpand(NodeVector const& notes);
    void expandAll();
    void collapseAll();
    bool canExpandAll() const;
    bool canIndent() const;
    void selectAll();
    SRect calculateSize(LayoutInfo* record);
    void trackDrag(LayoutInfo* record, SPoint const& point, SPoint const& offset, bool shift);
    void trackStartDate(LayoutInfo* record, SPoint const& point, SPoint const& offset);
    void trackEndDate(LayoutInfo* record, SPoint const& point, SPoint const& offset);
    void endDrag();
    void expandHorizontally(LayoutInfo* record);
    void expandVertically(LayoutInfo* record);
    void expandProportionately(LayoutInfo* record);
    void doShrinkToFit(LayoutInfo* record);
    // The record of the note shown at the point, as the layout policy finds it; none when
    // no note is there.
    LayoutInfo* itemAt(SPoint const& point) const;
    // In points; 0 without a document.
    int linkLabelSize() const;
    std::string moveToFrontTitle() const;
    std::string sendToBackTitle() const;
    std::string moveUpTitle() const;
    std::string moveDownTitle() const;

    // Scrolling and zoom.
    SRect portRect() const { return visible_; }
    SPoint scrollPos() const { return visible_.TopLeft(); }
    // The scrolled window's visible part moved or changed size.
    void scrolled(SRect const& visible);
    // As scrolled, for a scroll of the person's: a wheel or a scrollbar brings places faster
    // than a pass over the notes a place brings in may take, in a crowded map, and answered one
    // by one they held every frame off until the last was. The pass waits for the next frame.
    void scrolledByPerson(SRect const& visible);
    // The split's divider moved to leave the view this width, which the scrolled window reports
    // only once the window is laid out: a layout meanwhile takes it, rather than lay the view
    // out for the old width and again for the new.
    void willBeWide(double width);
    void scrollToInfo(LayoutInfo* record);
    // Shows the note's body frame grown by 8 unless it is not shown or is being dragged.
    void scrollTo(Node* note);
    void scrollToFirstNode();
    void scrollToPoint(SPoint const& point) { surface_->scrollToPoint(point); }
    MapSurface* surface() const { return surface_; }
    // Scrolls to the point, kept within what the view can scroll to, during a drag.
    void doAutoscroll(SPoint const& point);
    // Scrolls just enough to show the point when a drag has taken the pointer outside the
    // visible part.
    void autoscroll(SPoint const& point);
    // A pinch: the factor is the change of the gesture's scale.
    void magnify(double factor);
    void smartMagnify();
    // False when the view type cannot zoom and the keys go no further.
    bool flagsChanged(Modifiers const& held);

    // Drawing and layout passes.
    void draw(DC& dc, SRect const& dirty);
    bool canDrawLinks() const;
    // The link animator draws the links, where the view type shows links and they are quick
    // enough.
    void drawLinks(DC& dc, SRect const& rect);
    bool shouldDrawGuides() const;
    void redraw();
    // As redraw, when only the selection of these notes changed: the other items stay.
    void redrawSelectionOf(std::span<Node const* const> notes);
    void redrawItems();
    // Once a drag ends: the items that declined new values meanwhile take them, or every item
    // when a redraw of all was put off.
    void redrawOwedItems();
    void updateGeometry();
    void redrawText() { updateTextPane(); }
    void updateTextAndLayout();
    void updateTextAndLayoutImmediately();
    void doLayout();
    void doLayoutAndRedraw();
    void itemHasMoved();
    void itemOrderHasChanged();
    // Whether the item views stack as their notes do, the elder lower, as they are installed;
    // not once the valet has sorted them after a change of order, until they are laid out
    // afresh.
    bool stacksInSiblingOrder() const { return stacksInSiblingOrder_; }
    void dontAnimate(bool flag);
    void manageViews(SRect const& rect);
    // After a scroll the items near the view last time cover: the frame showing it need not
    // wait for the pass.
    void manageViewsAfterFrame();
    void installView(LayoutInfo* record);
    // An item view was put in place.
    void installed();
    void deleted(NodeVector const& notes);
    // The note is about to be deleted: the document is marked changed and its item goes.
    void willDelete(Node const* note);
    void splitViewDidResizeSubviews();
    SRect frame() const { return frame_; }
    // The view position of the map's origin.
    SPoint offset() const { return offset_; }
    void setOffset(SPoint const& offset) { offset_ = offset; }
    SRect bounds() const { return SRect(0, 0, frame_.Width(), frame_.Height()); }
    SRect imageBounds() const;
    // The window's text object when it has the keys, else the view itself.
    Responder* viewForPrinting();
    void gridDiagnostics(DC& dc);
    bool documentHasBeenClosed() const;
    // The visible part of the view, as the scrolled window reports it.
    void setVisibleRect(SRect const& rect) { visible_ = rect; }
    bool layoutAfterResizing() const { return layoutAfterResizing_; }
    void setLayoutAfterResizing(bool flag) { layoutAfterResizing_ = flag; }
    bool dontManageViews() const { return dontManageViews_; }
    void setDontManageViews(bool flag) { dontManageViews_ = flag; }
    bool suspendAnimation() const { return suspendAnimation_; }
    void setSuspendAnimation(bool flag) { suspendAnimation_ = flag; }
    MapServices const& services() const { return services_; }

    // Item views, from the back to the front.
    std::vector<ItemView*> const& subviews() const { return subviews_; }
    void setSubviews(std::vector<ItemView*> views);
    // Adds the view just below `before` when given, else just above `after` when given, else
    // as addMapItem does.
    void addItemView(ItemView* view, ItemView* before, ItemView* after);
    // In front of every item view, below the controller's overlay.
    void addMapItem(ItemView* view);

    // Helpers.
    MapGeometry* geometry() const { return parts_.geometry.get(); }
    MapCommands* commands() const { return parts_.commands.get(); }
    MapHighlighter* highlighter() const { return parts_.highlighter.get(); }
    MapSelector* selector() const { return parts_.selector.get(); }
    std::unique_ptr<MapItemPart> partFor(int code, MapItemView& view);
    void showInfo(Node* note, bool agentPanel) {
        if (parts_.showInfo) parts_.showInfo(note, agentPanel);
    }
    void pickBadge(NodeVector const& notes, MapItemView& view) {
        if (parts_.pickBadge) parts_.pickBadge(notes, view);
    }
    void editGrid(Node* note, MapItemView& view) {
        if (parts_.editGrid) parts_.editGrid(note, view);
    }
    std::unique_ptr<MapLinkDrag> dragLink(Node* source, SPoint const& start) {
        return parts_.dragLink ? parts_.dragLink(source, start) : nullptr;
    }
    std::shared_ptr<platform::UndoManager> undoManager() const { return undoManager_; }
    // The window's history, shared by its views.
    void setUndoManager(std::shared_ptr<platform::UndoManager> manager) { undoManager_ = std::move(manager); }

    // UndoableViewTarget.
    std::unique_ptr<ViewState> CopyViewState() const override;
    void RestoreSavedViewState(ViewState const& state) override;
    void DoLayout() override { doLayout(); }
    void DoExpand(NodeVector const& notes) override { toggleExpand(notes); }

    // LayoutHolder.
    LayoutInfo* InfoFor(Node const* note) override;
    LayoutInfo* InfoFor(Node const* note, bool canCreate) override;
    LayoutMap& GetLayout() override { return layout_; }

    // KlxMapView.
    void RecycleView(LayoutInfo* record) override;
    void InstallViewIfVisible(LayoutInfo* record) override;
    void InstallViewsIfVisible(std::span<LayoutInfo* const> records) override;
    void AddItemView(ItemView* view, ItemView* above) override;
    void RemoveItemView(ItemView* view) override;
    double MapScale() const override { return mapScale(); }
    double Margin() const override { return margin_; }
    LayoutInfo* TopAdornment() override;
    bool HasView() const override { return true; }
    SRect ViewBounds() const override { return bounds(); }
    // The visible part, as wide as the divider is about to leave it.
    SRect PortRect() const override;
    SRect BoundingBox() const override { return layout_.BoundingBox(); }
    // Ignored while a note is dragged.
    void SetFrameWithOffset(SRect const& frame, SPoint const& offset) override;
    SPoint Offset() const override { return offset_; }
    void ClearSelection() override { clearSelection(); }
    void SetSelection(NodeVector const& notes) override { setSelection(notes); }
    Node* Parent() const override { return parent(); }
    bool IsExpanded(Node const* note) const override { return isExpanded(note); }
    bool IsClosed() const override { return documentHasBeenClosed(); }

    // Pointer, drags and activation.
    int draggingEntered(DropData const& drop);
    bool prepareForDragOperation() const { return true; }
    bool performDragOperation(DropData const& drop);
    void concludeDragOperation(DropData const& drop);
    void draggingExited();
    void didBeginDrag();
    void didEndDrag();
    Node* draggingNote() const;
    void mouseEntered(SPoint const& point);
    void mouseExited();
    void willDeleteLinks();
    void didDeleteLinks();
    void didClickOnItem();
    LinkInfo* linkClicked(SPoint const& point) const;
    void updateLinkHighlight(LinkInfo const& record);
    // The areas whose entering and leaving the pointer reports, collected anew.
    void updateTrackingAreas();
    std::vector<SRect> const& trackingAreas() const { return trackingAreas_; }
    // The cursors over the visible part, later rectangles over earlier ones, collected anew.
    void resetCursorRects();
    std::vector<CursorRect> const& cursorRects() const { return cursorRects_; }
    // Keeps the clicked positions and answers the title of the menu's first, disabled item.
    std::string menuTitleFor(SPoint const& mapPoint, SPoint const& localPoint);
    void startAnimation();
    void stopAnimation();
    // The application or the window became active or resigned.
    void activate();
    void deactivate();
    // The view's window is the active one; taken to be so until told otherwise.
    bool windowIsKey() const { return windowIsKey_; }
    void setNeedsDisplay();
    void viewWillMoveToWindow(bool intoWindow);

    // Selection, text pane and controller forwarding.
    Node* selectedNote() const;
    NodeVector selectedNotes() const;
    void select(Node* note);
    void select(Node* note, bool extend);
    void selectNodes(NodeVector const& notes, bool extend);
    void setSelection(NodeVector const& notes);
    void clearSelection();
    void rangeSelect(Node* note);
    void willChangeSelection();
    void didChangeSelection();
    void willActivateTextPane();
    void updateTextPane();
    void highlightText(std::string const& text);
    void selectTextTab(std::int64_t index);
    void willSetTextTabPane(std::int64_t index);
    // The width of the text pane's tab view; 0 without one.
    double textPaneWidth() const;
    void setTextTabView(MapTabView* tabView) { textTabView_ = tabView; }
    // The text tabs are made over the view, so they replace its first ones once it exists.
    void setTextTabs(std::unique_ptr<MapTextTabs> tabs) { parts_.textTabs = std::move(tabs); }
    std::shared_ptr<ErrorButton> errorButton() const;
    bool rulerIsVisible() const;
    // Shows the ruler; never hides it.
    void showRuler();
    void showErrors();
    void editBackground();
    void editBackground(CorvelTab& tab) override;
    void moveUp();
    void moveDown();
    void renamed(Node* note);
    void resized(Node* note);
    bool ignoreMouseDuringPopover() const;
    void addParkingSpace(KlxParkingSpaceView* space);
    platform::WorkQueue* workQueue() const;

private:
    // Where the map was when it gave way to another view of the same tab: the point of the map
    // at the port's top-left, for its container at its scale.
    struct Place {
        Node* container = nullptr;
        double scale = 0;
        SPoint at;
    };

    // The map's policies, and what its layout gave the view, kept while another view shows,
    // with the document's count of changes then.
    struct KeptMap {
        std::shared_ptr<DrawingPolicy> drawing;
        std::shared_ptr<LayoutPolicy> layout;
        SRect frame;
        SPoint offset;
        bool stacksInSiblingOrder = true;
        std::uint64_t changes = 0;
    };

    void become(void (ViewState::*change)(), bool attributeBrowser, double margin);
    // With passInFrame, a person's, the pass over the notes waits for the next frame.
    void scrolled(SRect const& visible, bool passInFrame);
    // Once, as the next frame is made, for the place the view has then.
    void manageViewsBeforeFrame();
    // One pass for the place the view has when the surface runs the block, however often asked
    // before: `pending` marks it asked for.
    void manageShownViewsOnce(bool KlxMap::*pending, void (MapSurface::*when)(std::function<void()>));
    // For the place the view has, with no animation.
    void manageShownViews();
    // A map returned to before anything changed: its items come back where it was left.
    void showAsLeft();
    // The map as it was left is no more: a change may have made its records wrong.
    void recordsMayChange();
    void forgetKeptMap(KeptMap kept);
    // Every item back to the pool: they are installed again in their notes' stacking order.
    void resetLayout();
    // The item pass that follows a layout of the whole view.
    void manageItemsAfterLayout();
    void setupLayoutPolicy();
    bool dragging() const;
    // What every redraw does around redrawing the items.
    void redrawWith(std::function<void()> const& redrawTheItems);
    // Gives the key focus to the first selected note's item, where the window has it.
    void focusSelectedItem();
    // Puts the view at the position in the item views, taking it from where it was.
    void placeItemView(ItemView* view, std::size_t position);

    LayoutMap layout_;
    MapParts parts_;
    MapServices services_;
    MapSurface* surface_;
    MapViewController* viewController_ = nullptr;
    MapTabView* textTabView_ = nullptr;
    Hypertext* document_ = nullptr;
    std::shared_ptr<ChangeableView> changeable_;
    std::unique_ptr<ViewState> viewState_;
    bool closing_ = false;
    bool windowIsKey_ = true;
    bool suspendAnimation_ = false;
    bool layoutAfterResizing_ = false;
    bool dontManageViews_ = false;
    bool itemsInstalledAnew_ = false;
    bool itemsOwed_ = false;
    bool managingAfterFrame_ = false;
    bool managingBeforeFrame_ = false;
    int unmarkedEdits_ = 0;
    bool stacksInSiblingOrder_ = true;
    double margin_ = kMapMargin;
    SRect frame_;
    SPoint offset_;
    SRect visible_;
    std::optional<double> comingWidth_;
    std::optional<Place> leftMapAt_;
    std::optional<KeptMap> keptMap_;
    // Came back with its kept policies: the next layout and redraw only gives the items back.
    bool backAsLeft_ = false;
    // The map point the first layout of a returning map scrolls to the port's top-left.
    std::optional<SPoint> returnTo_;
    bool passAfterLayout_ = false;
    std::vector<SRect> trackingAreas_;
    std::vector<CursorRect> cursorRects_;
    std::vector<ItemView*> subviews_;
    std::shared_ptr<platform::UndoManager> undoManager_;
};

}  // namespace weft
