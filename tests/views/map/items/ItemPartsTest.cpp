/*
 * Presses, drags and releases single parts of a map item, then reads the outcome from the note's
 * attributes, the undo stack and recorded calls. The fixture builds a map whose geometry is a
 * plain scale and whose callbacks store what the badge, grid and link parts ask for. A typical
 * test makes a note with an item, places a widget rectangle in the drawing policy if the part
 * needs one, and drives a part from the factory directly, so the map does no hit-testing. Where
 * undo is checked, the undo group is usually closed after the setup and again after the gesture,
 * so that one Undo covers just the gesture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "actions/bundles/BundleMoveMaker.h"
#include "model/edits/MoveActionMaker.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeSelection.h"
#include "platform/UndoManager.h"
#include "tests/views/map/items/ItemsFixture.h"
#include "views/map/items/MapItemPartBody.h"
#include "views/map/items/MapItemPartExpand.h"
#include "views/map/items/MapItemPartLeafWidgets.h"
#include "views/map/items/MapItemPartOpeners.h"
#include "views/map/items/MapItemPartResizeHandle.h"
#include "views/map/items/MapItemPartTimelineHandle.h"
#include "views/map/items/MapItemPartToggles.h"
#include "views/map/items/MapItemView.h"

namespace weft {
namespace {

// Map points are view points over the scale, from the view's origin.
class ScaledGeometry : public MapGeometry {
public:
    // The scale must not be zero, as mapPointFor divides by it. With the fixture's 32, the view
    // point (64, 128) becomes the map point (2, 4).
    explicit ScaledGeometry(double scale) : scale_(scale) {}
    SPoint mapPointFor(SPoint const& p) const override { return SPoint(p.x / scale_, p.y / scale_); }
    SPoint screenPointFor(SPoint const& p) const override { return SPoint(p.x * scale_, p.y * scale_); }
    // These three lookups find no note at any point, so a drag in these tests has no link target
    // and no container under it.
    Node* nodeAtScreen(SPoint const&, NodeVector const&) const override { return nullptr; }
    Node* linkableNodeAtScreen(SPoint const&, Node*) const override { return nullptr; }
    Node* potentialContainerAt(SPoint const&, NodeVector const&) const override { return nullptr; }

private:
    double scale_;
};

// The drag that the map's dragLink callback returns. It writes to a log owned by the fixture, even
// from its destructor, so the log must outlive it, and the log shows when the part let the drag
// go.
class RecordingLinkDrag : public MapLinkDrag {
public:
    explicit RecordingLinkDrag(std::vector<std::string>* log) : log_(log) {}
    void mouseDragged(SPoint const& p) override { log_->push_back("drag " + Text(p)); }
    void createLink(SPoint const& p) override { log_->push_back("create " + Text(p)); }
    ~RecordingLinkDrag() override { log_->push_back("released"); }

private:
    // The casts drop the fraction, so 250.9 would be logged as 250.
    static std::string Text(SPoint const& p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    std::vector<std::string>* log_;
};

// Items of 300 by 200 at the view's origin: with the map's margin of 128 the body lies from
// (64, 64) to (236, 136), and at the scale of 32 a view point is 32 times its map point.
class ItemParts : public test::ItemsTest {
protected:
    ItemParts() {
        using T = AttributeType;
        // These add to the attributes that the base constructor has already created. They are the
        // ones the handles, leaf widgets and title bar in these tests write.
        Props* props = document->AttributeStorage();
        for (char const* name : {"Base", "Tip", "LeafBend", "TitleHeight"})
            props->CreateBasicAttribute(name, "General", true, T::kNumber);
        props->CreateBasicAttribute("Direction", "General", true, T::kBoolean);
        for (char const* name : {"StartDate", "EndDate"})
            props->CreateBasicAttribute(name, "General", true, T::kDate);
        MapParts parts;
        parts.geometry = std::make_unique<ScaledGeometry>(32);
        auto recording = std::make_unique<test::RecordingGuides>(&log);
        // The pointer is taken before the move. From then on the map's parts own the recorder, so
        // it may be used just as long as the map lives.
        guides = recording.get();
        parts.guides = std::move(recording);
        // The callbacks keep their arguments in the fixture, which lets a test see which notes or
        // which point a part passed on.
        parts.pickBadge = [this](NodeVector const& notes, MapItemView&) { badged = notes; };
        parts.editGrid = [this](Node* note, MapItemView&) { gridNote = note; };
        parts.dragLink = [this](Node* source, SPoint const& start) {
            linkLog.push_back("start " + source->Name() + " " + std::to_string(static_cast<int>(start.x)) +
                              "," + std::to_string(static_cast<int>(start.y)));
            return std::make_unique<RecordingLinkDrag>(&linkLog);
        };
        MakeMap(std::move(parts));
        // The maker is installed through a static call and so is not tied to this fixture. The
        // destructor takes it out again, or it would carry over into the next test.
        MoveActionMaker::Install(std::make_shared<BundleMoveMaker>());
    }
    ~ItemParts() override { MoveActionMaker::Install(nullptr); }

    // Without a parent the note goes under the document's root. Notes share one frame and so lie
    // on top of one another, which does not matter because a test addresses a part of a chosen
    // item and does not pick by position.
    MapItemController& Note(char const* name, Node* parent = nullptr) {
        Node* note = Node::Create(name, parent != nullptr ? parent : document->Root());
        return Item(note, SRect(0, 0, 300, 200));
    }
    // The factory reads the item's view, so the item must be installed first. Each gesture in
    // these tests gets a new part, and no state is carried over from an earlier press.
    std::unique_ptr<MapItemPart> Part(MapItemController& item, KlxPartCode code) {
        return MapItemPart::For(code, *item.itemView());
    }
    std::string UndoName() const { return map->undoManager()->UndoActionName(); }
    bool CanUndo() const { return map->undoManager()->CanUndo(); }
    void Undo() const { map->undoManager()->Undo(); }
    // Closes the open undo group, as the end of a main-loop turn does.
    void EndTurn() const {
        // Called after a setup, this keeps the setup's changes out of the step that the press
        // records. Called after a release, it closes the gesture's step, so that the next Undo
        // takes back the whole gesture.
        map->undoManager()->BeginGroup();
        map->undoManager()->EndGroup();
    }
    // Compares whole log entries, so an expected call must include its logged arguments, as in
    // "policy.startDateAt 116".
    int Count(std::string const& call) const {
        return static_cast<int>(std::count(log.begin(), log.end(), call));
    }

    // The last value is the click count. A test of double clicks writes out the event itself with
    // 2.
    static ItemMouseEvent At(double x, double y, Modifiers held = {}) { return {SPoint(x, y), held, 1}; }

    // Hides the base fixture's member of the same name. MakeMap sets that one only when no guides
    // are passed in, so here it stays null and this one must be used.
    test::RecordingGuides* guides = nullptr;
    NodeVector badged;
    Node* gridNote = nullptr;
    // Kept apart from the shared log, so a test can compare the complete sequence of a link drag
    // without other calls in between.
    std::vector<std::string> linkLog;
};

TEST_F(ItemParts, TheFactoryMakesEachWidgetAndHandleByItsCode) {
    MapItemController& item = Note("A");
    struct Case {
        KlxPartCode code;
        std::type_index type;
    } const cases[] = {
        {1, typeid(MapItemPartResizeHandle)},
        {8, typeid(MapItemPartResizeHandle)},
        {14, typeid(MapItemPartExpand)},
        {19, typeid(MapItemPartLinkWidget)},
        {24, typeid(MapItemPartIcon)},
        {27, typeid(MapItemPartBadge)},
        {29, typeid(MapItemPartAdjustTitleBar)},
        {30, typeid(MapItemPartPrototypeTab)},
        {31, typeid(MapItemPartLockWidget)},
        {32, typeid(MapItemPartStickyWidget)},
        {33, typeid(MapItemPartGridWidget)},
        {34, typeid(MapItemPartLeafWidget)},
        {35, typeid(MapItemPartLeafShapeWidget)},
        {36, typeid(MapItemPartLeafDirectionWidget)},
        {37, typeid(MapItemPartCaption)},
        {38, typeid(MapItemPartSummaryTableWidget)},
        {39, typeid(MapItemPartCheckbox)},
        {110, typeid(MapItemPartTimelineHandle)},
        {111, typeid(MapItemPartTimelineHandle)},
        {9, typeid(MapItemPart)},
    };
    for (Case const& c : cases) {
        auto part = Part(item, c.code);
        // typeid on the dereferenced pointer gives the dynamic type, so a subclass of the expected
        // part would not pass. Code 9 stands for the codes without a class of their own: it yields
        // the base class, which still reports its code.
        EXPECT_EQ(std::type_index(typeid(*part)), c.type) << c.code;
        EXPECT_EQ(part->Code(), c.code);
    }
}

// Widgets act on a release over them; the pointer may leave and come back meanwhile.
TEST_F(ItemParts, ReleasingAWidgetOutsideChangesNothingAndBackInsideActs) {
    struct Case {
        KlxPartCode code;
        char const* rect;
        char const* undo;
        // Reads the one thing the widget changes, as text, so that attributes, the expanded flag
        // and a count of logged calls can be compared in the same way.
        std::function<std::string(LayoutInfo*)> state;
    } const cases[] = {
        {36, "leafDirection", "Change Direction",
         [](LayoutInfo* r) { return std::to_string(r->GetBoolean("Direction")); }},
        {38, "summary", "",
         [this](LayoutInfo*) { return std::to_string(Count("commands.editSummaryTable")); }},
        {39, "checkbox", "Check", [](LayoutInfo* r) { return std::to_string(r->GetBoolean("Checked")); }},
        {14, "expand", "Expand", [](LayoutInfo* r) { return std::to_string(r->Expanded()); }},
    };
    for (Case const& c : cases) {
        MapItemController& item = Note("A");
        // The child makes the note expandable. Without it the expand case would have nothing to
        // toggle.
        Node::Create("Child", item.info()->GetNode());
        // The item's frame starts at the origin, so item and view coordinates agree: (105, 75) and
        // (106, 76) lie in this rectangle, (150, 120) does not.
        Policy().parts[c.rect] = SRect(100, 70, 110, 80);
        std::string const before = c.state(item.info());
        EndTurn();
        // The undo state is compared with what it was before the gesture and not with an empty
        // stack, so the check holds whatever the earlier cases left.
        bool const couldUndo = CanUndo();
        std::string const undoBefore = UndoName();

        auto part = Part(item, c.code);
        part->MouseDown(At(105, 75));
        part->MouseDragged(At(150, 120));
        // The release is what counts: the press was inside, but letting go outside must leave
        // neither a change nor an undo step.
        part->MouseUp(At(150, 120));
        EndTurn();
        EXPECT_EQ(c.state(item.info()), before) << c.rect;
        EXPECT_EQ(CanUndo(), couldUndo) << c.rect;
        EXPECT_EQ(UndoName(), undoBefore) << c.rect;

        // The same press again, now leaving the widget and coming back before the release, which
        // must act as if the pointer had never left.
        part = Part(item, c.code);
        part->MouseDown(At(105, 75));
        part->MouseDragged(At(150, 120));
        part->MouseDragged(At(106, 76));
        part->MouseUp(At(106, 76));
        EndTurn();
        EXPECT_NE(c.state(item.info()), before) << c.rect;
        // A case without an undo name is checked for its effect alone. The others must name their
        // step and be taken back by one Undo.
        if (*c.undo != 0) {
            EXPECT_EQ(UndoName(), c.undo) << c.rect;
            Undo();
            EXPECT_EQ(c.state(item.info()), before) << c.rect;
        }
    }
}

TEST_F(ItemParts, TheLeafShapeWidgetClampsBaseAndTipAndRecordsOneReshapeAPress) {
    MapItemController& item = Note("Leaf");
    item.info()->SetDouble("Base", 0.5);
    item.info()->SetDouble("Tip", 0.5);
    // Closes the group holding the starting values, so the Undo at the end returns to 0.5 and not
    // to the state before the setup.
    EndTurn();
    auto part = Part(item, 35);
    EXPECT_TRUE(part->MouseDown(At(80, 120)));
    // Tracking holds the code of the pressed part until the release sets it back to 0.
    EXPECT_EQ(item.info()->Tracking(), 35);
    part->MouseDragged(At(1000, 1000));
    // Both values stay in the range 0 to 1, however far the pointer goes. The drag to the opposite
    // corner below checks the other end.
    EXPECT_EQ(item.info()->GetDouble("Base"), 1);
    EXPECT_EQ(item.info()->GetDouble("Tip"), 1);
    part->MouseDragged(At(-1000, -1000));
    EXPECT_EQ(item.info()->GetDouble("Base"), 0);
    EXPECT_EQ(item.info()->GetDouble("Tip"), 0);
    // Halfway: 10 points in from the body's left, 10 below the body's bottom.
    part->MouseDragged(At(84, 146));
    EXPECT_EQ(item.info()->GetDouble("Base"), 0.5);
    EXPECT_EQ(item.info()->GetDouble("Tip"), 0.5);
    // Leaves both values at 1 before the release, so the Undo has a visible change to take back.
    part->MouseDragged(At(1000, 1000));
    EXPECT_FALSE(part->MouseUp(At(1000, 1000)));
    EXPECT_EQ(item.info()->Tracking(), 0);
    EndTurn();
    EXPECT_EQ(UndoName(), "Reshape");
    Undo();
    EXPECT_EQ(item.info()->GetDouble("Base"), 0.5);
    EXPECT_EQ(item.info()->GetDouble("Tip"), 0.5);
    // Four drags were made, yet one Undo empties the stack: the press records a single step, and
    // the setup recorded none.
    EXPECT_FALSE(CanUndo());
}

TEST_F(ItemParts, TheLeafWidgetBendsFromMinusOneAtTheBodysTopToOneAtItsBottom) {
    MapItemController& item = Note("Leaf");
    struct Case {
        double y;
        double bend;
    } const cases[] = {{0, -1}, {64, -1}, {100, 0}, {118, 0.5}, {136, 1}, {400, 1}};
    auto part = Part(item, 34);
    part->MouseDown(At(150, 100));
    for (Case const& c : cases) {
        part->MouseDragged(At(150, c.y));
        EXPECT_EQ(item.info()->GetDouble("LeafBend"), c.bend) << c.y;
    }
    part->MouseUp(At(150, 100));
    EndTurn();
    EXPECT_EQ(UndoName(), "Reshape");
    Undo();
    // The drags of the loop count as one step, even though each of them changed or rewrote the
    // bend.
    EXPECT_FALSE(CanUndo());
}

TEST_F(ItemParts, OptionCommandOnAnExpandWidgetCollapsesEveryExpandableNoteAsOneStep) {
    MapItemController& a = Note("A");
    MapItemController& b = Note("B");
    MapItemController& c = Note("C");
    MapItemController& leaf = Note("Leaf");
    for (MapItemController* item : {&a, &b, &c}) Node::Create("Child", item->info()->GetNode());
    // Collapsed beforehand, to show that the gesture sets a state and does not flip each note. A
    // flip would open this one.
    c.info()->SetExpanded(false);
    Policy().parts["expand"] = SRect(100, 70, 110, 80);
    EndTurn();

    auto part = Part(a, 14);
    part->MouseDown(At(105, 75));
    // The modifiers are held at the release only. The press above had none, so the part must read
    // them from the release event.
    part->MouseUp(At(105, 75, {.option = true, .command = true}));
    EndTurn();
    EXPECT_FALSE(a.info()->Expanded());
    EXPECT_FALSE(b.info()->Expanded());
    EXPECT_FALSE(c.info()->Expanded());
    // This note has no children and is therefore not expandable, so the gesture passes it over.
    EXPECT_TRUE(leaf.info()->Expanded());
    // The release also takes away the highlight of the pressed widget.
    EXPECT_FALSE(a.info()->Highlight());
    EXPECT_EQ(UndoName(), "Expand");

    // Undo opens what was open: the note collapsed before stays collapsed.
    Undo();
    EXPECT_TRUE(a.info()->Expanded());
    EXPECT_TRUE(b.info()->Expanded());
    EXPECT_FALSE(c.info()->Expanded());
    EXPECT_FALSE(CanUndo());
}

TEST_F(ItemParts, CommandExpandsTheYoungerSiblingsAndOptionTheDescendants) {
    MapItemController& a = Note("A");
    MapItemController& b = Note("B");
    MapItemController& inner = Note("Inner", b.info()->GetNode());
    Node::Create("Child", a.info()->GetNode());
    Node::Create("Child", inner.info()->GetNode());
    Policy().parts["expand"] = SRect(100, 70, 110, 80);

    auto part = Part(b, 14);
    part->MouseDown(At(105, 75));
    // Option alone reaches down from the pressed note: B and the nested note collapse, while A,
    // made before B under the same parent, stays open.
    part->MouseUp(At(105, 75, {.option = true}));
    EXPECT_FALSE(b.info()->Expanded());
    EXPECT_FALSE(inner.info()->Expanded());
    EXPECT_TRUE(a.info()->Expanded()) << "an elder sibling";

    part = Part(a, 14);
    part->MouseDown(At(105, 75));
    part->MouseUp(At(105, 75, {.command = true}));
    EXPECT_FALSE(a.info()->Expanded());
    // B is a younger sibling of A and so is reached by Command. It stays collapsed because
    // siblings take the pressed note's new state instead of each toggling its own.
    EXPECT_FALSE(b.info()->Expanded()) << "already collapsed";
}

// A note at (2, 2), 4 by 2 units: at the scale of 32, from (64, 64) to (192, 128) in points.
TEST_F(ItemParts, ResizeHandlesMoveTheirEdgesDownToTwentyFourPoints) {
    // Without Shift the handled edge goes to the pointer. Right to 256 gives a width of (256 - 64)
    // / 32 = 6. Left to 32 gives Xpos 1 and width 5, as the right edge stays at 6. Left to 300
    // goes past that edge: Xpos follows to 300 / 32 = 9.375 and the width stops at 24 / 32 = 0.75.
    struct Case {
        char const* name;
        KlxPartCode handle;
        SPoint to;
        // With Shift the top handle moves the note to 32 / 32 = 1 and keeps its height, and the
        // bottom handle changes nothing. The right handle widens it to (320 - 64) / 32 = 8 and
        // doubles the height to 4, keeping two to one.
        bool shift;
        // Dragging the bottom to 70 would leave 6 points. A note is held at 24, which is 0.75
        // units, but an adornment takes the 6 / 32 = 0.1875.
        bool adornment;
        // Used as a holder of four numbers: the sizes are read back through Right and Bottom, so
        // they are not edges here.
        SRect expected;  // Xpos, Ypos, Width, Height
    } const cases[] = {
        {"right", 4, SPoint(256, 100), false, false, SRect(2, 2, 6, 2)},
        {"left", 8, SPoint(32, 100), false, false, SRect(1, 2, 5, 2)},
        {"left past the right edge", 8, SPoint(300, 100), false, false, SRect(9.375, 2, 0.75, 2)},
        {"bottom-right", 5, SPoint(96, 160), false, false, SRect(2, 2, 1, 3)},
        {"bottom near the top", 6, SPoint(100, 70), false, false, SRect(2, 2, 4, 0.75)},
        {"an adornment's bottom", 6, SPoint(100, 70), false, true, SRect(2, 2, 4, 0.1875)},
        {"top with Shift moves the note", 2, SPoint(100, 32), true, false, SRect(2, 1, 4, 2)},
        {"bottom with Shift", 6, SPoint(100, 300), true, false, SRect(2, 2, 4, 2)},
        {"right with Shift keeps the aspect", 4, SPoint(320, 100), true, false, SRect(2, 2, 8, 4)},
    };
    for (Case const& c : cases) {
        Node* note = c.adornment
                         ? NodeMaker(document.get()).MakeAdornment("Adornment", document->Root(), nullptr)
                         : Node::Create("Note", document->Root());
        for (auto [name, value] : {std::pair{"Xpos", 2.0}, {"Ypos", 2.0}, {"Width", 4.0}, {"Height", 2.0}})
            note->SetDouble(name, value);
        // The frame does not match the attributes: its body ends at 236, while the note's own
        // right edge is at 192. The expected values follow from the attributes.
        MapItemController& item = Item(note, SRect(0, 0, 300, 200));
        EndTurn();
        auto part = Part(item, c.handle);
        Modifiers const held{.shift = c.shift};
        part->MouseDown(At(100, 100, held));
        EXPECT_EQ(item.info()->Tracking(), c.handle);
        // The press registers the note as the one being dragged, and the release clears it again.
        EXPECT_EQ(commands->dragged, note) << c.name;
        part->MouseDragged(At(c.to.x, c.to.y, held));
        // The same point a second time must give the same result. A handle that added up its
        // movements would go further here.
        part->MouseDragged(At(c.to.x, c.to.y, held));
        EXPECT_DOUBLE_EQ(note->GetDouble("Xpos"), c.expected.Left()) << c.name;
        EXPECT_DOUBLE_EQ(note->GetDouble("Ypos"), c.expected.Top()) << c.name;
        EXPECT_DOUBLE_EQ(note->GetDouble("Width"), c.expected.Right()) << c.name;
        EXPECT_DOUBLE_EQ(note->GetDouble("Height"), c.expected.Bottom()) << c.name;
        part->MouseUp(At(c.to.x, c.to.y, held));
        EXPECT_EQ(item.info()->Tracking(), 0);
        EXPECT_EQ(commands->dragged, nullptr);
        EndTurn();
        EXPECT_EQ(UndoName(), "Resize") << c.name;
        Undo();
        EXPECT_EQ(note->GetDouble("Xpos"), 2) << c.name;
        EXPECT_EQ(note->GetDouble("Width"), 4) << c.name;
        EXPECT_EQ(note->GetDouble("Height"), 2) << c.name;
        EXPECT_FALSE(CanUndo()) << c.name << ": one step a press";
    }
}

TEST_F(ItemParts, UndoingAStickyAdornmentsResizePutsBackTheNotesItCarried) {
    Node* adornment = NodeMaker(document.get()).MakeAdornment("Adornment", document->Root(), nullptr);
    Node* note = Node::Create("On it", document->Root());
    for (auto [name, value] : {std::pair{"Xpos", 0.0}, {"Ypos", 0.0}, {"Width", 4.0}, {"Height", 4.0}})
        adornment->SetDouble(name, value);
    for (auto [name, value] : {std::pair{"Xpos", 1.0}, {"Ypos", 1.0}, {"Width", 1.0}, {"Height", 1.0}})
        note->SetDouble(name, value);
    // A sticky adornment carries the notes lying on it when it is resized, so the resize changes
    // more than its own attributes.
    adornment->SetBoolean("Sticky", true);
    MapItemController& item = Item(adornment, SRect(0, 0, 300, 200));
    EndTurn();

    auto part = Part(item, 4);
    part->MouseDown(At(128, 64));
    part->MouseDragged(At(256, 64));
    part->MouseUp(At(256, 64));
    EXPECT_EQ(adornment->GetDouble("Width"), 8);
    // The note's centre is at 1.5 of 4, a fraction of 0.375. At the new width of 8 that is 3, and
    // half the note's width less gives 2.5.
    EXPECT_EQ(note->GetDouble("Xpos"), 2.5) << "its centre stays at the same fraction of the width";
    EndTurn();
    Undo();
    EXPECT_EQ(adornment->GetDouble("Width"), 4);
    // The carried note belongs to the same undo step as the adornment, so one Undo restores both.
    EXPECT_EQ(note->GetDouble("Xpos"), 1);
}

TEST_F(ItemParts, ReleasingAResizeHandleAlignsTheMovedEdgeWithTheGuide) {
    settings->flags["UsingGuides"] = true;
    MapItemController& item = Note("Note");
    Node* note = item.info()->GetNode();
    note->SetDouble("Xpos", 2);
    note->SetDouble("Width", 4);
    MapItemController& other = Note("Other");
    other.info()->SetFrame(SRect(-32, 0, 268, 200));
    // The recorder offers this item as the guide to align with.
    guides->guide = other.info();

    auto part = Part(item, 8);
    part->MouseDown(At(64, 100));
    // There is no drag in between, so the change comes from the alignment at the release alone.
    part->MouseUp(At(64, 100));
    // The guide's body starts at 32 points: one unit.
    EXPECT_EQ(note->GetDouble("Xpos"), 1);
    // The right edge stays at 2 + 4 = 6, so moving the left edge to 1 makes the note one unit
    // wider.
    EXPECT_EQ(note->GetDouble("Width"), 5);

    // A right handle leaves the left edge alone.
    part = Part(item, 4);
    part->MouseDown(At(236, 100));
    part->MouseUp(At(236, 100));
    EXPECT_EQ(note->GetDouble("Xpos"), 1);
    EXPECT_EQ(note->GetDouble("Width"), 4);
}

TEST_F(ItemParts, ATimelineHandlePressIsOneAdjustTimelineInATimelineAndOneResizeElsewhere) {
    struct Case {
        bool timeline;
        char const* name;
    } const cases[] = {{true, "Adjust Timeline"}, {false, "Resize"}};
    for (Case const& c : cases) {
        // The view is switched before the item is made, and switched back at the end of the loop
        // so that the next case starts from a map.
        if (c.timeline) map->beTimeline();
        MapItemController& item = Note("Bar");
        EndTurn();
        auto part = Part(item, 111);
        part->MouseDown(At(230, 100));
        EXPECT_EQ(item.info()->Tracking(), 111);
        part->MouseDragged(At(240, 100));
        part->MouseDragged(At(250, 100));
        part->MouseUp(At(250, 100));
        EXPECT_EQ(item.info()->Tracking(), 0);
        EndTurn();
        EXPECT_EQ(UndoName(), c.name);
        Undo();
        EXPECT_FALSE(CanUndo()) << c.name;
        map->beMap();
    }
}

TEST_F(ItemParts, ATimelineHandleKeepsItsDateUnderThePointerFromWhereItWasPressed) {
    // The recording layout policy logs the positions for which a date is asked. The maker is
    // installed before beTimeline, so that the switch finds it.
    ViewState::InstallPolicyMaker(ViewState::kTimeline, [this] {
        return ViewState::Policies{std::make_shared<test::RecordingDrawingPolicy>(&log, false),
                                   std::make_shared<test::RecordingLayoutPolicy>(&log, 32)};
    });
    map->beTimeline();
    MapItemController& item = Note("Bar");
    item.info()->SetTimelineX(116);
    item.info()->SetTimelineSpanWidth(150);
    // The pressed edge keeps its distance from the pointer. The bar starts at 116 and is pressed
    // at 5, so a pointer at 15 means 126. Its end is at 116 + 150 = 266, which becomes 276 in the
    // same way.
    struct Case {
        KlxPartCode code;
        char const* still;
        char const* moved;
    } const cases[] = {{110, "policy.startDateAt 116", "policy.startDateAt 126"},
                       {111, "policy.endDateAt 266", "policy.endDateAt 276"}};
    for (Case const& c : cases) {
        auto part = Part(item, c.code);
        part->MouseDown(At(5, 100));
        // A drag that stays at the pressed point must ask for the date of the unmoved edge, so the
        // bar does not jump to the pointer.
        part->MouseDragged(At(5, 100));
        part->MouseDragged(At(15, 100));
        part->MouseUp(At(15, 100));
        EXPECT_EQ(Count(c.still), 1) << c.code;
        // A count of one also shows that the release at the same point asks for no further date.
        EXPECT_EQ(Count(c.moved), 1) << c.code;
    }
    map->beMap();
    // The maker captures this fixture, so it must not stay installed after the test has ended.
    ViewState::InstallPolicyMaker(ViewState::kTimeline, {});
}

TEST_F(ItemParts, LockAndStickyFlipAtThePressAndTheCheckboxSelectsItsNote) {
    MapItemController& item = Note("A");
    struct Case {
        KlxPartCode code;
        char const* attribute;
        char const* undo;
    } const cases[] = {{31, "Lock", "Lock note"}, {32, "Sticky", "Sticky note"}};
    for (Case const& c : cases) {
        EndTurn();
        auto part = Part(item, c.code);
        // Neither widget has a rectangle placed, and the attribute is already flipped before the
        // release, unlike with the widgets that wait for it.
        EXPECT_TRUE(part->MouseDown(At(10, 10)));
        EXPECT_TRUE(item.info()->GetBoolean(c.attribute));
        part->MouseUp(At(10, 10));
        EndTurn();
        EXPECT_EQ(UndoName(), c.undo);
        Undo();
        EXPECT_FALSE(item.info()->GetBoolean(c.attribute));
    }
    Policy().parts["checkbox"] = SRect(70, 70, 80, 80);
    auto part = Part(item, 39);
    part->MouseDown(At(75, 75));
    // The checkbox selects and highlights at the press, but the attribute changes at the release,
    // which lies in the placed rectangle.
    EXPECT_TRUE(item.info()->IsSelected());
    EXPECT_TRUE(item.info()->CheckboxHighlight());
    part->MouseUp(At(75, 75));
    EXPECT_FALSE(item.info()->CheckboxHighlight());
    EXPECT_TRUE(item.info()->GetBoolean("Checked"));
}

TEST_F(ItemParts, TheTitleBarHeightStaysBetweenATenthAndTheNotesHeight) {
    MapItemController& item = Note("A");
    item.info()->SetDouble("Height", 2);
    Node* agent = NodeMaker(document.get()).MakeAgent("Agent", document->Root(), nullptr);
    MapItemController& agentItem = Item(agent, SRect(0, 0, 300, 200));
    agent->SetDouble("Height", 2);
    // A note's title height runs down from the body's top at 64: 96 gives (96 - 64) / 32 = 1, 60
    // is held at 0.1, and 180 at the note's height of 2. An agent's runs up from the body's bottom
    // at 136: 120 gives 16 / 32 = 0.5, and 140 is held at 0.1.
    struct Case {
        MapItemController* item;
        double y;
        double height;
    } const cases[] = {
        {&item, 96, 1}, {&item, 60, 0.1}, {&item, 180, 2}, {&agentItem, 120, 0.5}, {&agentItem, 140, 0.1},
    };
    for (Case const& c : cases) {
        auto part = Part(*c.item, 29);
        part->MouseDown(At(100, c.y));
        part->MouseDragged(At(100, c.y));
        part->MouseUp(At(100, c.y));
        EXPECT_DOUBLE_EQ(c.item->info()->GetDouble("TitleHeight"), c.height) << c.y;
        EndTurn();
        EXPECT_EQ(UndoName(), "Title Height");
    }
}

TEST_F(ItemParts, TheBadgeOfAnUnselectedNoteSelectsItAndThenOpensThePickerForTheSelection) {
    MapItemController& a = Note("A");
    MapItemController& b = Note("B");
    // A is selected first, so that the click on B has a selection to extend.
    NodeSelection(a.info()->GetNode()).Select(false);
    auto part = Part(b, 27);
    part->MouseDown(At(70, 70));
    part->MouseUp(At(70, 70, {.shift = true}));
    // A click on the badge of an unselected note spends itself on selecting, so the picker must
    // not open yet.
    EXPECT_TRUE(badged.empty());
    EXPECT_TRUE(b.info()->IsSelected());
    EXPECT_EQ(UndoName(), "Select");

    part = Part(b, 27);
    part->MouseDown(At(70, 70));
    part->MouseUp(At(70, 70));
    // B is now selected, so the second click opens the picker with both notes, which also shows
    // that the Shift click kept A.
    EXPECT_EQ(badged.size(), 2u);
    EXPECT_TRUE(badged.Has(a.info()->GetNode()));
    EXPECT_TRUE(badged.Has(b.info()->GetNode()));
    EXPECT_EQ(Count("commands.ignoreMouseDuringPopover"), 1);
}

TEST_F(ItemParts, DoubleClickingTheIconOfAContainerShowsItsChildrenUndoably) {
    MapItemController& empty = Note("Empty");
    MapItemController& container = Note("Container");
    Node::Create("Child", container.info()->GetNode());
    EndTurn();
    auto part = Part(empty, 24);
    // A double click, given by the click count of 2. The empty note has no children to show, so
    // the view keeps its parent.
    part->MouseDown({SPoint(70, 70), {}, 2});
    EXPECT_EQ(map->parent(), document->Root());
    part = Part(container, 24);
    part->MouseDown({SPoint(70, 70), {}, 2});
    EXPECT_EQ(map->parent(), container.info()->GetNode());
    EndTurn();
    EXPECT_EQ(UndoName(), "Focus View");
    Undo();
    EXPECT_EQ(map->parent(), document->Root());
}

TEST_F(ItemParts, TheGridAndLinkWidgetsReachTheWindowThroughTheMap) {
    MapItemController& item = Note("A");
    // The part is a temporary that is gone after this statement. The press alone opens the grid
    // editor, so no release is needed.
    Part(item, 33)->MouseDown(At(70, 70));
    EXPECT_EQ(gridNote, item.info()->GetNode());

    Policy().parts["link"] = SRect(200, 60, 220, 80);
    auto part = Part(item, 19);
    part->MouseDown(At(210, 70));
    part->MouseDragged(At(250, 300));
    part->MouseUp(At(260, 310));
    // The start has y 80, the lower edge of the link rectangle, although the press was at 70.
    // "released" is logged while the part still exists, so MouseUp itself lets go of the drag.
    EXPECT_EQ(linkLog,
              (std::vector<std::string>{"start A 210,80", "drag 250,300", "create 260,310", "released"}));
}

}  // namespace
}  // namespace weft
