/*
 * Fakes for the collaborators of a map view, which let a test check what the view asked of them
 * and in what order. Many derive privately from Logging and append a short text per call to a log
 * the test owns, so calls made to different fakes can be compared in sequence. Public fields carry
 * the rest: some decide what a getter answers, others keep arguments for the test to inspect.
 * RecordingParts bundles the helpers of one view, and FakeServices supplies a clock, timers,
 * posted blocks and opened addresses. Work that is put off runs when the test calls AdvanceTo,
 * Drain, drawFrame or rest.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/graphics/DC.h"
#include "views/errors/ErrorPopover.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutPolicy.h"
#include "views/framework/TChangeable.h"
#include "views/framework/ViewState.h"
#include "views/map/MapParts.h"
#include "views/map/links/LinkInfo.h"

namespace weft::test {

// Every fake writes its calls, in order, into one log shared with the test.
using CallLog = std::vector<std::string>;

// Borrows the log without owning it, so the log must be non-null and outlive each fake built on
// it. Fakes inherit this constructor with a using declaration and are therefore created from a
// CallLog pointer alone.
class Logging {
public:
    explicit Logging(CallLog* log) : log_(log) {}

protected:
    // Const so that const overrides can log too; the vector being appended to belongs to the test,
    // not to this object.
    void Log(std::string call) const { log_->push_back(std::move(call)); }

private:
    CallLog* log_;
};

// Calls that report an event are logged, while plain queries answer from the public fields and
// leave no entry. A test can thus change an answer by assigning a field, without disturbing the
// order it checks.
class RecordingController : public MapViewController, Logging {
public:
    using Logging::Logging;
    void viewStateHasChanged(ViewState* state) override {
        Log(state != nullptr ? "controller.viewStateHasChanged" : "controller.viewStateHasChanged(none)");
        // The state is changed here, not just observed: code that reads the scroll position after
        // this call meets (-1, -1) unless something has set it again.
        if (state != nullptr) state->setScrollPos(SPoint(-1, -1));
    }
    void needsBackdrop(bool flag) override {
        Log(flag ? "controller.needsBackdrop" : "controller.noBackdrop");
    }
    void updateBackdrop() override { Log("controller.updateBackdrop"); }
    // The flag is part of the text, so this overload logs "controller.updateBackdrop:yes" or ":no"
    // and stays distinct from the call without an argument.
    void updateBackdrop(bool flag) override {
        Log(std::string("controller.updateBackdrop:") + (flag ? "yes" : "no"));
    }
    void useAttributeBrowser(bool flag) override {
        Log(std::string("controller.useAttributeBrowser:") + (flag ? "yes" : "no"));
    }
    Node* dragging() const override { return draggingNote; }
    // Stores the note as well as logging it, so a later dragging() returns it. Passing null ends
    // the drag and gets its own log text. The pointer is borrowed.
    void setDragging(Node* note) override {
        Log(note != nullptr ? "controller.setDragging" : "controller.setDragging(none)");
        draggingNote = note;
    }
    bool dragScrolling() const override { return scrollingByDrag; }
    bool trackingLink() const override { return tracking; }
    void drawMarquee(DC&) override { Log("controller.drawMarquee"); }
    void willSetParent() override { Log("controller.willSetParent"); }
    void didSetParent() override { Log("controller.didSetParent"); }
    void updateCurrentThumbnail() override { Log("controller.updateCurrentThumbnail"); }
    void didSelectTextTabAtIndex(std::int64_t index) override {
        Log("controller.didSelectTextTabAtIndex:" + std::to_string(index));
    }
    void willRestoreViewState(ViewState&) override { Log("controller.willRestoreViewState"); }
    double splitViewRatio() const override { return ratio; }
    void splitViewDidResize() override { Log("controller.splitViewDidResize"); }
    void attributesHaveChanged() override { Log("controller.attributesHaveChanged"); }
    void updateExpansionState() override { Log("controller.updateExpansionState"); }
    // Accepts the drag with 1 and keeps a copy of the drop. performDragOperation appends to the
    // same list, so entering and then dropping once leaves two elements in drops, the entering one
    // first.
    int draggingEntered(DropData const& drop) override {
        Log("controller.draggingEntered");
        drops.push_back(drop);
        return 1;
    }
    bool performDragOperation(DropData const& drop) override {
        Log("controller.performDragOperation");
        drops.push_back(drop);
        return true;
    }
    void concludeDragOperation(DropData const&) override { Log("controller.concludeDragOperation"); }
    void draggingExited() override { Log("controller.draggingExited"); }
    void dontTrackLink() override { Log("controller.dontTrackLink"); }
    // The three menu setters write fields and log nothing; a position still at (-1, -1) is one
    // that has not been set.
    void setMenuPos(SPoint const& point) override { menuPos = point; }
    void setMenuLocal(SPoint const& point) override { menuLocal = point; }
    void setUsingContextualMenu(bool flag) override { usingContextualMenu = flag; }
    void showErrors() override { Log("controller.showErrors"); }
    void editBackground() override { Log("controller.editBackground"); }
    void moveUp() override { Log("controller.moveUp"); }
    void moveDown() override { Log("controller.moveDown"); }
    void renamed(Node*) override { Log("controller.renamed"); }
    void resized(Node*) override { Log("controller.resized"); }
    void willDelete(Node const*) override { Log("controller.willDelete"); }
    bool ignoreMouseDuringPopover() const override { return false; }

    std::vector<DropData> drops;
    SPoint menuPos{-1, -1};
    SPoint menuLocal{-1, -1};
    bool usingContextualMenu = false;
    bool windowIsFirstResponder() const override { return false; }
    Responder* textFirstResponder() const override { return textResponder; }
    std::string chosenCursor() const override { return cursor; }
    void addParkingSpace(KlxParkingSpaceView*) override { Log("controller.addParkingSpace"); }
    Node* attributeBrowserNodeAt(SPoint const&) const override { return browserNote; }
    Node* treemapNodeAt(SPoint const&) const override { return treemapNote; }

    Node* browserNote = nullptr;
    Node* treemapNote = nullptr;
    void willUpdateLayout() override { Log("controller.willUpdateLayout"); }
    void willChangeSelection() override { Log("controller.willChangeSelection"); }
    void didChangeSelection() override { Log("controller.didChangeSelection"); }
    bool isTest() const override { return test; }
    bool windowIsVisible() const override { return windowVisible; }

    // The fields from here down are the answers to the queries above. Their defaults describe a
    // visible window outside test mode, with no text responder, no drag and no link being tracked.
    bool test = false;
    bool windowVisible = true;
    Responder* textResponder = nullptr;
    std::string cursor = "default";

    Node* draggingNote = nullptr;
    bool scrollingByDrag = false;
    bool tracking = false;
    double ratio = 0.5;
};

// Logs each layout, and runs the pass a test gives it.
class RecordingLayoutDriver : public MapLayoutDriver, Logging {
public:
    using Logging::Logging;
    void resetLayout() override { Log("layout.resetLayout"); }
    void updateGeometry() override {
        // Logged before the pass runs, so whatever the pass logs comes after this entry. With no
        // pass set, the call is only logged.
        Log("layout.updateGeometry");
        if (pass) pass();
    }

    std::function<void()> pass;
};

class RecordingItemManager : public MapItemManager, Logging {
public:
    using Logging::Logging;
    void manageViewsForNode(Node*, SRect const&) override { Log("items.manageViews"); }
    void install(LayoutInfo*) override { Log("items.install"); }
    void installViewIfVisible(LayoutInfo*, SRect const&) override { Log("items.installIfVisible"); }
    void recycle(LayoutInfo*) override { Log("items.recycle"); }
    // Counted instead of logged, so these notifications do not show up among the entries a test
    // compares.
    void notesMayHaveChanged() override { ++changesHeard; }
    int changesHeard = 0;
};

class RecordingValet : public MapValet, Logging {
public:
    using Logging::Logging;
    void restoreItemOrder() override { Log("valet.restoreItemOrder"); }
    void restoreItemOrderAfterChange() override { Log("valet.restoreItemOrderAfterChange"); }
    void redrawItems() override { Log("valet.redrawItems"); }
    // A span does not own its elements, so the pointers are copied out before the call returns.
    // Each call replaces the previous list: redrawing {a, b} and then {c} leaves just {c}.
    void redrawItemsOf(std::span<Node const* const> notes) override {
        Log("valet.redrawItemsOf");
        redrawnOf.assign(notes.begin(), notes.end());
    }
    void redrawOwedItems() override { Log("valet.redrawOwedItems"); }
    std::vector<Node const*> redrawnOf;
};

// Keeps a selection of its own, as the real selector keeps the document's.
class RecordingSelector : public MapSelector, Logging {
public:
    using Logging::Logging;
    NodeVector selectedNotes() const override { return selection; }
    void select(Node* note) override {
        Log("selector.select");
        selection = NodeVector(note);
    }
    // The flag is not consulted: selecting a and then calling select(b, true) leaves only b. A
    // test that needs a larger selection passes it whole through setSelection or assigns the
    // field.
    void select(Node* note, bool) override {
        Log("selector.select:extend");
        selection = NodeVector(note);
    }
    void setSelection(NodeVector const& notes) override {
        Log("selector.setSelection");
        selection = notes;
    }
    // Logs without touching the selection, so selectedNotes() answers as before.
    void rangeSelect(Node*) override { Log("selector.rangeSelect"); }
    // These two are logged when a caller invokes them; the selecting methods here do not call
    // them, so such entries in the log come from the code under test.
    void willChangeSelection() override { Log("selector.willChangeSelection"); }
    void didChangeSelection() override { Log("selector.didChangeSelection"); }
    void selectNodes(NodeVector const& notes, bool) override {
        Log("selector.selectNodes");
        selection = notes;
    }
    void clearSelection() override {
        Log("selector.clearSelection");
        selection = NodeVector();
    }
    void clearSelectionWithoutRedrawing() override {
        Log("selector.clearSelectionWithoutRedrawing");
        selection = NodeVector();
    }
    // Takes the notes exactly as given, with no filtering, so the result matches setSelection
    // apart from the log text.
    void validateAndSelect(NodeVector const& notes) override {
        Log("selector.validateAndSelect");
        selection = notes;
    }
    void makeFirstResponder(Node*) override { Log("selector.makeFirstResponder"); }
    void makeFirstResponderButDontScroll(Node*) override { Log("selector.makeFirstResponderButDontScroll"); }
    // The anchor and the direction are plain storage without log entries. They are independent of
    // the selection, and clearing it leaves both in place.
    Node* anchor() const override { return anchorNote; }
    void setAnchor(Node* note) override { anchorNote = note; }
    int selectionDirection() const override { return direction; }
    void setSelectionDirection(int value) override { direction = value; }

    NodeVector selection;
    Node* anchorNote = nullptr;
    int direction = 0;
};

// One guide field answers for all four sides, so a test cannot give different guides to top and
// left. The default null means no guide on any side.
class RecordingGuides : public AlignmentGuides, Logging {
public:
    using Logging::Logging;
    void Reset() override { Log("guides.reset"); }
    void Add(LayoutMap const&) override { Log("guides.add"); }
    void For(LayoutInfo*) override { Log("guides.computeFor"); }
    LayoutInfo* Top(LayoutInfo const*) const override { return guide; }
    LayoutInfo* Bottom(LayoutInfo const*) const override { return guide; }
    LayoutInfo* Left(LayoutInfo const*) const override { return guide; }
    LayoutInfo* Right(LayoutInfo const*) const override { return guide; }
    void DrawFor(DC*, LayoutInfo*) override { Log("guides.drawFor"); }
    void Enabled(bool flag) override { Log(flag ? "guides.enable" : "guides.disable"); }

    LayoutInfo* guide = nullptr;
};

class RecordingTextTabs : public MapTextTabs, Logging {
public:
    using Logging::Logging;
    // The index appears in the text here, whereas selectTextTab logs a fixed text and drops its
    // index.
    void selectTab(std::int64_t index) override { Log("tabs.selectTab:" + std::to_string(index)); }
    void splitViewDidResize() override { Log("tabs.splitViewDidResize"); }
    void flagsChanged(Modifiers const&) override { Log("tabs.flagsChanged"); }
    void updateFor(NodeVector const&) override { Log("tabs.updateFor"); }
    void highlightText(std::string const&) override { Log("tabs.highlightText"); }
    void selectTextTab(std::int64_t) override { Log("tabs.selectTextTab"); }
    void willChangeSelection() override { Log("tabs.willChangeSelection"); }
    bool rulerIsVisible() const override { return ruler; }
    // Flips the stored flag as well, so rulerIsVisible() reflects the toggles so far: starting
    // hidden, two calls end hidden again.
    void toggleRuler() override {
        Log("tabs.toggleRuler");
        ruler = !ruler;
    }

    bool ruler = false;
    void willClose() override { Log("tabs.willClose"); }
    std::shared_ptr<ErrorButton> errorButton() const override { return button; }

    std::shared_ptr<ErrorButton> button;
};

// Drawing and highlighting calls are logged. Questions about areas, cursors and links are answered
// from widgetAreas and links without an entry, so a test can arrange hit testing by filling the
// two lists.
class RecordingLinkAnimator : public MapLinkAnimator, Logging {
public:
    using Logging::Logging;
    void start() override { Log("links.start"); }
    void stop() override { Log("links.stop"); }
    void willClose() override { Log("links.willClose"); }
    void willSetParent() override { Log("links.willSetParent"); }
    void updateLinks() override { Log("links.updateLinks"); }
    void scaleHasChanged() override { Log("links.scaleHasChanged"); }
    void setNeedsLayout() override { Log("links.setNeedsLayout"); }
    void highlightLinkAt(SPoint const&) override { Log("links.highlightLinkAt"); }
    void removeHighlights() override { Log("links.removeHighlights"); }
    void draw(DC&, SRect const&) override { Log("links.draw"); }
    double lastDrawingTime() const override { return drawingTime; }
    // Appends to the caller's list and keeps what is already there, as addCursorRects does too.
    void addTrackingAreas(std::vector<SRect>& areas) override {
        areas.insert(areas.end(), widgetAreas.begin(), widgetAreas.end());
    }
    void addCursorRects(std::vector<CursorRect>& rects) override {
        for (SRect const& area : widgetAreas) rects.push_back({area, "pointer"});
    }
    // The link of the first widget area under the point.
    LinkInfo* linkAt(SPoint const& point) override {
        // Areas and links are matched by index, and the loop stops at the end of the shorter list,
        // so an area without a link is never hit. Where areas overlap, the lower index wins. The
        // returned pointer stays owned by links.
        for (std::size_t i = 0; i < widgetAreas.size() && i < links.size(); ++i)
            if (widgetAreas[i].HitBy(point)) return links[i].get();
        return nullptr;
    }
    void updateLinkHighlight(LinkInfo const& record) override {
        Log("links.updateLinkHighlight");
        // Keeps a clone because the record is passed by reference and need not live beyond the
        // call.
        highlighted.push_back(record.Clone());
    }

    double drawingTime = 0;
    // The areas of the link widgets shown, each tracked and each with the pointing hand, and
    // the links they belong to.
    std::vector<SRect> widgetAreas;
    // Must be in the same order as widgetAreas, since linkAt pairs links[i] with widgetAreas[i].
    std::vector<std::unique_ptr<LinkInfo>> links;
    std::vector<std::unique_ptr<LinkInfo>> highlighted;
};

class RecordingHighlighter : public MapHighlighter, Logging {
public:
    using Logging::Logging;
    Node* note() const override { return highlighted; }
    // Leaves the highlighted note in place; remove() is what clears it.
    void detach() override { Log("highlighter.detach"); }
    // The part is visible only in the log text, and note() afterwards returns the note given here.
    void highlight(Node* note, int part) override {
        Log("highlighter.highlight:" + std::to_string(part));
        highlighted = note;
    }
    void remove() override {
        Log("highlighter.remove");
        highlighted = nullptr;
    }

    Node* highlighted = nullptr;
};

// Holds the scale as the real helper does, zooming out to a quarter and back.
class FakeScale : public MapScale {
public:
    double mapScale() const override { return scale; }
    void setMapScale(double value) override { scale = value; }
    void setScale(double value) override { scale = value; }
    // A positive remembered scale marks the zoomed-out state. From 32 the scale becomes 8 and 32
    // is remembered; a second call returns false and changes nothing, so the original is not
    // overwritten. The scale must be positive for the mark to work.
    bool zoomOut() override {
        if (remembered > 0) return false;
        remembered = scale;
        scale /= 4;
        return true;
    }
    // Restores the remembered scale even if setScale changed it meanwhile: 32 zoomed out to 8 and
    // then set to 16 goes back to 32. Zeroing the remembered value allows the next zoomOut.
    bool zoomBack() override {
        if (remembered <= 0) return false;
        scale = remembered;
        remembered = 0;
        return true;
    }

    double scale = 32;
    double remembered = 0;
};

class RecordingAgents : public MapAgents, Logging {
public:
    using Logging::Logging;
    void suspendAgents() override { Log("agents.suspend"); }
    void resumeAgents() override { Log("agents.resume"); }
};

class RecordingSurface : public MapSurface, Logging {
public:
    using Logging::Logging;
    void setNeedsDisplay() override { Log("surface.setNeedsDisplay"); }
    void scrollToPoint(SPoint const& point) override {
        Log("surface.scrollToPoint");
        // The point is kept as asked for, without passing through constrainScrollPoint.
        scrolledTo.push_back(point);
    }
    void scrollRectToVisible(SRect const& rect) override {
        Log("surface.scrollRectToVisible");
        shown.push_back(rect);
    }
    void addItemView(ItemView*, std::span<ItemView* const>) override { Log("surface.addItemView"); }
    // Replaces the last order and logs nothing, so tests read it from the field.
    void setItemOrder(std::vector<ItemView*> const& views) override { order = views; }
    void layoutNow() override { Log("surface.layoutNow"); }
    bool isShown() const override { return onScreen; }
    void showItemMenu(SPoint const&) override { Log("surface.showItemMenu"); }
    // Kept until the test draws the frame while `framesWait`.
    void afterFrame(std::function<void()> block) override {
        // Without framesWait the block runs before this call returns, so its log entries come
        // ahead of whatever the caller does next.
        if (!framesWait) return block();
        afterFrames.push_back(std::move(block));
    }
    void drawFrame() {
        // The blocks are moved out first, because one of them may call afterFrame again. Its new
        // block then lands in afterFrames for the next drawFrame and does not grow the vector
        // being walked.
        std::vector<std::function<void()>> const blocks = std::move(afterFrames);
        afterFrames.clear();
        for (auto const& block : blocks) block();
    }
    // Kept until the test lets the view rest while `framesWait`.
    void atRest(std::function<void()> block) override {
        if (!framesWait) return block();
        atRests.push_back(std::move(block));
    }
    // Runs what waits for rest, and what that asks for in turn, until nothing waits.
    void rest() {
        // Unlike drawFrame, this goes on to the blocks added during a round. A block that asks for
        // rest again each time it runs would keep the loop from ending while framesWait is set.
        while (!atRests.empty()) {
            std::vector<std::function<void()>> const blocks = std::move(atRests);
            atRests.clear();
            for (auto const& block : blocks) block();
        }
    }
    // Keeps the point within a document of `scrollable` less a page of `page`.
    SPoint constrainScrollPoint(SPoint const& point) const override {
        // With the default sizes the limits are 1000 - 400 = 600 and 800 - 300 = 500, so (700,
        // -20) becomes (600, 0). The page must not be larger than the document, since std::clamp
        // requires its upper bound not to be below the lower.
        return SPoint(std::clamp(point.x, 0.0, scrollable.Width() - page.Width()),
                      std::clamp(point.y, 0.0, scrollable.Height() - page.Height()));
    }

    SRect scrollable{0, 0, 1000, 800};
    SRect page{0, 0, 400, 300};
    std::vector<SPoint> scrolledTo;
    std::vector<SRect> shown;
    std::vector<ItemView*> order;
    bool onScreen = true;
    bool framesWait = false;
    std::vector<std::function<void()>> afterFrames;
    std::vector<std::function<void()>> atRests;
};

class RecordingToolbar : public MapToolbar {
public:
    int itemCount() const override { return static_cast<int>(identifiers.size()); }
    // The item must lie between 0 and itemCount() - 1, as the index is used without a check.
    std::string identifier(int item) const override { return identifiers[static_cast<std::size_t>(item)]; }
    // Appends an (item, segment) pair per call, so repeated selections of one item stay visible in
    // order.
    void setSelectedSegment(int item, int segment) override { selected.emplace_back(item, segment); }

    std::vector<std::string> identifiers;
    std::vector<std::pair<int, int>> selected;
};

class RecordingWindowOpener : public MapWindowOpener, Logging {
public:
    using Logging::Logging;
    void newWindowFor(ViewState const& state) override {
        Log("windows.newWindowFor");
        // Keeps the address and not a copy, so the state must still exist when the test looks
        // through this pointer.
        shown = &state;
    }

    ViewState const* shown = nullptr;
};

class RecordingDiagnostics : public MapDiagnostics, Logging {
public:
    using Logging::Logging;
    void draw(DC&) override { Log("diagnostics.draw"); }
};

class FakeTabView : public MapTabView {
public:
    double width() const override { return 240; }
};

// Answers no whenever asked whether layout, update or text update is needed, and ignores
// notifications. It has no log, so traffic to it goes unseen.
class RecordingChanges : public TChangeable {
public:
    bool isLayoutNeededFor(Node const*, std::uint64_t) override { return false; }
    bool isUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    bool isTextUpdateNeededFor(Node const*, std::uint64_t) override { return false; }
    void itemHasMoved() override {}
    void updateGeometry() override {}
    void redraw() override {}
    void redrawText() override {}
    void documentHasChanged() override {}
    void itemOrderHasChanged() override {}
    std::string kind() const override { return "KlxMap"; }
    void willDelete(Node const*) override {}
};

// A drawing policy that logs its whole-view pass with the opacity it was drawn at.
class RecordingDrawingPolicy : public DrawingPolicy, Logging {
public:
    RecordingDrawingPolicy(CallLog* log, bool map) : Logging(log), map_(map) {}
    // The clone writes to the same log but has an opacity of its own. When the view draws with a
    // clone, the original still holds its old value.
    std::shared_ptr<DrawingPolicy> Clone() const override {
        return std::make_shared<RecordingDrawingPolicy>(*this);
    }
    bool IsMap() const override { return map_; }
    bool CanZoom() const override { return map_; }
    bool DrawingLinks() const override { return true; }
    void Finish(LayoutMap&, Node const*, SRect const&) override {
        Log("policy.finish");
        // Read during the call, while the drawing context is still set; -1 stands for a pass
        // without a context and is also the value before any pass.
        opacity = GetDC() != nullptr ? GetDC()->GetOpacity() : -1;
    }

    double opacity = -1;

private:
    bool map_;
};

// A layout policy with its own view margin that logs which view it was bound to.
class RecordingLayoutPolicy : public LayoutPolicy, Logging {
public:
    RecordingLayoutPolicy(CallLog* log, double margin) : Logging(log), margin_(margin) {}
    // Copies the margin and the current hit settings and shares the log pointer. Later changes to
    // fields such as acceptsMagnify or hitFrom affect one copy only, while entries from both look
    // alike in the log.
    std::shared_ptr<LayoutPolicy> Clone() const override {
        return std::make_shared<RecordingLayoutPolicy>(*this);
    }
    void ForView(std::shared_ptr<KlxMapView> view) override {
        Log("policy.forView");
        // The base class still gets the view after the entry is written, so the binding itself
        // goes through the regular policy code.
        LayoutPolicy::ForView(std::move(view));
    }
    double ViewMargin() const override { return margin_; }
    bool ViewWasResized() override {
        Log("policy.viewWasResized");
        return false;
    }
    // Logged whether or not it is accepted. It refuses by default; with acceptsMagnify set, a
    // factor of 1.5 is accepted and 0 is still refused.
    bool Magnify(double factor) override {
        Log("policy.magnify");
        return acceptsMagnify && factor > 0;
    }
    LayoutInfo* NodeHitBy(Node const* container, SPoint const&) const override {
        // Remembers where the search began, which needs a mutable field because the method is
        // const. The point is ignored, and the answer is whatever the test put in hit.
        hitFrom = container;
        return hit;
    }
    // The pass, each phase with the animation duration it ran at.
    void DoPrepare(Node*) override { Log("policy.prepare@" + std::to_string(AnimationContext::Duration())); }
    void DoLayout(Node*) override { Log("policy.layout@" + std::to_string(AnimationContext::Duration())); }
    // The text equals the one RecordingDrawingPolicy::Finish writes, so with both policies on one
    // log only the neighbouring entries tell them apart.
    void DoFinish(Node*) override { Log("policy.finish"); }
    // Where the handle's date would land: the pointer plus the offset for a start, less it for an end.
    void TrackStartDate(LayoutInfo*, double x, double offset) override {
        // The cast drops the fraction: x 100 with offset 4.5 logs 104 for a start, and 95 for an
        // end, where 95.5 is cut.
        Log("policy.startDateAt " + std::to_string(static_cast<int>(x + offset)));
    }
    void TrackEndDate(LayoutInfo*, double x, double offset) override {
        Log("policy.endDateAt " + std::to_string(static_cast<int>(x - offset)));
    }

    bool acceptsMagnify = false;
    LayoutInfo* hit = nullptr;
    mutable Node const* hitFrom = nullptr;

private:
    double margin_;
};

// Time and the main queue, advanced and drained by the test.
class FakeServices {
public:
    // The fake's time and timers as the services' clock; `reading`, when set, is how its
    // time is read instead.
    class Clock : public platform::MainClock {
    public:
        // Refers back to the FakeServices object, which must therefore outlive any services made
        // from it.
        explicit Clock(FakeServices& owner) : owner_(owner) {}
        double now() const override { return reading ? reading() : owner_.clock; }
        Timer schedule(double seconds, std::function<void()> block) override {
            // Due times count from the owner's clock, even when reading overrides now(): at clock
            // 5, a delay of 2 is due at 7. The counter is raised before use, so the first timer is
            // 1.
            owner_.timers.push_back({owner_.clock + seconds, std::move(block), ++owner_.lastTimer});
            return owner_.lastTimer;
        }
        // A timer that has already fired is no longer in the list, so cancelling it does nothing.
        void cancel(Timer timer) override {
            std::erase_if(owner_.timers, [timer](Due const& due) { return due.timer == timer; });
        }
        std::function<double()> reading;

    private:
        FakeServices& owner_;
    };

    // Each call creates a new Clock, but they all work on this object's time and timers. The two
    // lambdas capture this, so the object must stay at its address while the services are in use.
    MapServices Make() {
        MapServices services;
        services.clock = std::make_shared<Clock>(*this);
        services.post = [this](std::function<void()> block) { posted.push_back(std::move(block)); };
        services.openAddress = [this](std::string const& address) { opened.push_back(address); };
        return services;
    }

    // Moves the clock on, firing the timers that fall due on the way, the earliest first (in
    // the order they were set when due at the same time).
    void AdvanceTo(double time) {
        for (;;) {
            // Searched afresh in each round, because a block may set or cancel timers. A timer at
            // 1 that sets itself again for one second later fires at 1, 2 and 3 under
            // AdvanceTo(3).
            auto due = std::min_element(timers.begin(), timers.end(),
                                        [](auto const& a, auto const& b) { return a.at < b.at; });
            if (due == timers.end() || due->at > time) break;
            // A block sees its own due time as the current time, not the target. The maximum keeps
            // the clock from running backwards for a timer whose due time has already passed.
            clock = std::max(clock, due->at);
            // The block is taken out and its timer erased before it runs, since a block that
            // schedules or cancels would invalidate the iterator.
            auto block = std::move(due->block);
            timers.erase(due);
            block();
        }
        clock = time;
    }
    void Drain() {
        // Runs one batch: a block posted by a running block goes into the emptied list and waits
        // for the next Drain.
        auto blocks = std::move(posted);
        posted.clear();
        for (auto& block : blocks) block();
    }

    double clock = 0;
    struct Due {
        // A point on the fake clock, not a delay.
        double at;
        std::function<void()> block;
        platform::MainClock::Timer timer;
    };
    std::vector<Due> timers;
    platform::MainClock::Timer lastTimer = 0;
    std::vector<std::function<void()>> posted;
    std::vector<std::string> opened;
};

// The helpers of a view, each recording into the log, with the given link animator.
inline MapParts RecordingParts(CallLog* log, std::unique_ptr<MapLinkAnimator> links) {
    MapParts parts;
    parts.layoutDriver = std::make_unique<RecordingLayoutDriver>(log);
    parts.itemManager = std::make_unique<RecordingItemManager>(log);
    parts.valet = std::make_unique<RecordingValet>(log);
    parts.selector = std::make_unique<RecordingSelector>(log);
    parts.guides = std::make_unique<RecordingGuides>(log);
    parts.textTabs = std::make_unique<RecordingTextTabs>(log);
    // Ownership moves into the parts, so a test that wants to inspect its animator later has to
    // take a raw pointer before handing it over. The scale and the changes object below are
    // created without the log.
    parts.linkAnimator = std::move(links);
    parts.highlighter = std::make_unique<RecordingHighlighter>(log);
    parts.scale = std::make_unique<FakeScale>();
    parts.agents = std::make_unique<RecordingAgents>(log);
    parts.changes = std::make_shared<RecordingChanges>();
    return parts;
}

}  // namespace weft::test
