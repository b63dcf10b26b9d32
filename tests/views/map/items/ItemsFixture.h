/*
 * Provides the fixture and the fakes for tests that need a real map view with items but no toolkit
 * widgets. MakeMap builds the view from recording helpers, and Item gives a note a laid-out record
 * and an installed controller with fake fields. The fakes write to one shared call log or keep the
 * last value they were given, so a test acts on the view and then reads what came out. Where
 * widgets lie is decided by a drawing policy that looks rectangles up by name, and Policy gives a
 * test access to that table. The constructor installs the makers of these policies, and the
 * destructor takes the view apart before removing them.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/menus/Menu.h"
#include "model/attributes/Props.h"
#include "model/collections/SelectionPolicy.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "tests/views/ViewsFixture.h"
#include "tests/views/map/MapFakes.h"
#include "views/framework/AnimationContext.h"
#include "views/framework/DrawingPolicy.h"
#include "views/framework/LayoutPolicy.h"
#include "views/framework/ViewState.h"
#include "views/map/KlxMap.h"
#include "views/map/items/ItemDragPolicy.h"
#include "views/map/items/ItemField.h"
#include "views/map/items/ItemSurface.h"
#include "views/map/items/MapItemController.h"
#include "views/map/items/MapItemPart.h"

namespace weft::test {

// A field that keeps what it is given; `editing` stands for having the keys.
class FakeField : public ItemField {
public:
    void SetNextKeyView(KeyView* view) override { next = view; }
    std::string Text() const override { return text; }
    // Does not tell the delegate, so setting the text from a test does not count as typing.
    void SetText(std::string const& value) override { text = value; }
    FieldStyle const& Style() const override { return style; }
    void SetStyle(FieldStyle const& value) override { style = value; }
    SRect Frame() const override { return frame; }
    void SetFrame(SRect const& value) override { frame = value; }
    bool Shown() const override { return shown; }
    void SetShown(bool flag) override { shown = flag; }
    bool Editable() const override { return editable; }
    void SetEditable(bool flag) override { editable = flag; }
    KeyView* NextKeyView() const override { return next; }
    void SetDelegate(FieldDelegate* value) override { delegate = value; }
    FieldDelegate* Delegate() const override { return delegate; }
    void Begin() override { editing = true; }
    bool IsEditing() const override { return editing; }
    // Counts the calls and leaves editing on, so a test can tell validating apart from Abort,
    // which ends editing and keeps the text.
    void Validate() override { ++validated; }
    void Abort() override { editing = false; }
    void SetInsertionPointColor(PColor const& colour) override { insertionPoint = colour; }
    void SetNeedsDisplay() override {}

    std::string text;
    FieldStyle style;
    SRect frame;
    bool shown = true;
    bool editable = false;
    bool editing = false;
    int validated = 0;
    KeyView* next = nullptr;
    FieldDelegate* delegate = nullptr;
    PColor insertionPoint;
};

// Stands between a controller and the screen. Frame, alpha, shadow and blur hold the latest value,
// repaints are counted, and removal and focus requests go to the shared log, where their order
// among other calls can be checked.
class RecordingItemSurface : public ItemSurface, Logging {
public:
    using Logging::Logging;
    void FrameChanged(SRect const& value) override { frame = value; }
    void AlphaChanged(double value) override { alpha = value; }
    void Removed() override { Log("item.removed"); }
    void SetNeedsDisplay() override { ++displays; }
    void MakeFirstResponder() override { Log("item.makeFirstResponder"); }
    // The window always counts as key, so behaviour that depends on the focus takes its active
    // path.
    bool IsKeyWindow() const override { return true; }
    void SetShadow(ItemShadow value) override { shadow = std::move(value); }
    void SetTitleBlur(double radius) override { blur = radius; }
    void PopUpMenu(Menu const& menu, std::function<void(std::string const&)> chosen) override {
        // Nothing is shown. The titles of the latest menu replace those of the one before, with
        // "-" for a separator, and the callback is kept so that a test can make the choice itself.
        // Until a menu has popped up, choose is empty and must not be called.
        titles.clear();
        for (MenuItem const& item : menu.Items()) titles.push_back(item.separator ? "-" : item.title);
        choose = std::move(chosen);
    }

    SRect frame;
    double alpha = 1;
    int displays = 0;
    ItemShadow shadow;
    double blur = 0;
    std::vector<std::string> titles;
    std::function<void(std::string const&)> choose;
};

// Records the commands that items pass to the window. Most entries hold just the command's name,
// so a test that needs the notes of an import reads them from the lists below.
class RecordingCommands : public MapCommands, Logging {
public:
    using Logging::Logging;
    void deleteForward() override { Log("commands.deleteForward"); }
    void cancelOperation() override { Log("commands.cancelOperation"); }
    void cancelEditing() override { Log("commands.cancelEditing"); }
    bool import(DropData const& drop, Node* parent, Node* elder) override {
        Log("commands.import");
        // Both lists grow together, so entry n of one belongs to entry n of the other. The notes
        // are plain pointers and are not kept alive.
        imports.push_back({parent, elder});
        drops.push_back(drop);
        return true;
    }
    void ignoreMouseDuringPopover() override { Log("commands.ignoreMouseDuringPopover"); }
    // Clicks are never ignored, even after ignoreMouseDuringPopover, which is only logged.
    bool ignoreClicks() const override { return false; }
    Node* dragging() const override { return dragged; }
    // Shares its field with dragging, so what a resize handle sets at the press can be read back
    // by the view and by the test. Null means that nothing is being dragged.
    void setDragging(Node* note) override { dragged = note; }
    void displayHoverExpressionFor(LayoutInfo*) override { Log("commands.displayHover"); }
    void hideHoverExpressionFor(LayoutInfo*) override {}
    void nextColumn() override { Log("commands.nextColumn"); }
    void previousColumn() override { Log("commands.previousColumn"); }
    void toggleUseColumns() override { Log("commands.toggleUseColumns"); }
    void indent() override { Log("commands.indent"); }
    void outdent() override { Log("commands.outdent"); }
    void editSummaryTable(Node*) override { Log("commands.editSummaryTable"); }

    Node* dragged = nullptr;
    std::vector<std::pair<Node*, Node*>> imports;
    std::vector<DropData> drops;
};

// Keeps the animations it is given, for the test to step and end when it chooses.
class HeldClock : public AnimationClock {
public:
    // The duration is ignored and nothing runs by itself. Entry n of both lists belongs to one
    // animation, and a test must call its done function to finish it. Entries are not removed, so
    // a later animation has a higher index.
    void Run(double, std::function<void(double)> step, std::function<void()> done) override {
        steps.push_back(std::move(step));
        dones.push_back(std::move(done));
    }
    std::vector<std::function<void(double)>> steps;
    std::vector<std::function<void()>> dones;
};

class RecordingDrag : public ItemDragPolicy {
public:
    void dragging(DragInfo const& value) override { last = value; }
    DragInfo const& info() const override { return last; }
    // Gives the location of the latest drag as it came, without converting it.
    SPoint locationInView() const override { return last.location; }

    DragInfo last;
};

// The document's own selection, as the real selector keeps it.
class DocumentSelector : public RecordingSelector {
public:
    // The document is borrowed, so it must outlive the selector.
    DocumentSelector(CallLog* log, Hypertext* document) : RecordingSelector(log), document_(document) {}
    NodeVector selectedNotes() const override { return document_->Selection()->GetSelectedCells(); }
    void select(Node* note) override {
        // The call is recorded first and then applied to the document. Since selectedNotes reads
        // the document's selection, a selection made without this selector is seen as well.
        RecordingSelector::select(note);
        NodeSelection(note).Select(false);
    }
    void rangeSelect(Node* note) override {
        RecordingSelector::rangeSelect(note);
        NodeSelection(note).Select(true);
    }

private:
    Hypertext* document_;
};

// A drawing policy whose parts lie where the test puts them, in the item's coordinates.
class PlacedPartsPolicy : public DrawingPolicy {
public:
    std::shared_ptr<DrawingPolicy> Clone() const override {
        // The copy gets its own table of rectangles. Changes made to one policy after this do not
        // reach the other.
        return std::make_shared<PlacedPartsPolicy>(*this);
    }
    bool IsMap() const override { return map; }
    // An outline is what remains when both flags are off. A test that wants a timeline must clear
    // map as well as set timeline, because map is true at first and is asked first when drags are
    // routed.
    bool IsOutline() const override { return !map && !timeline; }
    bool IsTimeline() const override { return timeline; }
    SRect ResizeHandleRect(LayoutInfo const*, int handle) const override {
        // Handles are keyed by their number, so handle 4 is looked up as "handle4".
        auto found = parts.find("handle" + std::to_string(handle));
        return found != parts.end() ? found->second : SRect();
    }
    bool HasSubtitle() const override { return subtitles; }
    bool HasCaption() const override { return captions; }
    bool HasShadow() const override { return shadows; }
    SRect Part(char const* name) const {
        // A name that was not placed gives a default rectangle, so a misspelt key shows up as a
        // missing widget and not as an error. Using find keeps the lookup from adding entries.
        auto found = parts.find(name);
        return found != parts.end() ? found->second : SRect();
    }
    SRect TitleBarRect(LayoutInfo const*, SRect const&) const override { return Part("titleBar"); }
    SRect TitleBarAdjustRect(LayoutInfo const*, SRect const&) const override {
        return Part("titleBarAdjust");
    }
    SRect BadgeRect(LayoutInfo const*, SRect const&) const override { return Part("badge"); }
    // The plain widget rectangle is the one of the expand widget, hence the key.
    SRect WidgetRect(LayoutInfo const*, SRect const&) const override { return Part("expand"); }
    SRect LinkWidgetRect(LayoutInfo const*, SRect const&) const override { return Part("link"); }
    SRect PrototypeRect(LayoutInfo const*, SRect const&) const override { return Part("prototype"); }
    SRect GetLockWidgetRect(LayoutInfo const*, SRect const&) const override { return Part("lock"); }
    SRect GetStickyWidgetRect(LayoutInfo const*, SRect const&) const override { return Part("sticky"); }
    SRect GetGridWidgetRect(LayoutInfo const*, SRect const&) const override { return Part("grid"); }
    SRect GetLeafWidgetRect(LayoutInfo const*, SRect const&) const override { return Part("leaf"); }
    SRect CaptionRect(LayoutInfo const*, SRect const&) const override { return Part("caption"); }
    SRect SummaryTableWidgetRect(LayoutInfo const*, SRect const&) const override { return Part("summary"); }
    SRect CheckboxRect(LayoutInfo const*, SRect const&) const override { return Part("checkbox"); }
    SRect GetLeafShapeWidgetRect(LayoutInfo const*, SRect const&) const override { return Part("leafShape"); }
    SRect GetLeafDirectionWidgetRect(LayoutInfo const*, SRect const&) const override {
        return Part("leafDirection");
    }
    SRect TitleRect(LayoutInfo const*, SRect const& body) const override {
        SRect title = body;
        // The height is set even when the body is lower than that, so the title can reach beyond a
        // small body.
        title.SetHeight(titleHeight);
        return title;
    }
    SRect TitleDrawingRect(LayoutInfo const* record, SRect const& body) const override {
        return TitleRect(record, body);
    }
    double HeightForTitle(LayoutInfo const*, SRect const&) const override { return 20; }
    double HeightForSubtitle(LayoutInfo const*, SRect const&) const override { return 14; }
    bool DrawingText(LayoutInfo const*) const override { return showsText; }
    // Notes the record and the rectangle without painting, so drawing can be tested with no
    // canvas. The records are borrowed and may be gone once the layout is cleared.
    void Draw(LayoutInfo* record, SRect const& rect, LayoutMap&, bool, bool) override {
        drawn.push_back({record, rect});
    }
    // Routes a part's drags as the policy of each view type does; a timeline has no release.
    void MouseDragged(ItemMouseEvent const& event, MapItemPart& part) override {
        if (map)
            part.MouseDraggedMap(event);
        else if (timeline)
            part.MouseDraggedTimeline(event);
        else
            part.MouseDraggedOutline(event);
    }
    void MouseUp(ItemMouseEvent const& event, MapItemPart& part) override {
        if (map)
            part.MouseUpMap(event);
        else if (!timeline)
            part.MouseUpOutline(event);
    }

    bool map = true;
    bool timeline = false;
    bool subtitles = true;
    bool captions = true;
    bool showsText = false;
    bool shadows = false;
    double titleHeight = 60;
    // Rectangles by the names used in the getters above. A test may fill this in at any time, as
    // each lookup reads it afresh.
    std::map<std::string, SRect> parts;
    std::vector<std::pair<LayoutInfo*, SRect>> drawn;
};

class IndentingLayoutPolicy : public LayoutPolicy {
public:
    explicit IndentingLayoutPolicy(bool indents) : indents_(indents) {}
    std::shared_ptr<LayoutPolicy> Clone() const override {
        return std::make_shared<IndentingLayoutPolicy>(*this);
    }
    bool CanIndent() const override { return indents_; }
    // The margin of 128 is shared by both sides, 64 each: an item 300 wide has a body from 64 to
    // 236. An indenting view has no margin, so there the body fills the frame.
    double ViewMargin() const override { return indents_ ? 0 : 128; }

private:
    bool indents_;
};

// A map view with recording helpers, whose items have fake fields and a recording surface.
class ItemsTest : public ViewsTest {
protected:
    ItemsTest() {
        using T = AttributeType;
        Props* props = document->AttributeStorage();
        props->CreateNameAttribute("Name", "General");
        // The items read and write these by name. They are created here, before any test makes a
        // map or a note.
        for (char const* name : {"Subtitle", "Caption", "Prototype", "TableExpression", "CaptionAlignment"})
            props->CreateBasicAttribute(name, "General", true, T::kString);
        for (char const* name : {"SubtitleColor", "CaptionColor", "OutlineBackgroundColor", "Color"})
            props->CreateBasicAttribute(name, "General", true, T::kColor);
        for (char const* name : {"SubtitleOpacity", "CaptionOpacity", "MapScrollX", "MapScrollY"})
            props->CreateBasicAttribute(name, "General", true, T::kNumber);
        for (char const* name : {"Lock", "IsPrototype"})
            props->CreateBasicAttribute(name, "General", true, T::kBoolean);
        for (auto type : {ViewState::kMap, ViewState::kOutline})
            ViewState::InstallPolicyMaker(type, [type] {
                auto policy = std::make_shared<PlacedPartsPolicy>();
                policy->map = type == ViewState::kMap;
                return ViewState::Policies{policy,
                                           std::make_shared<IndentingLayoutPolicy>(type != ViewState::kMap)};
            });
    }
    ~ItemsTest() override {
        // A test that never called MakeMap has no view to close.
        if (map != nullptr) {
            map->willClose();
            // Records hold their view: emptying the layout lets both go.
            map->GetLayout().Clear();
        }
        // The controllers go before the view, and the makers are emptied last, when no view is
        // left to ask for them. They are installed through a static call and would otherwise reach
        // the next test.
        items.clear();
        map.reset();
        for (auto type : {ViewState::kMap, ViewState::kOutline}) ViewState::InstallPolicyMaker(type, {});
    }

    // Parts the test does not give are recording fakes.
    std::shared_ptr<KlxMap> MakeMap(MapParts parts = {}) {
        if (!parts.layoutDriver) parts.layoutDriver = std::make_unique<RecordingLayoutDriver>(&log);
        if (!parts.itemManager) parts.itemManager = std::make_unique<RecordingItemManager>(&log);
        if (!parts.valet) parts.valet = std::make_unique<RecordingValet>(&log);
        if (!parts.selector) parts.selector = std::make_unique<DocumentSelector>(&log, document.get());
        if (!parts.guides) {
            // The pointer is kept for the test before ownership moves into the parts. When a test
            // passes its own guides, this member stays null.
            auto recordingGuides = std::make_unique<RecordingGuides>(&log);
            guides = recordingGuides.get();
            parts.guides = std::move(recordingGuides);
        }
        // Set without a check, as are the agents, the commands and showInfo below, so values a
        // test passes for these four are replaced.
        parts.textTabs = std::make_unique<RecordingTextTabs>(&log);
        if (!parts.linkAnimator) parts.linkAnimator = std::make_unique<RecordingLinkAnimator>(&log);
        if (!parts.highlighter) parts.highlighter = std::make_unique<RecordingHighlighter>(&log);
        if (!parts.scale) parts.scale = std::make_unique<FakeScale>();
        parts.agents = std::make_unique<RecordingAgents>(&log);
        auto helper = std::make_unique<RecordingCommands>(&log);
        commands = helper.get();
        parts.commands = std::move(helper);
        parts.showInfo = [this](Node*, bool agent) { log.push_back(agent ? "info.agent" : "info"); };
        if (!parts.changes) parts.changes = std::make_shared<RecordingChanges>();
        map = std::make_shared<KlxMap>(std::move(parts), services.Make(), mapSurface);
        // The view is connected and given its document before setParent, the last step, shows the
        // children of that document's root.
        map->setViewController(&controller);
        map->awake();
        map->setDocument(document.get());
        map->setVisibleRect(SRect(0, 0, 800, 600));
        map->setParent(document->Root());
        return map;
    }

    // The cast is unchecked. It holds for maps and outlines, whose makers the constructor
    // installs, but a timeline gets its policy from elsewhere unless the test supplies one.
    PlacedPartsPolicy& Policy() { return *static_cast<PlacedPartsPolicy*>(map->drawingPolicy()); }

    // A controller as the item manager makes them, with all three fields.
    static std::shared_ptr<MapItemController> MakeController(CallLog* log) {
        ItemWidgets widgets;
        widgets.surface = std::make_unique<RecordingItemSurface>(log);
        widgets.name = std::make_unique<FakeField>();
        widgets.subtitle = std::make_unique<FakeField>();
        widgets.caption = std::make_unique<FakeField>();
        return MapItemController::Make(std::move(widgets), std::make_unique<RecordingDrag>());
    }

    // A note laid out at the frame, with an installed item.
    MapItemController& Item(Node* note, SRect const& frame) {
        return Item(note, frame, MakeController(&log));
    }
    // Takes a controller from the test, for cases that need to prepare one or keep hold of it.
    MapItemController& Item(Node* note, SRect const& frame, std::shared_ptr<MapItemController> controller) {
        LayoutInfo* record = map->InfoFor(note, true);
        // The record and the item's view each hold a frame, and both must be given the same one.
        record->SetFrame(frame);
        record->SetVisible(true);
        record->SetInUse(true);
        record->SetController(controller);
        record->SetMapView(map);
        record->Installed(true);
        controller->itemView()->SetFrame(frame);
        // The record is filled in by now, with its frame, controller and view, because the
        // controller is handed it here. The view joins the map after that.
        controller->willInstallIn(map, record);
        map->addMapItem(controller->itemView());
        // Keeps a share of the controller, so the returned reference stays valid until the fixture
        // is taken down.
        items.push_back(controller);
        return *controller;
    }

    // The view's selected notes by name, in outline order.
    std::string Selected() const {
        NodeVector notes = map->selectedNotes();
        // Sorting a copy makes the text independent of the order in which notes were selected. The
        // names are joined by single spaces, so a test should use names without spaces.
        notes.SortByOutlineOrder();
        std::string names;
        for (Node* note : notes) names += (names.empty() ? "" : " ") + note->Name();
        return names;
    }

    // The cast is unchecked and relies on the fields made by MakeController.
    static FakeField& Field(ItemField* field) { return *static_cast<FakeField*>(field); }

    // Declared before the fakes that hold its address, so it is destroyed after them.
    CallLog log;
    FakeServices services;
    RecordingController controller{&log};
    RecordingSurface surface{&log};
    // What the view is shown on; a window test gives its shell.
    MapSurface* mapSurface = &surface;
    // Borrowed from the map and null until MakeMap has run.
    RecordingCommands* commands = nullptr;
    RecordingGuides* guides = nullptr;
    std::shared_ptr<KlxMap> map;
    std::vector<std::shared_ptr<MapItemController>> items;
};

}  // namespace weft::test
